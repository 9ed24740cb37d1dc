/*
 * Asks for the change to the world map and finds a world's transition id. RequestMap puts the map
 * flag on the new state, and the map's entering, entered, exiting and exited systems match on that
 * flag.
 */
#include "game/map/map/MapGameStateExtensions.h"

#include "core/config/ConfigManager.h"
#include "core/gamestates/GameStateContextExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/GameEntity.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/game/map/map/map.ecs.h"
#include "generated/game/world/level/level.ecs.h"

GameEntity* MapGameStateExtensions::RequestMap(GameContext& game, const std::string& transitionId) {
  if (GameStateContextExtensions::IsChangingGameState(game)) return nullptr;
  GameEntity* state = GameStateContextExtensions::ChangeGameStateWithTransition(game, transitionId);
  state->isMapGameState(true);
  return state;
}

std::string MapGameStateExtensions::TransitionOf(const std::string& worldId) {
  ConfigEntity* config = ConfigManager::GetConfig(worldId);
  // The checks run left to right, so the world config is read only once it is known to exist. An
  // empty id counts as none.
  if (config == nullptr || !config->hasWorldConfig() || config->worldConfig().transitionId.empty()) return "default";
  return config->worldConfig().transitionId;
}
