/*
 * Carries out requests to unlock the next map area: it checks the request, spends the points,
 * marks the area, grants the level's rewards, queues the popups and saves. Requests are entities
 * with an UnlockMapArea component, created by the map widget and the camp panel, and they are
 * destroyed whether granted or refused. The popups run later from the action queue, after the
 * clouds have faded.
 */
#include "game/map/map_progression/UnlockMapAreaSystem.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/action_queue/PopupActions.h"
#include "core/action_queue/RewardActions.h"
#include "core/action_queue/WaitActions.h"
#include "core/rewards/RewardHelper.h"
#include "core/rewards/TotemExtensions.h"
#include "core/tutorial/TutorialEvents.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/GameServices.h"
#include "game/island/building_unlocks/TotemsPopupProperties.h"
#include "game/map/map_progression/MapProgressionExtensions.h"
#include "game/world/level/LevelRecord.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "platform/entities/Group.h"
#include "save/SaveService.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "ui/registry/UIViews.h"

// Either service may come back null; unlocking still works then, without popups or without the
// save.
UnlockMapAreaSystem::UnlockMapAreaSystem(Contexts& contexts)
    : UnlockMapAreaSystem(contexts, LevelRecord::TryService(&GameServices::Save),
                          LevelRecord::TryService(&GameServices::ActionQueue)) {}

UnlockMapAreaSystem::UnlockMapAreaSystem(Contexts& contexts, SaveService* save, ActionQueueService* actionQueue)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::UnlockMapArea())),
      contexts_(contexts),
      save_(save),
      actionQueue_(actionQueue) {}

// Adds to the points and leaves the level as it is, even when they pass the requirement. Before
// any progression exists it starts from {0, 0}, so adding 5 stores index 0 with 5 points.
void UnlockMapAreaSystem::AddMapProgression(double amount) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  const MapProgressionComponent progress = MapProgressionExtensions::Current(meta);
  meta.ReplaceMapProgression(progress.currentIndex, progress.progression + amount);
}

// A collected entity may have lost the component by the time the system runs, and Execute reads it
// unchecked.
bool UnlockMapAreaSystem::Filter(GameEntity& entity) { return entity.hasUnlockMapArea(); }

void UnlockMapAreaSystem::Execute(std::span<GameEntity* const> entities) {
  for (GameEntity* request : entities) {
    Unlock(request->unlockMapArea().index);
    request->Destroy();
  }
}

void UnlockMapAreaSystem::Unlock(int32_t index) {
  MetaContext& meta = contexts_.meta();
  const MapProgressionConfigComponent_Data* level = MapProgressionExtensions::Level(contexts_.config(), index);
  const MapProgressionComponent progress = MapProgressionExtensions::Current(meta);
  // Only the very next level may be bought, and only with enough points. This also refuses a
  // repeated request in the same batch, as the first one has already moved the index on.
  if (level == nullptr || index != progress.currentIndex + 1 || level->requirement > progress.progression) return;

  // Surplus points carry over: at index 2 with 130 points, a level costing 100 leaves index 3 with
  // 30.
  meta.ReplaceMapProgression(index, progress.progression - level->requirement);
  if (GameEntity* area = ContextsExtensions::GetEntityWithMapArea(contexts_.game(), index))
    area->isMapAreaUnlocked(true);
  // One record passes through all the reward functions and is then read back as a whole, so the
  // popups show the rewards of this unlock together.
  FunctionData record;
  record.source = "camp_upgrade";
  for (const auto& reward : level->rewardFunctions)
    if (reward) reward->Execute(&record);
  RewardHelper::RewardData rewards = RewardHelper::GetRewardData(&record);
  std::vector<MetaEntity*> totems;
  // Has to come before the rewards are moved into their action below.
  if (RewardHelper::HasAnyReward(rewards)) totems = TotemExtensions::ExtractTotems(rewards);

  if (actionQueue_ != nullptr) {
    ActionQueue& queue = actionQueue_->DefaultQueue();
    // An area counts as unlocking only after its view has heard of the unlock. The delay comes
    // first because the check after it would also pass before any fade has begun.
    queue.Push(std::make_unique<WaitForSecondsAction>(kPopupDelay));
    GameContext& game = contexts_.game();
    // The queue runs this after Unlock has returned, so it captures the context and no local
    // value; it holds true once no area is fading.
    queue.Push(std::make_unique<CallbackAction>(
        [&game] { return game.GetGroup(GameMatcher::MapAreaUnlocking()).count() == 0; }));
    queue.Push(std::make_unique<ShowPopupAction>(UIViews::Popup::CampUpgrade, std::function<void(UIPopupProperties&)>(),
                                                 false, false));
    queue.Push(std::make_unique<RewardsWithPopupAction>(std::move(rewards), "default"));
    if (!totems.empty()) {
      queue.Push(std::make_unique<ShowPopupAction>(
          UIViews::Popup::Totems,
          std::function<void(TotemsPopupProperties&)>(
              [totems](TotemsPopupProperties& properties) { properties.newItems = totems; }),
          false, false));
    }
  }
  TutorialEvents::CampUpgraded.SendEvent();
  if (AnalyticsHandlerService* analytics = LevelRecord::TryService(&GameServices::AnalyticsHandler))
    analytics->SendCampUpgradeEvent();
  // Saved last, so the new level, the spent points and the rewards are written together; a refused
  // request returns earlier and saves nothing.
  if (save_ != nullptr) save_->SaveAll();
}
