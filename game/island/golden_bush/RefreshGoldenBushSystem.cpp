/*
 * Refills the advert chances on request, once the reset date has passed. The request is a flag on
 * the record's own entity: the collector wakes Execute when it is raised, and Refresh lowers it
 * whether or not a refill was due. Initialize also runs Refresh, to serve a flag raised before
 * collecting began.
 */
#include "game/island/golden_bush/RefreshGoldenBushSystem.h"

#include "ecs/Contexts.h"
#include "game/island/golden_bush/GoldenBushExtensions.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/game/island/golden_bush/golden_bush.ecs.h"
#include "platform/entities/Collector.h"

RefreshGoldenBushSystem::RefreshGoldenBushSystem(Contexts& contexts) : contexts_(contexts) {
  // Made here for the systems group to watch; it collects from Initialize on.
  requests_ = contexts_.meta().CreateCollector(MetaMatcher::RefreshGoldenBush());
  requests_->Deactivate();
  SetIdleWhenEmpty(requests_.get());
}

RefreshGoldenBushSystem::~RefreshGoldenBushSystem() = default;

void RefreshGoldenBushSystem::Initialize() {
  requests_->Activate();
  Refresh();
}

void RefreshGoldenBushSystem::Execute() {
  if (requests_ == nullptr || requests_->count() == 0) return;
  requests_->ClearCollectedEntities();
  Refresh();
}

void RefreshGoldenBushSystem::Refresh() {
  MetaContext& meta = contexts_.meta();
  MetaEntity* bushes = meta.goldenBushesEntity();
  if (bushes == nullptr || !bushes->isRefreshGoldenBush()) return;
  const DateTime now = LevelRecord::UtcNow();
  const GoldenBushesComponent& record = bushes->goldenBushes();
  // The date itself is still too early; the refill needs a later moment. A record without a reset
  // date is refilled on every request.
  if (record.resetDate && now <= *record.resetDate) {
    bushes->isRefreshGoldenBush(false);
    return;
  }
  ConfigContext& config = contexts_.config();
  if (config.hasGoldenBushConfig()) {
    const GoldenBushConfigComponent& c = config.goldenBushConfig();
    // The next date counts from now, so several missed resets give one refill, to the configured
    // number and not on top of what is left. Boost windows carry over.
    bushes->ReplaceGoldenBushes(GoldenBushExtensions::NextChancesReset(c, now), c.adChances, record.boosts);
  }
  bushes->isRefreshGoldenBush(false);
}

void RefreshGoldenBushSystem::TearDown() {
  if (requests_ != nullptr) requests_->Deactivate();
}
