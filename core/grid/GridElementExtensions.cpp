/*
 * Places elements on grid layers and searches for free room. An element's position packs its
 * origin cell into x and y and its layer into z, and the accessors here unpack it. The search
 * clamps the wanted origin into the grid, then walks outward cell by cell, listing the cells the
 * element would cover at each origin and testing them through the entity indices. Apart from the
 * functions that add or replace components, nothing here changes an entity.
 */
#include "core/grid/GridElementExtensions.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <stdexcept>
#include <string>

#include "ecs/indices/GameEntityIndices.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/grid/grid.ecs.h"

namespace GridElementExtensions {

// The position comes last, so code that reacts to it finds the size and the grid id already in
// place.
void AddGridElement(GameEntity& entity, int32_t gridId, int32_t layer, engine::Vec2Int cell, engine::Vec2Int size) {
  entity.AddGridElementSize(size);
  entity.AddGridElementDefinition(gridId);
  AddGridElementPosition(entity, layer, cell);
}

void AddGridElementPosition(GameEntity& entity, int32_t layer, engine::Vec2Int cell) {
  entity.AddGridElementPosition(Vec3Int{cell.x, cell.y, layer});
}

void ReplaceGridElementPosition(GameEntity& entity, int32_t layer, engine::Vec2Int cell) {
  entity.ReplaceGridElementPosition(Vec3Int{cell.x, cell.y, layer});
}

void ReplaceGridElementPosition(GameEntity& entity, engine::Vec2Int cell) {
  ReplaceGridElementPosition(entity, GetGridLayer(entity.gridElementPosition()), cell);
}

int32_t GetGridLayer(const GridElementPositionComponent& position) { return position.position.z; }

engine::Vec2Int GetGridPosition(const GridElementPositionComponent& position) {
  return {position.position.x, position.position.y};
}

engine::Vec2Int GetGridElementSize(const GameEntity& entity) {
  return entity.hasGridElementSize() ? entity.gridElementSize().size : engine::Vec2Int{1, 1};
}

// Origin (2, 3) with size (2, 2) gives (2, 3), (3, 3), (2, 4), (3, 4). A zero or negative side
// gives an empty list.
std::vector<engine::Vec2Int> GetGridPositions(engine::Vec2Int origin, engine::Vec2Int size) {
  std::vector<engine::Vec2Int> cells;
  // Without the lower limit of 0, a negative product would turn into a huge size_t and the reserve
  // would fail.
  cells.reserve(static_cast<size_t>(std::max(0, size.x) * std::max(0, size.y)));
  for (int32_t j = 0; j < size.y; ++j)
    for (int32_t i = 0; i < size.x; ++i) cells.push_back({origin.x + i, origin.y + j});
  return cells;
}

engine::Vec2Int ClampGridPosition(engine::Vec2Int origin, engine::Vec2Int size, engine::Vec2Int gridSize) {
  // The overflow is measured from the requested origin, before the first
  // correction.
  auto clamp = [](int32_t at, int32_t extent, int32_t limit) {
    // At 8 with extent 3 and limit 10, the last cell is 10 and the last allowed 9, so the overflow
    // is 1 and the result 7. At 0 with extent 5 and limit 3, the overflow is 2 and the result -2.
    const int32_t overflow = (at + extent - 1) - (limit - 1);
    return (at < 0 ? 0 : at) - (overflow > 0 ? overflow : 0);
  };
  return {clamp(origin.x, size.x, gridSize.x), clamp(origin.y, size.y, gridSize.y)};
}

bool IsInBounds(engine::Vec2Int gridSize, engine::Vec2Int cell) {
  return cell.x >= 0 && cell.x < gridSize.x && cell.y >= 0 && cell.y < gridSize.y;
}

// Diagonal cells count as neighbours; a cell is not its own neighbour, as (0, 0) is not among the
// offsets.
bool IsNeighbour(engine::Vec2Int a, engine::Vec2Int b) {
  return std::any_of(Neighbours.begin(), Neighbours.end(),
                     [&](engine::Vec2Int o) { return a.x + o.x == b.x && a.y + o.y == b.y; });
}

std::vector<engine::Vec2Int> GetAdjacentPositions(engine::Vec2Int gridSize, engine::Vec2Int cell, bool diagonal) {
  std::vector<engine::Vec2Int> cells;
  for (int32_t x = cell.x - 1; x <= cell.x + 1; ++x) {
    for (int32_t y = cell.y - 1; y <= cell.y + 1; ++y) {
      const engine::Vec2Int c{x, y};
      if (c == cell || !IsInBounds(gridSize, c)) continue;
      // A side neighbour is one step away in x and y together, a diagonal one two, so the sum
      // tells them apart.
      if (!diagonal && std::abs(x - cell.x) + std::abs(y - cell.y) != 1) continue;
      cells.push_back(c);
    }
  }
  return cells;
}

// An empty list of cells passes. Bounds are not tested: a cell beyond the edge is turned down when
// no ground entity is found there.
bool IsAllGridCellsEmpty(GameContext& context, const std::vector<engine::Vec2Int>& cells, const CellSet* occupied,
                         const CellSet* empty, int32_t gridId) {
  for (engine::Vec2Int cell : cells) {
    if (ContextsExtensions::GetEntityAtGridCell(context, gridId, 0, cell) == nullptr) return false;
    // Tested before `empty`, so a cell in both sets still counts as taken.
    if (occupied != nullptr && occupied->contains(cell)) return false;
    if (ContextsExtensions::GetEntityAtGridCell(context, gridId, 1, cell) != nullptr &&
        (empty == nullptr || !empty->contains(cell)))
      return false;
  }
  return true;
}

std::optional<engine::Vec2Int> GetClosestEmptyGridCell(GameContext& context, int32_t gridId, engine::Vec2Int origin,
                                                       engine::Vec2Int size, const CellSet* occupied,
                                                       const CellSet* empty) {
  GameEntity* grid = ContextsExtensions::GetEntityWithGrid(context, gridId);
  if (grid == nullptr) throw std::invalid_argument("No grid with id " + std::to_string(gridId));
  const engine::Vec2Int gridSize = grid->grid().size;
  const engine::Vec2Int start = ClampGridPosition(origin, size, gridSize);
  // Breadth first: rings of growing distance, ties in the order found.
  std::deque<engine::Vec2Int> queue{start};
  // Cells are marked when queued, not when visited, so none is queued twice and the search ends.
  CellSet seen{start};
  while (!queue.empty()) {
    const engine::Vec2Int cell = queue.front();
    queue.pop_front();
    if (IsAllGridCellsEmpty(context, GetGridPositions(cell, size), occupied, empty, gridId)) return cell;
    // The walk goes on through cells that do not fit, so obstacles do not stop it. A diagonal step
    // counts as one: from (5, 5) the first ring starts at (4, 4) and ends at (6, 6).
    for (engine::Vec2Int next : GetAdjacentPositions(gridSize, cell, true))
      if (seen.insert(next).second) queue.push_back(next);
  }
  return std::nullopt;
}

}  // namespace GridElementExtensions
