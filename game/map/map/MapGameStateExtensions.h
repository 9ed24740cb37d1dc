#pragma once

#include <string>

class GameContext;
class GameEntity;

// Asking for the world map's game state.
namespace MapGameStateExtensions {

// The map state behind that transition; null, with nothing asked, while a
// state change is already pending.
GameEntity* RequestMap(GameContext& game, const std::string& transitionId);
// The transition a world is left and entered with; "default" without one.
std::string TransitionOf(const std::string& worldId);

}  // namespace MapGameStateExtensions
