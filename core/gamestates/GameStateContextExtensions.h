#pragma once

#include <string>

class GameContext;
class GameEntity;

// Requests of a new game state. One request at a time: callers that may race
// test IsChangingGameState first.
namespace GameStateContextExtensions {

// A new state entity marked ChangeGameState; the caller adds the state's kind
// flag and data in the same frame.
GameEntity* ChangeGameState(GameContext& game);
// The next state entity, still unmarked (the caller adds its kind flag and
// data); a transition pseudo-state showing the screen `transitionPrefab` is
// requested in its place and hands over to it once entered.
GameEntity* ChangeGameStateWithTransition(GameContext& game, const std::string& transitionPrefab);
// From a request until its state is current.
bool IsChangingGameState(GameContext& game);

}  // namespace GameStateContextExtensions
