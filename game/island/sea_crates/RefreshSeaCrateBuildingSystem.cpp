/*
 * Serves refresh requests flagged on the sea-crate building. A collector gathers flagged entities
 * from Initialize on, Execute drains it, and Refresh restores the configured advert chances and
 * sets a new reset date when the old one is absent or past. Refresh then drops the flag, whether
 * or not anything was due.
 */
#include "game/island/sea_crates/RefreshSeaCrateBuildingSystem.h"

#include <vector>

#include "ecs/Contexts.h"
#include "game/island/sea_crates/SeaCrateBuildingExtensions.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/game/island/sea_crates/sea_crates.ecs.h"
#include "platform/entities/Collector.h"

RefreshSeaCrateBuildingSystem::RefreshSeaCrateBuildingSystem(Contexts& contexts) : contexts_(contexts) {
  // Made here for the systems group to watch; it collects from Initialize on.
  requests_ = contexts_.meta().CreateCollector(MetaMatcher::RefreshSeaCrateBuilding());
  requests_->Deactivate();
  SetIdleWhenEmpty(requests_.get());
}

RefreshSeaCrateBuildingSystem::~RefreshSeaCrateBuildingSystem() = default;

void RefreshSeaCrateBuildingSystem::Initialize() {
  requests_->Activate();
  // A flag set before the collector was activated is not collected, so it is served directly here.
  if (MetaEntity* building = contexts_.meta().seaCrateBuildingEntity();
      building != nullptr && building->isRefreshSeaCrateBuilding())
    Refresh(*building);
}

void RefreshSeaCrateBuildingSystem::Execute() {
  if (requests_ == nullptr || requests_->count() == 0) return;
  std::vector<MetaEntity*> flagged;
  // Copied out and cleared before Refresh runs, because Refresh changes the very flag the
  // collector watches.
  for (MetaEntity* e : requests_->GetCollectedEntities<MetaEntity>()) flagged.push_back(e);
  requests_->ClearCollectedEntities();
  for (MetaEntity* entity : flagged)
    if (entity->isRefreshSeaCrateBuilding()) Refresh(*entity);
}

void RefreshSeaCrateBuildingSystem::Refresh(MetaEntity& building) {
  ConfigContext& config = contexts_.config();
  if (building.hasSeaCrateBuilding() && config.hasSeaCrateConfig()) {
    const DateTime now = LevelRecord::UtcNow();
    // A copy, because the replace below rewrites the component it is read from; the timer is
    // passed through, so progress towards the next crate survives.
    const SeaCrateBuildingComponent state = building.seaCrateBuilding();
    if (!state.resetDate || now > *state.resetDate) {
      const SeaCrateConfigComponent& c = config.seaCrateConfig();
      building.ReplaceSeaCrateBuilding(state.timer, SeaCrateBuildingExtensions::NextChancesReset(c, now), c.adChances);
    }
  }
  // Cleared even without a config or a due date, so that the next request registers as a new
  // change.
  building.isRefreshSeaCrateBuilding(false);
}

void RefreshSeaCrateBuildingSystem::TearDown() {
  if (requests_ != nullptr) requests_->Deactivate();
}
