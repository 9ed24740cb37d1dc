/*
 * Answers refresh requests, which arrive as a flag on the wheel's entity, by resetting both spin
 * counters when the stored date has passed. Each request is consumed whether or not a refill was
 * due. Refill is static so that the unlock system can create the first wheel by the same rules.
 */
#include "game/events/fortune_wheel/RefreshFortuneWheelSystem.h"

#include "ecs/Contexts.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/game/events/fortune_wheel/fortune_wheel.ecs.h"
#include "platform/entities/Collector.h"

void RefreshFortuneWheelSystem::Refill(MetaContext& meta) {
  const ConfigContext& config = Contexts::sharedInstance().config();
  if (!config.hasFortuneWheelConfig()) return;
  const FortuneWheelConfigComponent& wheel = config.fortuneWheelConfig();
  // Stays empty without a schedule, and Refresh takes an empty date as due, so such a wheel
  // refills on every request.
  std::optional<DateTime> next;
  if (wheel.refreshCronExpression)
    next = ShopExtensions::NextOccurrence(*wheel.refreshCronExpression, LevelRecord::UtcNow());
  if (meta.hasFortuneWheel())
    meta.ReplaceFortuneWheel(wheel.freeCount, wheel.adCount, next);
  else
    meta.SetFortuneWheel(wheel.freeCount, wheel.adCount, next);
}

RefreshFortuneWheelSystem::RefreshFortuneWheelSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::RefreshFortuneWheel())), contexts_(contexts) {}

// Serves a request already standing at start-up, without waiting for the flag to change.
void RefreshFortuneWheelSystem::Initialize() {
  if (MetaEntity* wheel = contexts_.meta().fortuneWheelEntity(); wheel != nullptr && wheel->isRefreshFortuneWheel())
    Refresh(*wheel);
}

bool RefreshFortuneWheelSystem::Filter(MetaEntity&) { return true; }

void RefreshFortuneWheelSystem::Execute(std::span<MetaEntity* const> entities) {
  for (MetaEntity* entity : entities)
    if (entity->isEnabled()) Refresh(*entity);
}

void RefreshFortuneWheelSystem::Refresh(MetaEntity& wheel) {
  if (wheel.hasFortuneWheel()) {
    const std::optional<DateTime>& reset = wheel.fortuneWheel().nextResetDate;
    // The comparison is strict: at the exact tick of the reset date the old period still holds.
    if (!reset || LevelRecord::UtcNow().ticks > reset->ticks) Refill(contexts_.meta());
  }
  // Cleared even when nothing was refilled, so that setting it again counts as a new change for
  // the collector.
  wheel.isRefreshFortuneWheel(false);
}
