/*
 * Creates the meta entity that holds the sea-crate building's state, once the feature is unlocked
 * and its config exists. Initialize tries at once for a feature unlocked earlier, and Execute
 * tries again when the collector reports an unlock change. TearDown stops the collecting.
 */
#include "game/island/sea_crates/InitializeSeaCrateBuildingSystem.h"

#include "core/unlocks/MetaFeatureUnlockExtensions.h"
#include "core/unlocks/MetaFeatures.h"
#include "ecs/Contexts.h"
#include "game/island/sea_crates/SeaCrateBuildingExtensions.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/unlocks/unlocks.ecs.h"
#include "generated/game/island/sea_crates/sea_crates.ecs.h"
#include "platform/entities/Collector.h"

InitializeSeaCrateBuildingSystem::InitializeSeaCrateBuildingSystem(Contexts& contexts) : contexts_(contexts) {
  // Made here for the systems group to watch; it collects from Initialize on.
  unlocks_ = contexts_.meta().CreateCollector(MetaMatcher::MetaFeatureUnlock());
  // Keeps unlock changes from piling up before Initialize switches the collector on.
  unlocks_->Deactivate();
  SetIdleWhenEmpty(unlocks_.get());
}

InitializeSeaCrateBuildingSystem::~InitializeSeaCrateBuildingSystem() = default;

void InitializeSeaCrateBuildingSystem::Initialize() {
  // Activated before the first try, so unlock changes from here on are collected for Execute.
  unlocks_->Activate();
  Init();
}

void InitializeSeaCrateBuildingSystem::Execute() {
  if (unlocks_ == nullptr || unlocks_->count() == 0) return;
  // Cleared so that one change leads to one try and not to one in every later frame.
  unlocks_->ClearCollectedEntities();
  Init();
}

void InitializeSeaCrateBuildingSystem::Init() {
  MetaContext& meta = contexts_.meta();
  ConfigContext& config = contexts_.config();
  // An existing building ends the call, so repeated tries neither add a second one nor reset its
  // timer and chances.
  if (meta.hasSeaCrateBuilding() || !config.hasSeaCrateConfig() ||
      !MetaFeatureUnlockExtensions::IsMetaFeatureUnlocked(meta, MetaFeatures::SEA_CRATE.ID()))
    return;
  const SeaCrateConfigComponent& c = config.seaCrateConfig();
  // The timer starts with several crates' worth of time, and the advert chances start full.
  meta.CreateEntity()->AddSeaCrateBuilding(kHeadStartCrates * c.durationPerCrate,
                                           SeaCrateBuildingExtensions::NextChancesReset(c, LevelRecord::UtcNow()),
                                           c.adChances);
}

void InitializeSeaCrateBuildingSystem::TearDown() {
  if (unlocks_ != nullptr) unlocks_->Deactivate();
}
