/*
 * Creates the wheel the first time its feature is found unlocked, both at start-up and whenever a
 * feature unlock is reported. The wheel's own presence marks the work as done, so repeated calls
 * change nothing.
 */
#include "game/events/fortune_wheel/UnlockFortuneWheelSystem.h"

#include "core/unlocks/MetaFeatures.h"
#include "ecs/Contexts.h"
#include "game/events/fortune_wheel/RefreshFortuneWheelSystem.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/unlocks/unlocks.ecs.h"
#include "generated/game/events/fortune_wheel/fortune_wheel.ecs.h"
#include "platform/entities/Collector.h"

UnlockFortuneWheelSystem::UnlockFortuneWheelSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::MetaFeatureUnlock())), contexts_(contexts) {}

void UnlockFortuneWheelSystem::Initialize() { Unlock(); }

bool UnlockFortuneWheelSystem::Filter(MetaEntity&) { return !contexts_.meta().hasFortuneWheel(); }

void UnlockFortuneWheelSystem::Execute(std::span<MetaEntity* const>) { Unlock(); }

void UnlockFortuneWheelSystem::Unlock() {
  MetaContext& meta = contexts_.meta();
  // The unlock question is asked last, once a player level exists. If Refill finds no config, no
  // wheel is created and the next unlock event tries again.
  if (!meta.hasPlayerLevel() || meta.hasFortuneWheel() || !MetaFeatures::WHEEL_OF_FORTUNE.IsUnlocked()) return;
  RefreshFortuneWheelSystem::Refill(meta);
}
