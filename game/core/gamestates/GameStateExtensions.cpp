/*
 * Creates a new entity for each state request and flags it before returning it for the caller to
 * fill in.
 */
#include "game/core/gamestates/GameStateExtensions.h"

#include "generated/GameContext.h"
#include "generated/GameEntity.h"

namespace GameStateExtensions {

GameEntity* ChangeGameState(GameContext& game) {
  GameEntity* state = game.CreateEntity();
  state->isChangeGameState(true);
  return state;
}

}  // namespace GameStateExtensions
