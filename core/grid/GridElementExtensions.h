#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "core/grid/Vec3Int.h"
#include "platform/engine/Math.h"

class GameContext;
class GameEntity;
struct GridElementPositionComponent;

// Placing elements of one or more cells on a grid's layers: layer 0 holds
// the ground cells that exist, layer 1 what stands on them.
namespace GridElementExtensions {

// Cells compared column first, then row, for the caller's sets.
struct CellLess {
  bool operator()(engine::Vec2Int a, engine::Vec2Int b) const { return std::pair(a.x, a.y) < std::pair(b.x, b.y); }
};
using CellSet = std::set<engine::Vec2Int, CellLess>;

inline constexpr std::array<engine::Vec2Int, 8> Neighbours = {
    {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};
inline constexpr std::array<engine::Vec2Int, 4> DiagonalNeighbours = {{{1, 1}, {1, -1}, {-1, -1}, {-1, 1}}};
inline constexpr std::array<engine::Vec2Int, 4> NeighboursWithoutDiagonal = {{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};

// Size, definition and position, in that order.
void AddGridElement(GameEntity& entity, int32_t gridId, int32_t layer, engine::Vec2Int cell, engine::Vec2Int size);
void AddGridElementPosition(GameEntity& entity, int32_t layer, engine::Vec2Int cell);
void ReplaceGridElementPosition(GameEntity& entity, int32_t layer, engine::Vec2Int cell);
// Keeps the entity's layer.
void ReplaceGridElementPosition(GameEntity& entity, engine::Vec2Int cell);

int32_t GetGridLayer(const GridElementPositionComponent& position);
engine::Vec2Int GetGridPosition(const GridElementPositionComponent& position);
// (1, 1) without a size component.
engine::Vec2Int GetGridElementSize(const GameEntity& entity);

// The covered cells row by row from the origin upward, each row from the
// origin's column rightward.
std::vector<engine::Vec2Int> GetGridPositions(engine::Vec2Int origin, engine::Vec2Int size);
// The origin moved into the grid; an element larger than the grid can end
// with a negative origin.
engine::Vec2Int ClampGridPosition(engine::Vec2Int origin, engine::Vec2Int size, engine::Vec2Int gridSize);
bool IsInBounds(engine::Vec2Int gridSize, engine::Vec2Int cell);
bool IsNeighbour(engine::Vec2Int a, engine::Vec2Int b);
// The in-grid cells around the cell, column by column, each from the lower row.
std::vector<engine::Vec2Int> GetAdjacentPositions(engine::Vec2Int gridSize, engine::Vec2Int cell, bool diagonal);

// Every cell has ground (layer 0), is not in `occupied`, and has nothing on
// layer 1 unless it is in `empty` (the cells of an element being moved).
bool IsAllGridCellsEmpty(GameContext& context, const std::vector<engine::Vec2Int>& cells, const CellSet* occupied,
                         const CellSet* empty, int32_t gridId);
// The nearest origin where an element of that size fits, searched outward
// from the clamped origin; none when no cell fits. The grid must exist.
std::optional<engine::Vec2Int> GetClosestEmptyGridCell(GameContext& context, int32_t gridId, engine::Vec2Int origin,
                                                       engine::Vec2Int size, const CellSet* occupied,
                                                       const CellSet* empty);

}  // namespace GridElementExtensions
