/*
 * Adds frame time to the CurrencyRecharge of each recharging currency and turns whole elapsed
 * periods into units. StartCurrencyRechargeSystem attaches that component when the amount is below
 * the cap, and this system removes it once the cap is reached. The period comes from the
 * currency's configuration and the cap from GetRechargeCap.
 */
#include "core/currencies/CurrencyRechargeSystem.h"

#include <algorithm>
#include <cmath>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "platform/entities/Group.h"
#include "services/engagement/time/ITimeService.h"
#include "ui/utils/TimeHelper.h"

CurrencyRechargeSystem::CurrencyRechargeSystem(Contexts& contexts)
    : CurrencyRechargeSystem(contexts, GameServices::Time()) {}

CurrencyRechargeSystem::CurrencyRechargeSystem(Contexts& contexts, ITimeService* time)
    : group_(contexts.meta().GetGroup(MetaMatcher::AllOf(MetaMatcher::Currency(), MetaMatcher::CurrencyRecharge()))),
      time_(time) {
  SetIdleWhenGroupEmpty(group_);
}

void CurrencyRechargeSystem::Execute() {
  if (group_.count() == 0) return;
  const float delta = time_->DeltaTime();
  // Walks buffer_ and not the group itself, because removing a recharge below takes the entity out
  // of the group.
  for (MetaEntity* entity : group_.GetEntities(buffer_)) {
    if (!entity->hasCurrencyRecharge()) continue;
    float& current = entity->currencyRecharge().current;
    const float old = current;
    current += delta;
    // The time is advanced in place each frame, and Replace announces it only when the whole
    // second changes. Replace may swap the component, so later lines read it through the entity
    // and not through current.
    if (TimeHelper::IsSecondChanged(old, current)) entity->ReplaceCurrencyRecharge(current);
    ConfigEntity* config = ConfigManager::GetConfig(entity->uniqueId().id);
    if (config == nullptr || !config->hasCurrencyRechargeConfig()) continue;
    const float duration = config->currencyRechargeConfig().duration;
    // A period of 0 would refill without end; such a record never recharges.
    if (duration <= 0 || entity->currencyRecharge().current < duration) continue;
    const float elapsed = entity->currencyRecharge().current;
    // With a period of 60 and 130 elapsed, this gives 2 units and a remainder of 10. An amount of
    // 3 under a cap of 10 becomes 5 and the 10 seconds carry over; under a cap of 5 the recharge
    // ends and they are dropped.
    const float units = std::floor(elapsed / duration);
    const float remainder = std::fmod(elapsed, duration);
    const double cap = CurrencyExtensions::GetRechargeCap(*entity);
    const double amount = std::min(entity->currency().amount + units, cap);
    entity->ReplaceCurrency(amount);
    if (amount < cap)
      entity->ReplaceCurrencyRecharge(remainder);
    else if (entity->hasCurrencyRecharge())
      entity->RemoveCurrencyRecharge();
  }
}
