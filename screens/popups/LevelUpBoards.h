#pragma once

#include <optional>
#include <string>

#include "generated/game/island/board/board.ecs.h"

struct WorldConfigComponent;

// What a level-up popup reads of the current world's board, one level back
// and now, and the land growth it plays.
namespace LevelUpBoards {

struct Boards {
  BoardLevelData previous;
  BoardLevelData current;
};

// None when the world gives no board script.
std::optional<Boards> Read(const WorldConfigComponent& world);
// The board grows when its size changes, never past the last player level.
bool HasLandExtended(const Boards& boards);
// The player's first plant (in group order) that unlocks at `level`, or none.
std::optional<std::string> PlantUnlockedAt(int32_t level);
// A plant as the player knows it: its translated name (its id without one).
std::string PlantName(const std::string& plantId);
// Grows the main board's view from the previous level's size to this one's,
// with its effect and sound; nothing without a board view.
void ExtendLand();

}  // namespace LevelUpBoards
