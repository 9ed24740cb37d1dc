/*
 * Takes frame time off each InfiniteCurrency component and removes it at zero, after which
 * SpendCurrency takes amounts again. AddInfiniteCurrency starts or extends the time counted here.
 */
#include "core/currencies/InfiniteCurrencyTimerSystem.h"

#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "platform/entities/Group.h"
#include "services/engagement/time/ITimeService.h"
#include "ui/utils/TimeHelper.h"

InfiniteCurrencyTimerSystem::InfiniteCurrencyTimerSystem(Contexts& contexts)
    : InfiniteCurrencyTimerSystem(contexts, GameServices::Time()) {}

InfiniteCurrencyTimerSystem::InfiniteCurrencyTimerSystem(Contexts& contexts, ITimeService* time)
    : group_(contexts.meta().GetGroup(MetaMatcher::InfiniteCurrency())), time_(time) {
  SetIdleWhenGroupEmpty(group_);
}

void InfiniteCurrencyTimerSystem::Execute() {
  if (group_.count() == 0) return;
  const double delta = time_->DeltaTime();
  for (MetaEntity* entity : group_.GetEntities(buffer_)) {
    double& remaining = entity->infiniteCurrency().remainingTime;
    const double old = remaining;
    remaining -= delta;
    // The time is already lowered in place; Replace only announces it, when the whole second
    // changes and not on every frame.
    if (TimeHelper::IsSecondChanged(old, remaining)) entity->ReplaceInfiniteCurrency(remaining);
    // Read through the entity again, since Replace may have swapped the component that remaining
    // refers to. Removal comes last because it ends the use of that component.
    if (entity->infiniteCurrency().remainingTime <= 0) entity->RemoveInfiniteCurrency();
  }
}
