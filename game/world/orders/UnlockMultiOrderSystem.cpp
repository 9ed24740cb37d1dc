/*
 * Sets the multi-order flag once the player's level reaches the configured threshold. Startup and
 * each collected PlayerLevel change both lead to Check, and nothing here clears the flag.
 */
#include "game/world/orders/UnlockMultiOrderSystem.h"

#include "ecs/Contexts.h"
#include "generated/ConfigContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/world/orders/orders.ecs.h"

UnlockMultiOrderSystem::UnlockMultiOrderSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::PlayerLevel())),
      meta_(contexts.meta()),
      config_(contexts.config()) {}

void UnlockMultiOrderSystem::Initialize() {
  if (!meta_.isMultiOrderUnlocked()) Check();
}

// Once the flag is set, further level changes are dropped here.
bool UnlockMultiOrderSystem::Filter(MetaEntity&) { return !meta_.isMultiOrderUnlocked(); }

void UnlockMultiOrderSystem::Execute(std::span<MetaEntity* const>) { Check(); }

void UnlockMultiOrderSystem::Check() {
  // Without a level or an order config the flag stays unset.
  if (!meta_.hasPlayerLevel() || !config_.hasGeneralOrderConfig()) return;
  if (meta_.playerLevel().currentLevel >= config_.generalOrderConfig().multiOrderUnlockPlayerLevel)
    meta_.isMultiOrderUnlocked(true);
}
