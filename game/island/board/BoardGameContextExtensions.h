#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Math.h"

class GameContext;
class GameEntity;

// Plants on the board and random points of a board.
namespace BoardGameContextExtensions {

// The growing plant of kind `id` at `position`; with `merge`, on a crowded
// board, it is placed beside a plant of its kind and merges into it once
// grown. Null when the kind has no progress entity.
GameEntity* CreatePlant(GameContext& game, const std::string& id, engine::Vec2 position, bool merge);
// The plants on the board, those merged into others included: what the
// plant limit counts. Kept as plants come and go, not counted per call.
int32_t GetCurrentMaterialAmountInBoard(GameContext& game);
engine::Vec2 GetRandomMainBoardPosition(GameContext& game);
// A point of the board's land, off buildings.
engine::Vec2 GetRandomBoardPosition(GameEntity& board);
// Strictly inside the main board's land: false on its edge and without a
// main board.
bool IsInBoard(GameContext& game, engine::Vec3 pos);
// A point of the main board in the quarter opposite the entity.
engine::Vec2 GetOppositeBoardPosition(GameContext& game, GameEntity& entity);

}  // namespace BoardGameContextExtensions
