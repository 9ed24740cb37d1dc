/*
 * Reacts to a change of the unlock progression by paying for one row of the table. Filter lets
 * only automatic tables through; Execute then raises the level, queues the building upgrade, marks
 * the unlock, shows at most one popup, reports to analytics and saves. The new level is written
 * first, so the steps after it work on the raised progression, and saving comes last so that it
 * follows every change made here.
 */
#include "game/island/building_unlocks/AutoBuildingUnlockSystem.h"

#include <vector>

#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "game/events/in_game_events/InGameEventExtensions.h"
#include "game/events/in_game_events/InGameEventLevelUpPopupProperties.h"
#include "game/island/building_unlocks/BuildingUnlockExtensions.h"
#include "game/island/building_unlocks/IslandLevelUpPopupProperties.h"
#include "game/island/building_unlocks/UpgradeBuildingAction.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/island/building_unlocks/building_unlocks.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "save/SaveService.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "ui/registry/UIViews.h"

AutoBuildingUnlockSystem::AutoBuildingUnlockSystem(Contexts& contexts)
    : AutoBuildingUnlockSystem(contexts, GameServices::Save(), GameServices::ActionQueue()) {}

AutoBuildingUnlockSystem::AutoBuildingUnlockSystem(Contexts& contexts, SaveService* save,
                                                   ActionQueueService* actionQueue)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::BuildingUnlockProgression())),
      contexts_(contexts),
      save_(save),
      actionQueue_(actionQueue) {}

// The table is looked up at each call, because it depends on the current world. The progression
// may also have been removed since the change was collected.
bool AutoBuildingUnlockSystem::Filter(MetaEntity& entity) {
  const BuildingUnlockConfigComponent* config = BuildingUnlockExtensions::GetCurrentBuildingConfig();
  return config != nullptr && config->isAuto && entity.hasBuildingUnlockProgression();
}

void AutoBuildingUnlockSystem::Execute(std::span<MetaEntity* const>) {
  MetaContext& meta = contexts_.meta();
  const BuildingUnlockConfigComponent* config = BuildingUnlockExtensions::GetCurrentBuildingConfig();
  if (config == nullptr || !meta.hasBuildingUnlockProgression()) return;
  const auto& rows = config->unlocks;
  // A copy, because the component is replaced below while the old index and points are still
  // needed.
  const BuildingUnlockProgressionComponent progress = meta.buildingUnlockProgression();
  const int32_t i = progress.currentIndex;
  // The index counts the levels reached and so names the row to pay next. With 5 rows, index 5
  // means that nothing is left to unlock.
  if (i < 0 || static_cast<size_t>(i) >= rows.size()) return;
  const BuildingUnlockConfigComponent_Data& row = rows[static_cast<size_t>(i)];
  if (progress.progression < row.requirement) return;

  // At index 2 with 130 points and a requirement of 100, this stores index 3 and 30 points.
  meta.ReplaceBuildingUnlockProgression(i + 1, progress.progression - row.requirement);
  // The upgrade may be null, in which case nothing is queued.
  if (auto upgrade = UpgradeBuildingAction::ForRow(meta, row); upgrade && actionQueue_ != nullptr)
    actionQueue_->DefaultQueue().Push(std::move(upgrade));
  MetaEntity* unlocked = meta.buildingUnlockProgressionEntity();
  unlocked->isBuildingUnlocked(true);

  const int32_t level = i + 1;
  GameContext& game = contexts_.game();
  ConfigEntity* world = game.hasWorld() ? ConfigManager::GetConfig(game.world().id) : nullptr;
  // An event world takes precedence over the island popup, and its popup also appears for the last
  // level.
  if (game.hasInGameEventWorld()) {
    // The reward of the level just passed, as the event's reward list shows it.
    const std::vector<InGameEventExtensions::Reward> rewards =
        InGameEventExtensions::GetRewards(game.inGameEventWorld().eventId);
    InGameEventExtensions::Reward reward;
    // Level 3 was reached by paying row 2, so its reward is at index 2. A shorter list leaves the
    // reward empty.
    if (static_cast<size_t>(level - 1) < rewards.size()) reward = rewards[static_cast<size_t>(level - 1)];
    // Level and reward are captured by value, so the callback does not depend on this function's
    // locals.
    UIViews::Popup::IngameEventLevelUp.Show([level, reward](InGameEventLevelUpPopupProperties& properties) {
      properties.level = level;
      properties.rewards = reward;
    });
  } else if (world != nullptr && world->hasLevelConfig() && static_cast<size_t>(level) < rows.size()) {
    UIViews::Popup::IslandLevelUp.Show([level](IslandLevelUpPopupProperties& properties) { properties.level = level; });
  }
  if (GameServices::IsInitialized()) GameServices::AnalyticsHandler()->SendLevelUp();
  if (save_ != nullptr) save_->SaveAll();
}
