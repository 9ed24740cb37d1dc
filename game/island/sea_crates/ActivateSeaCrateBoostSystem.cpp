/*
 * Handles boost requests that are placed as a component on the sea-crate building's entity.
 * Execute takes the request off and passes it to Serve, which checks the advert chances or takes
 * the payment, then writes the chance count back and lengthens the boost. A refused request
 * changes neither the building nor its boost.
 */
#include "game/island/sea_crates/ActivateSeaCrateBoostSystem.h"

#include <optional>

#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "generated/ConfigContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/game/island/sea_crates/sea_crates.ecs.h"

ActivateSeaCrateBoostSystem::ActivateSeaCrateBoostSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::ActivateSeaCrateBoost())), contexts_(contexts) {}

// A request may be gone again between being collected and being executed.
bool ActivateSeaCrateBoostSystem::Filter(MetaEntity& entity) { return entity.hasActivateSeaCrateBoost(); }

void ActivateSeaCrateBoostSystem::Execute(std::span<MetaEntity* const> entities) {
  for (MetaEntity* request : entities) {
    // Read before the removal, since the component is not to be used after it.
    const bool isAd = request->activateSeaCrateBoost().isAd;
    request->RemoveActivateSeaCrateBoost();
    if (request->hasSeaCrateBuilding()) Serve(*request, isAd);
  }
}

void ActivateSeaCrateBoostSystem::Serve(MetaEntity& building, bool isAd) {
  MetaContext& meta = contexts_.meta();
  ConfigContext& config = contexts_.config();
  if (!config.hasSeaCrateConfig()) return;
  const SeaCrateConfigComponent& c = config.seaCrateConfig();
  // Copied, because the same component is replaced below from these values.
  const SeaCrateBuildingComponent state = building.seaCrateBuilding();
  if (isAd && state.adChances <= 0) return;
  if (!isAd) {
    // The request may come long after the tap: the price is checked again
    // here, and the boost is given only once it is paid.
    if (!CurrencyExtensions::CanAfford(meta, c.paidCostCurrency, c.paidCost)) return;
    // Past CanAfford a spend that takes nothing means the currency is
    // infinite, which still pays.
    CurrencyExtensions::SpendCurrency(meta, c.paidCostCurrency, c.paidCost, CurrencyEventData{kCurrencyEventType, ""});
  }
  const auto seconds = static_cast<float>(isAd ? c.adBoostDuration : c.paidBoostDuration);
  // Only an advert uses up a chance; the timer and the reset date are passed through unchanged.
  building.ReplaceSeaCrateBuilding(state.timer, state.resetDate, isAd ? state.adChances - 1 : state.adChances);
  if (building.hasSeaCrateBuildingBoost()) {
    const SeaCrateBuildingBoostComponent boost = building.seaCrateBuildingBoost();
    // Both values grow by the same seconds, so the elapsed part is kept: 30 left of 60 plus a
    // 60-second grant becomes 90 of 120.
    building.ReplaceSeaCrateBuildingBoost(boost.remainingTime + seconds, boost.maxTime + seconds);
  } else {
    building.AddSeaCrateBuildingBoost(seconds, seconds);
  }
}
