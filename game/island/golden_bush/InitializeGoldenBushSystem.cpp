/*
 * Creates the golden-bush record once, as soon as both the configuration and the feature unlock
 * allow it. Initialize tries straight away, and Execute tries again whenever the collector has
 * seen an unlock change. CreateRecord does nothing when a record exists, so repeated calls are
 * harmless to saved chances and boosts.
 */
#include "game/island/golden_bush/InitializeGoldenBushSystem.h"

#include "core/unlocks/MetaFeatureUnlockExtensions.h"
#include "core/unlocks/MetaFeatures.h"
#include "ecs/Contexts.h"
#include "game/island/golden_bush/GoldenBushExtensions.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/unlocks/unlocks.ecs.h"
#include "generated/game/island/golden_bush/golden_bush.ecs.h"
#include "platform/entities/Collector.h"

InitializeGoldenBushSystem::InitializeGoldenBushSystem(Contexts& contexts) : contexts_(contexts) {
  // Made here for the systems group to watch; it collects from Initialize on.
  unlocks_ = contexts_.meta().CreateCollector(MetaMatcher::MetaFeatureUnlock());
  unlocks_->Deactivate();
  SetIdleWhenEmpty(unlocks_.get());
}

InitializeGoldenBushSystem::~InitializeGoldenBushSystem() = default;

void InitializeGoldenBushSystem::Initialize() {
  unlocks_->Activate();
  // A feature unlocked earlier may bring no new change to collect, so the first try cannot wait
  // for Execute.
  CreateRecord();
}

void InitializeGoldenBushSystem::Execute() {
  if (unlocks_ == nullptr || unlocks_->count() == 0) return;
  // Only the fact that something was unlocked matters, so the entities are dropped unread; left in
  // place, they would trigger a try on every run.
  unlocks_->ClearCollectedEntities();
  CreateRecord();
}

void InitializeGoldenBushSystem::CreateRecord() {
  MetaContext& meta = contexts_.meta();
  ConfigContext& config = contexts_.config();
  if (meta.hasGoldenBushes() || !config.hasGoldenBushConfig() ||
      !MetaFeatureUnlockExtensions::IsMetaFeatureUnlocked(meta, MetaFeatures::GOLDEN_BUSH.ID()))
    return;
  const GoldenBushConfigComponent& c = config.goldenBushConfig();
  meta.SetGoldenBushes(GoldenBushExtensions::NextChancesReset(c, LevelRecord::UtcNow()), c.adChances,
                       std::vector<std::pair<DateTime, DateTime>>{});
}

void InitializeGoldenBushSystem::TearDown() {
  if (unlocks_ != nullptr) unlocks_->Deactivate();
}
