#pragma once

class GameContext;
struct WorldConfigComponent;

// The configuration of the world being played; null outside a world or for a
// world without configuration.
namespace CurrentWorld {
const WorldConfigComponent* Config(const GameContext& game);
}
