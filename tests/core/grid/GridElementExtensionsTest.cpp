/*
 * Checks the grid helpers, first the pure cell arithmetic and then the queries that read grid
 * elements from a game context. The placement tests share a 3 by 3 grid with id 1 whose cells each
 * have a ground element on layer 0; objects are then put on layer 1 to occupy cells. Results are
 * compared as ordered lists, so the order of cells is part of what is fixed here.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/grid/GridElementExtensions.h"
#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/grid/grid.ecs.h"

namespace {

using Cells = std::vector<engine::Vec2Int>;
namespace G = GridElementExtensions;

TEST(GridElementExtensions, AnElementCoversItsCellsRowByRow) {
  EXPECT_EQ(G::GetGridPositions({1, 4}, {3, 2}), (Cells{{1, 4}, {2, 4}, {3, 4}, {1, 5}, {2, 5}, {3, 5}}));
  EXPECT_EQ(G::GetGridPositions({4, 5}, {2, 3}), (Cells{{4, 5}, {5, 5}, {4, 6}, {5, 6}, {4, 7}, {5, 7}}));
}

// The highest allowed origin is grid size minus element size: for y = 9 with height 2 in 10 rows
// that is 8. When the element is larger than the grid, this upper limit wins over zero, so width
// 12 in 10 columns gives 10 - 12 = -2.
TEST(GridElementExtensions, ClampingMovesTheOriginIntoTheGrid) {
  struct Case {
    engine::Vec2Int origin, size, grid, expected;
  };
  const Case cases[] = {
      {{-1, 9}, {2, 2}, {8, 10}, {0, 8}},
      {{8, -2}, {3, 1}, {10, 10}, {7, 0}},
      {{3, 3}, {1, 1}, {10, 10}, {3, 3}},
      {{0, 0}, {12, 1}, {10, 10}, {-2, 0}},  // larger than the grid
  };
  for (const Case& c : cases) EXPECT_EQ(G::ClampGridPosition(c.origin, c.size, c.grid), c.expected);
}

// The flag adds diagonal cells: a corner has 3 neighbours with it and 2 without, and an inner cell
// has 8. IsNeighbour counts diagonals too, but not a cell two steps away.
TEST(GridElementExtensions, AdjacentCellsStayInsideTheGrid) {
  EXPECT_EQ(G::GetAdjacentPositions({5, 5}, {0, 0}, true), (Cells{{0, 1}, {1, 0}, {1, 1}}));
  EXPECT_EQ(G::GetAdjacentPositions({5, 5}, {0, 0}, false), (Cells{{0, 1}, {1, 0}}));
  EXPECT_EQ(G::GetAdjacentPositions({5, 5}, {2, 2}, true).size(), 8u);
  EXPECT_TRUE(G::IsNeighbour({2, 2}, {3, 3}));
  EXPECT_FALSE(G::IsNeighbour({2, 2}, {4, 2}));
}

class GridPlacement : public ::testing::Test {
 protected:
  void SetUp() override {
    game().CreateEntity()->AddGrid(1, engine::Vec2Int{3, 3}, {});
    // Ground is needed under every cell, because a cell without it does not count as empty.
    for (int x = 0; x < 3; ++x)
      for (int y = 0; y < 3; ++y) G::AddGridElement(*game().CreateEntity(), 1, 0, {x, y}, {1, 1});
  }
  GameContext& game() { return contexts.game(); }
  Contexts contexts;
};

// The two optional sets override what the grid holds: a cell listed as empty is free despite the
// rock, and one listed as occupied is taken although nothing stands there.
TEST_F(GridPlacement, ACellWithAnObjectIsFreeOnlyWhenListedEmpty) {
  GameEntity* rock = game().CreateEntity();
  G::AddGridElement(*rock, 1, 1, {1, 1}, {1, 1});
  const G::CellSet empty{{1, 1}};
  const G::CellSet occupied{{0, 0}};
  EXPECT_FALSE(G::IsAllGridCellsEmpty(game(), {{1, 1}}, nullptr, nullptr, 1));
  EXPECT_TRUE(G::IsAllGridCellsEmpty(game(), {{1, 1}}, nullptr, &empty, 1));
  EXPECT_FALSE(G::IsAllGridCellsEmpty(game(), {{0, 0}}, &occupied, nullptr, 1));
  EXPECT_FALSE(G::IsAllGridCellsEmpty(game(), {{3, 0}}, nullptr, nullptr, 1));  // no ground
  // The flag alone frees the cell; the rock entity still exists at this point.
  rock->isDestroyed(true);
  EXPECT_TRUE(G::IsAllGridCellsEmpty(game(), {{1, 1}}, nullptr, nullptr, 1));
}

// The 2 by 2 block leaves (2, 0) and (0, 2) equally near to the origin, and (0, 2) is the one
// returned. The next two elements fill the rest, 4 + 3 + 2 = 9 cells, so there is no result. An
// unknown grid id throws rather than looking like a full grid.
TEST_F(GridPlacement, TheNearestFittingOriginIsFoundOrNoneInAFullGrid) {
  G::AddGridElement(*game().CreateEntity(), 1, 1, {0, 0}, {2, 2});
  EXPECT_EQ(G::GetClosestEmptyGridCell(game(), 1, {0, 0}, {1, 1}, nullptr, nullptr), (engine::Vec2Int{0, 2}));
  G::AddGridElement(*game().CreateEntity(), 1, 1, {2, 0}, {1, 3});
  G::AddGridElement(*game().CreateEntity(), 1, 1, {0, 2}, {2, 1});
  EXPECT_EQ(G::GetClosestEmptyGridCell(game(), 1, {1, 1}, {1, 1}, nullptr, nullptr), std::nullopt);
  EXPECT_THROW(G::GetClosestEmptyGridCell(game(), 9, {0, 0}, {1, 1}, nullptr, nullptr), std::invalid_argument);
}

TEST_F(GridPlacement, ReplacingThePositionKeepsTheLayer) {
  GameEntity* tree = game().CreateEntity();
  G::AddGridElement(*tree, 1, 1, {0, 0}, {1, 1});
  G::ReplaceGridElementPosition(*tree, {2, 1});
  EXPECT_EQ(tree->gridElementPosition().position, (Vec3Int{2, 1, 1}));
  // An entity that was given no grid element counts as a single cell.
  EXPECT_EQ(G::GetGridElementSize(*game().CreateEntity()), (engine::Vec2Int{1, 1}));
}

}  // namespace
