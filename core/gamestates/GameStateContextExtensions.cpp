/*
 * Requests game state changes by creating entities flagged ChangeGameState, either directly or
 * behind a transition, and tells whether any such request exists.
 */
#include "core/gamestates/GameStateContextExtensions.h"

#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "platform/entities/Group.h"

namespace GameStateContextExtensions {

GameEntity* ChangeGameState(GameContext& game) {
  GameEntity* state = game.CreateEntity();
  state->isChangeGameState(true);
  return state;
}

GameEntity* ChangeGameStateWithTransition(GameContext& game, const std::string& transitionPrefab) {
  // Left without the ChangeGameState flag, so only the transition is requested now. The transition
  // holds a handle to this entity, and EnteredTransitionGameStateSystem requests it once the
  // transition has entered.
  GameEntity* next = game.CreateEntity();
  GameEntity* transition = game.CreateEntity();
  transition->isChangeGameState(true);
  transition->isGameStateTransition(true);
  transition->AddTransitionGameState(entities::EntityHandle<GameEntity>(next), transitionPrefab);
  return next;
}

// Counts transition requests too, since they carry the same flag.
bool IsChangingGameState(GameContext& game) { return game.GetGroup(GameMatcher::ChangeGameState()).count() > 0; }

}  // namespace GameStateContextExtensions
