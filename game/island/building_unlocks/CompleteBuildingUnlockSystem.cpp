/*
 * Turns completion requests on meta entities into at most one completed level per run. Execute
 * finds the progression entity, and Complete checks the current row, takes its price, grants the
 * rewards and fills the default action queue. One FunctionData record is handed first to the
 * reward functions and then to RewardHelper, which makes the contents of the popups from it.
 */
#include "game/island/building_unlocks/CompleteBuildingUnlockSystem.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/action_queue/PopupActions.h"
#include "core/action_queue/RewardActions.h"
#include "core/rewards/RewardHelper.h"
#include "core/rewards/TotemExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/GameServices.h"
#include "game/island/building_unlocks/BuildingUnlockExtensions.h"
#include "game/island/building_unlocks/TotemsPopupProperties.h"
#include "game/island/building_unlocks/UpgradeBuildingAction.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/island/building_unlocks/building_unlocks.ecs.h"
#include "save/SaveService.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "ui/registry/UIViews.h"

CompleteBuildingUnlockSystem::CompleteBuildingUnlockSystem(Contexts& contexts)
    : CompleteBuildingUnlockSystem(contexts, GameServices::Save(), GameServices::ActionQueue()) {}

CompleteBuildingUnlockSystem::CompleteBuildingUnlockSystem(Contexts& contexts, SaveService* save,
                                                           ActionQueueService* actionQueue)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::CompleteBuildingUnlock())),
      contexts_(contexts),
      save_(save),
      actionQueue_(actionQueue) {}

// Takes every collected entity, because a request that Complete turns down must still reach the
// clearing loop in Execute.
bool CompleteBuildingUnlockSystem::Filter(MetaEntity&) { return true; }

void CompleteBuildingUnlockSystem::Execute(std::span<MetaEntity* const> entities) {
  MetaContext& meta = contexts_.meta();
  // Called once however many requests were collected, so two requests in one run do not complete
  // two levels.
  if (meta.hasBuildingUnlockProgression()) Complete(*meta.buildingUnlockProgressionEntity());
  // Every request goes, so a tap on a step that cannot complete is not kept.
  for (MetaEntity* request : entities) request->isCompleteBuildingUnlock(false);
}

void CompleteBuildingUnlockSystem::Complete(MetaEntity& progress) {
  MetaContext& meta = contexts_.meta();
  const BuildingUnlockConfigComponent* config = BuildingUnlockExtensions::GetCurrentBuildingConfig();
  if (config == nullptr) return;
  const auto& rows = config->unlocks;
  const BuildingUnlockProgressionComponent state = progress.buildingUnlockProgression();
  const int32_t i = state.currentIndex;
  // Completing the last row leaves the index equal to rows.size(), so a finished camp stops here.
  if (i < 0 || static_cast<size_t>(i) >= rows.size()) return;
  const BuildingUnlockConfigComponent_Data& row = rows[static_cast<size_t>(i)];
  if (state.progression < row.requirement) return;

  // Points above the requirement carry over: index 2 with 130 points and a requirement of 100
  // becomes index 3 with 30. The index moves on before the building step is made, since ForRow
  // reads the building's level from the rows reached so far.
  progress.ReplaceBuildingUnlockProgression(i + 1, state.progression - row.requirement);
  FunctionData record;
  record.source = "camp_upgrade";
  for (const auto& reward : row.rewardFunctions)
    if (reward) reward->Execute(&record);
  if (GameEntity* hero = contexts_.game().heroEntity()) hero->ReplacePosition(engine::Vec3{kHeroX, kHeroY, 0});

  RewardHelper::RewardData rewards = RewardHelper::GetRewardData(&record);
  // Must come before `rewards` is moved into its action below, after which it can no longer be
  // read.
  std::vector<MetaEntity*> totems = TotemExtensions::ExtractTotems(rewards);
  if (actionQueue_ != nullptr) {
    // The upgrade step is pushed only if ForRow finds a building for the row, and the totem popup
    // only if the rewards held totems.
    ActionQueue& queue = actionQueue_->DefaultQueue();
    queue.Push(std::make_unique<ShowPopupAction>(UIViews::Popup::CampUpgrade, std::function<void(UIPopupProperties&)>(),
                                                 false, false));
    queue.Push(std::make_unique<RewardsWithPopupAction>(std::move(rewards), ActionQueueService::kDefaultQueue));
    if (auto upgrade = UpgradeBuildingAction::ForRow(meta, row)) queue.Push(std::move(upgrade));
    if (!totems.empty()) {
      // The lambda holds its own copy of the list, as it may run after this method has returned.
      // The copy holds plain pointers, so the entities have to exist until then.
      queue.Push(std::make_unique<ShowPopupAction>(
          UIViews::Popup::Totems,
          std::function<void(TotemsPopupProperties&)>(
              [totems](TotemsPopupProperties& properties) { properties.newItems = totems; }),
          false, false));
    }
  }
  // Without initialized services the level still completes and only the event is left out.
  if (GameServices::IsInitialized()) GameServices::AnalyticsHandler()->SendCampUpgradeEvent();
  progress.isBuildingUnlocked(true);
  // Saved last, so that the new index, the granted rewards and the unlocked flag go into the same
  // save.
  if (save_ != nullptr) save_->SaveAll();
}
