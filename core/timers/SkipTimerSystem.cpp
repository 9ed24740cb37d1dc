/*
 * Carries out paid skips of running timers. Entities that receive a skip request are collected,
 * those whose timer id is not active are filtered out, and for the rest the price is spent and the
 * timer set to its end. Finishing the timer is left to whatever reads `current` against
 * `duration`.
 */
#include "core/timers/SkipTimerSystem.h"

#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/utils/Dbg.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/core/timers/timers.ecs.h"

SkipTimerSystem::SkipTimerSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::SkipTimer())), meta_(contexts.meta()) {}

bool SkipTimerSystem::Filter(GameEntity& entity) {
  return entity.hasSkipTimer() && entity.hasTimer() && entity.timer().activeTimers.contains(entity.skipTimer().timerId);
}

void SkipTimerSystem::Execute(std::span<GameEntity* const> entities) {
  for (GameEntity* entity : entities) {
    const std::string& id = entity->skipTimer().timerId;
    // Filter has checked that this id is active; at() would throw otherwise.
    TimerData& timer = entity->timer().activeTimers.at(id);
    const TimerSkipData& price = timer.skipData;
    if (price.currencyId.empty()) {
      Dbg::LogWarning("The timer " + id + " has no skip price; the skip is ignored");
      continue;
    }
    // Checked before spending, so a player who cannot pay loses nothing and the timer runs on.
    if (!CurrencyExtensions::CanAfford(meta_, price.currencyId, price.currencyAmount)) continue;
    CurrencyExtensions::SpendCurrency(meta_, price.currencyId, price.currencyAmount);
    timer.current = timer.duration;
  }
}
