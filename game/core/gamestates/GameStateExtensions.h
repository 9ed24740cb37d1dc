#pragma once

class GameContext;
class GameEntity;

// Requests of a new game state.
namespace GameStateExtensions {

// A new state entity marked ChangeGameState; the caller adds the state's kind
// flag and data in the same frame. The state machine that runs the change
// comes with the game-state feature.
GameEntity* ChangeGameState(GameContext& game);

}  // namespace GameStateExtensions
