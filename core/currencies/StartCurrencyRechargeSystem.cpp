/*
 * Reacts to changes of rechargeable currencies and attaches or removes CurrencyRecharge by
 * comparing the amount with GetRechargeCap. CurrencyRechargeSystem then does the timing.
 */
#include "core/currencies/StartCurrencyRechargeSystem.h"

#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/currencies/currencies.ecs.h"

StartCurrencyRechargeSystem::StartCurrencyRechargeSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(
          MetaMatcher::AllOf(MetaMatcher::Currency(), MetaMatcher::CurrencyRechargable()))) {}

void StartCurrencyRechargeSystem::Execute(std::span<MetaEntity* const> entities) {
  for (MetaEntity* entity : entities) {
    const float cap = CurrencyExtensions::GetRechargeCap(*entity);
    if (entity->currency().amount < cap) {
      // A running recharge keeps its elapsed time, so spending again midway does not restart the
      // period. With a cap of 5, an amount of 4 starts one and 5 ends it.
      if (!entity->hasCurrencyRecharge()) entity->AddCurrencyRecharge(0);
    } else if (entity->hasCurrencyRecharge()) {
      entity->RemoveCurrencyRecharge();
    }
  }
}
