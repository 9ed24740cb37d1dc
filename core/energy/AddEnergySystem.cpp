/*
 * Consumes AddEnergy request entities from the meta context, each either an advert refill or a
 * paid one. The energy amount is settled first, then the advert chance or the cost is taken, then
 * the energy is added through CurrencyExtensions and the flying icons are created. The
 * configuration of the energy currency supplies both the full-refill amount and the look of the
 * icons.
 */
#include "core/energy/AddEnergySystem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/utils/Dbg.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/energy/energy.ecs.h"
#include "generated/screens/energy/energy.ecs.h"
#include "ui/flying/CurrencyFlyingObjectData.h"
#include "ui/flying/FlyingObject.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/system/UIManager.h"

namespace {

// One flight per started unit of min(amount, 20), from around the centre of
// the screen to the energy counter.
void CreateEnergyFlights(const ConfigEntity* config, double amount) {
  auto* module = UIManager::GetModule<FlyingObjectModule>();
  // Without the flying-object module or a currency configuration only the icons are left out; the
  // callers have already added the energy.
  if (!module || !config || !config->hasCurrencyConfig() || amount <= 0) return;
  const CurrencyConfigComponent& currency = config->currencyConfig();
  const double count = std::min(amount, static_cast<double>(AddEnergySystem::kMaxFlights));
  const int flights = static_cast<int>(std::ceil(count));
  for (int i = 0; i < flights; ++i) {
    auto data = std::make_shared<CurrencyFlyingObjectData>(currency.floatingImageAsset);
    data->currencyId = AddEnergySystem::kEnergy;
    // The amount is shared over the capped count: 50 energy makes 20 flights of 2.5 each, and 5
    // energy makes 5 flights of 1.
    data->currencyAmount = static_cast<float>(amount / count);
    data->targetId = currency.floatingImageTarget;
    const engine::Vec2 r = RandomInsideUnitCircle();
    // Viewport coordinates: a unit-circle offset scaled by 0.075 keeps each start between 0.425
    // and 0.575 on both axes.
    data->startViewportPosition = {0.5f + 0.075f * r.x, 0.5f + 0.075f * r.y, 0};
    module->CreateFlyingObject(data, false);
  }
}

}  // namespace

AddEnergySystem::AddEnergySystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::AddEnergy())), meta(contexts.meta()) {}

void AddEnergySystem::Execute(std::span<MetaEntity* const> entities) {
  const ConfigEntity* config = ConfigManager::GetConfig(kEnergy);
  for (MetaEntity* command : entities) {
    // A copy, so the request's values do not depend on the command entity while currencies change.
    const AddEnergyComponent request = command->addEnergy();
    double amount = request.amount;
    // Any amount below 1, 0 included, asks for a full refill. Without a recharge configuration it
    // becomes 0, which adds nothing and creates no flights.
    if (amount < 1) {
      // A full refill: the configured cap, without the extra limits.
      amount = config && config->hasCurrencyRechargeConfig() ? config->currencyRechargeConfig().max : 0;
    }
    // An empty cost currency marks an advert refill. The energy is given even when no advert
    // chances are found, with only a warning.
    if (request.costCurrency.empty()) {
      MetaEntity* energy = ContextsExtensions::GetEntityWithUniqueId(meta, kEnergy);
      if (energy && energy->hasEnergyAdChance()) {
        const EnergyAdChanceComponent chance = energy->energyAdChance();
        // Held at 0, so a refill with no chances left does not make the count negative.
        energy->ReplaceEnergyAdChance(chance.resetDate, std::max(chance.adChances - 1, 0));
      } else {
        Dbg::LogWarning("An advert energy refill found no advert chances on the energy currency");
      }
      CurrencyExtensions::AddCurrency(meta, kEnergy, amount);
      CreateEnergyFlights(config, amount);
    } else if (CurrencyExtensions::CanAfford(meta, request.costCurrency, request.cost)) {
      const CurrencyEventData data{"energy_refill", kEnergy};
      // CanAfford decides, not this result: with an infinite cost currency SpendCurrency returns
      // false and takes nothing, yet the energy is still given.
      CurrencyExtensions::SpendCurrency(meta, request.costCurrency, request.cost, data);
      CurrencyExtensions::AddCurrency(meta, kEnergy, amount, data);
      CreateEnergyFlights(config, amount);
    }
    // Also reached when the cost cannot be paid, so a refused request is dropped and not tried
    // again later.
    command->Destroy();
  }
}
