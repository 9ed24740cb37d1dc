/*
 * Turns boost requests on meta entities into new time windows in the golden bushes' record. The
 * filter passes entities that still carry a request, Execute takes the request off, and Serve
 * checks chances or price before it writes the record back.
 */
#include "game/island/golden_bush/ActivateGoldenBushBoostSystem.h"

#include <utility>
#include <vector>

#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/game/island/golden_bush/golden_bush.ecs.h"

ActivateGoldenBushBoostSystem::ActivateGoldenBushBoostSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::ActivateGoldenBushBoost())), contexts_(contexts) {}

bool ActivateGoldenBushBoostSystem::Filter(MetaEntity& entity) { return entity.hasActivateGoldenBushBoost(); }

void ActivateGoldenBushBoostSystem::Execute(std::span<MetaEntity* const> entities) {
  for (MetaEntity* request : entities) {
    const bool isAd = request->activateGoldenBushBoost().isAd;
    // The flag is read before this removal, and the removal comes before serving, so a request
    // that Serve turns down is used up too.
    request->RemoveActivateGoldenBushBoost();
    Serve(isAd);
  }
}

void ActivateGoldenBushBoostSystem::Serve(bool isAd) {
  MetaContext& meta = contexts_.meta();
  ConfigContext& config = contexts_.config();
  MetaEntity* bushes = meta.goldenBushesEntity();
  if (bushes == nullptr || !config.hasGoldenBushConfig()) return;
  const GoldenBushConfigComponent& c = config.goldenBushConfig();
  const GoldenBushesComponent& record = bushes->goldenBushes();
  if (isAd && record.adChances <= 0) return;
  if (!isAd) {
    // The request may come long after the tap: the price is checked again
    // here, and the boost is given only once it is paid.
    if (!CurrencyExtensions::CanAfford(meta, c.paidCostCurrency, c.paidCost)) return;
    // Past CanAfford a spend that takes nothing means the currency is
    // infinite, which still pays.
    CurrencyExtensions::SpendCurrency(meta, c.paidCostCurrency, c.paidCost, CurrencyEventData{kCurrencyEventType, ""});
  }
  const DateTime now = LevelRecord::UtcNow();
  // Work on a copy of the windows; the record changes only through the replace at the end.
  std::vector<std::pair<DateTime, DateTime>> boosts = record.boosts;
  boosts.emplace_back(now, now.AddSeconds(isAd ? c.adBoostDuration : c.paidBoostDuration));
  // One window is added per request, so dropping the oldest once is enough: an eleventh pushes out
  // the first.
  if (boosts.size() > kMaxBoosts) boosts.erase(boosts.begin());
  bushes->ReplaceGoldenBushes(record.resetDate, isAd ? record.adChances - 1 : record.adChances, std::move(boosts));
}
