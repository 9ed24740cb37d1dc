/*
 * Finds the configuration entity for the game context's world id and returns a pointer into that
 * entity, not a copy, so it must not outlive the entity's component.
 */
#include "game/island/plants/CurrentWorld.h"

#include "ecs/Contexts.h"
#include "game/core/config/ConfigManager.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/game/world/level/level.ecs.h"

namespace CurrentWorld {

const WorldConfigComponent* Config(const GameContext& game) {
  if (!game.hasWorld()) return nullptr;
  ConfigEntity* world = ConfigManager::GetConfig(game.world().id);
  return world != nullptr && world->hasWorldConfig() ? &world->worldConfig() : nullptr;
}

}  // namespace CurrentWorld
