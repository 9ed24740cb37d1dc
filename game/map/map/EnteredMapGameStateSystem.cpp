/*
 * Runs when the map state is marked entered. Stored island rewards are queued first, so their
 * popup is pushed ahead of the dungeon one; between the two, the tutorial checkpoint is loaded if
 * no tutorial is active. Then it tells the tutorial events, refreshes the building data, stamps
 * the arrival time and moves the camera to an area ready to unlock. Reward and dungeon records
 * wait in the meta context and are destroyed here, so one visit uses them up.
 */
#include "game/map/map/EnteredMapGameStateSystem.h"

#include <functional>
#include <memory>
#include <vector>

#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/action_queue/PopupActions.h"
#include "core/action_queue/WaitActions.h"
#include "core/camera/CameraExtensions.h"
#include "core/rewards/RewardHelper.h"
#include "core/tutorial/TutorialEvents.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "game/map/map_buildings/MapBuildingExtensions.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "game/world/level/LevelRecord.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/combat/dungeons/dungeons.ecs.h"
#include "generated/game/map/islands/islands.ecs.h"
#include "generated/game/map/map/map.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "platform/entities/Group.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"

namespace {

constexpr float kCameraSpeed = 10;
constexpr float kCameraMaxSeconds = 0.25f;

// Without a tutorial service this is false, so the dungeon popup is not held back.
bool IsTutorialActive() {
  TutorialService* tutorial = LevelRecord::TryService(&GameServices::Tutorial);
  return tutorial != nullptr && tutorial->IsTutorialActive();
}

// Entries worth nothing are not shown.
void DropEmptyEntries(RewardHelper::RewardData& data) {
  // Goes from the back so that an erase moves only entries already checked: with amounts 5, 0, 3,
  // dropping index 1 shifts the 3 there, and the loop goes on at 0.
  for (size_t i = data.allRewards.size(); i-- > 0;) {
    const auto& [id, entry] = data.allRewards[i];
    if (entry != nullptr && entry->amount > 0) continue;
    // Copied because the erase ends the entry that id refers to, while the currencies still need
    // it.
    const std::string dropped = id;
    data.allRewards.erase(data.allRewards.begin() + static_cast<std::ptrdiff_t>(i));
    data.currencies.erase(dropped);
  }
}

}  // namespace

EnteredMapGameStateSystem::EnteredMapGameStateSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(
          GameMatcher::AllOf(GameMatcher::MapGameState(), GameMatcher::OnEnteredGameState()))),
      contexts_(contexts) {}

EnteredMapGameStateSystem::EnteredMapGameStateSystem(Contexts& contexts, ActionQueueService* queues)
    : EnteredMapGameStateSystem(contexts) {
  // A null queue given here means no popups; it does not fall back to the game's.
  queues_ = queues;
  fromServices_ = false;
}

bool EnteredMapGameStateSystem::Filter(GameEntity& entity) {
  return entity.isMapGameState() && entity.isOnEnteredGameState();
}

void EnteredMapGameStateSystem::ShowRewards(MetaContext& meta) {
  ShowRewards(meta, LevelRecord::TryService(&GameServices::ActionQueue));
}

void EnteredMapGameStateSystem::ShowRewards(MetaContext& meta, ActionQueueService* queues) {
  std::vector<MetaEntity*> records;
  // Copied out of the group first, since destroying the records in the loop changes it.
  meta.GetGroup(MetaMatcher::ClaimedIslandLevelRewards()).GetEntities(records);
  for (MetaEntity* record : records) {
    // A copy, so dropping entries leaves the stored record as it was.
    RewardHelper::RewardData data = record->claimedIslandLevelRewards().data;
    DropEmptyEntries(data);
    if (RewardHelper::HasAnyReward(data) && queues != nullptr) {
      FlyingObjectHelper::CreateFlyingObjects(data);
      // The popup may open long after this loop, so it gets its own copies and refers to neither
      // the record nor data.
      auto currencies = data.currencies;
      auto items = data.items;
      queues->DefaultQueue().Push(std::make_unique<ShowPopupAction>(
          UIViews::Popup::Reward, std::function<void(RewardPopupProperties&)>([currencies, items](auto& popup) {
            popup.currencies = currencies;
            popup.items = items;
            popup.autoOpen = true;
            popup.mergeSameItems = true;
            popup.title.clear();
            popup.description.clear();
          }),
          false, false));
    }
    // Goes even when nothing was shown or there is no queue, so the next visit does not bring the
    // same record up again.
    record->Destroy();
  }
}

void EnteredMapGameStateSystem::Execute(std::span<GameEntity* const>) {
  GameContext& game = contexts_.game();
  MetaContext& meta = contexts_.meta();
  ActionQueueService* queues = fromServices_ ? LevelRecord::TryService(&GameServices::ActionQueue) : queues_;
  ShowRewards(meta, queues);
  if (TutorialService* tutorial = LevelRecord::TryService(&GameServices::Tutorial);
      tutorial != nullptr && !tutorial->IsTutorialActive())
    tutorial->LoadCheckpoint();

  std::vector<MetaEntity*> runs;
  meta.GetGroup(MetaMatcher::BackFromDungeon()).GetEntities(runs);
  for (MetaEntity* run : runs) run->Destroy();
  // Only the count is read now that the records are destroyed; several of them still give one
  // popup.
  if (!runs.empty()) {
    if (queues != nullptr) {
      queues->DefaultQueue().Push(std::make_unique<CallbackAction>([] {
        // Asked when the action runs, not when it is pushed, so a tutorial begun in between keeps
        // the popup away.
        if (!IsTutorialActive()) UIViews::Popup::DungeonStart.Show();
        return true;
      }));
    }
  }
  TutorialEvents::GameStateChanged.SendEvent(
      {GameStateChangedTutorialEventData::State::Map, GameStateChangedTutorialEventData::Status::Entered});
  MapBuildingExtensions::UpdateBuildingsMetaData(contexts_);
  if (meta.hasStats()) {
    StatsData stats = meta.stats().data;
    // ExitingMapGameStateSystem measures the stay on the map from this moment.
    stats.lastWorldChangeDate = LevelRecord::UtcNow();
    meta.ReplaceStats(stats);
  }
  std::vector<GameEntity*> unlockable;
  game.GetGroup(GameMatcher::UnlockableMapArea()).GetEntities(unlockable);
  GameEntity* camera = game.cameraEntity();
  // Of several areas the first is used. The camera's own size is passed on as the target, so a
  // camera without one is not moved.
  if (!unlockable.empty() && unlockable.front()->hasPosition() && camera != nullptr && camera->hasOrtographicSize())
    CameraExtensions::MoveCamera(game, unlockable.front()->position().value, camera->ortographicSize().value,
                                 kCameraSpeed, kCameraMaxSeconds, Easing_EaseType::QuartOut);
}
