/*
 * Pins down the arithmetic between grid cells and world positions for rectangular and hexagonal
 * boards. The hexagon helper is checked first, through rounding, rotation and distance. Both views
 * are then checked by converting a cell to a world position and back, which must give the same
 * cell. The hexagonal view's tests run in the engine fixture, whose log they read. The last tests
 * cover neighbour lists, clamping and bounds on integer cells.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/utils/grid/GridUtils.h"
#include "framework/utils/grid/HexagonalGridHelper.h"
#include "framework/utils/grid/HexagonalGridView.h"
#include "framework/utils/grid/TopDownGridView.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vec2;
using engine::Vec2Int;
using engine::Vec3;

// Allows 1e-5 per axis for float rounding. `what` names the failing check, since a failure is
// reported at these lines and not at the caller's.
void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
}

}  // namespace

TEST(HexagonalGridHelper, RoundingPicksTheNearestHexagon) {
  // A tie between two hexagons: the halves must go to 0, as rounding them away from zero would
  // give the equally near (1, -1, 0).
  EXPECT_EQ(HexagonalGridHelper::CubeRound({0.5f, -0.5f, 0}), (Vec3{0, 0, 0}));
  struct Case {
    Vec2 axial, rounded;
  };
  // Rounding each axis alone is not enough: (0.4, 0.3) is (0.4, -0.7, 0.3) in cube form and rounds
  // to (0, -1, 0), which no longer sums to 0. Recomputing x, the axis with the largest error, from
  // the other two gives the expected 1.
  const Case cases[] = {
      {{0.2f, 0.1f}, {0, 0}},   {{0.5f, 0}, {0, 0}},       {{0.4f, 0.3f}, {1, 0}},
      {{1.5f, -0.5f}, {2, -1}}, {{-0.4f, -0.3f}, {-1, 0}}, {{3, -2}, {3, -2}},
  };
  for (const auto& c : cases) {
    const Vec2 r = HexagonalGridHelper::HexRound(c.axial);
    EXPECT_EQ(r.x, c.rounded.x) << c.axial.x << "," << c.axial.y;
    EXPECT_EQ(r.y, c.rounded.y) << c.axial.x << "," << c.axial.y;
  }
}

TEST(HexagonalGridHelper, Rotate60TurnsThroughAllSixNeighbours) {
  Vec2 p{1, 0};
  std::vector<Vec2> seen;
  for (int i = 0; i < 6; ++i) {
    p = HexagonalGridHelper::Rotate60Axial(p, {0, 0});
    seen.push_back(p);
  }
  const std::vector<Vec2> expected = {{1, -1}, {0, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 0}};
  EXPECT_EQ(seen, expected);
  // The offset (1, 0) from the centre turns into (1, -1), which is added back to (2, 2).
  EXPECT_EQ(HexagonalGridHelper::Rotate60Axial({3, 2}, {2, 2}), (Vec2{3, 1}));
}

TEST(HexagonalGridHelper, DistancesNeighboursAndConversions) {
  EXPECT_EQ(HexagonalGridHelper::AxialToCube({2, -3}), (Vec3{2, 1, -3}));
  EXPECT_EQ(HexagonalGridHelper::CubeToAxial({2, 1, -3}), (Vec2{2, -3}));
  EXPECT_FLOAT_EQ(HexagonalGridHelper::AxialDistance({0, 0}, {2, -1}), 2);
  EXPECT_FLOAT_EQ(HexagonalGridHelper::AxialDistance({0, 0}, {2, 1}), 3);
  EXPECT_FLOAT_EQ(HexagonalGridHelper::CubeDistance({0, 0, 0}, {2, 1, -3}), 3);
  for (const auto& n : HexagonalGridHelper::AxialNeighbours)
    EXPECT_TRUE(HexagonalGridHelper::IsAxialNeighbour({4, 4}, {4 + n.x, 4 + n.y}));
  EXPECT_FALSE(HexagonalGridHelper::IsAxialNeighbour({4, 4}, {4, 4}));
  // (1, 1) is not a neighbour step: in cube form it is (1, -2, 1), two cells away.
  EXPECT_FALSE(HexagonalGridHelper::IsAxialNeighbour({4, 4}, {5, 5}));
}

TEST(TopDownGridView, CellCentresOnABoardCentredOnTheOrigin) {
  TopDownGridView view({0, 0}, {4, 4}, {1, 1}, {0, 0});
  // The board runs from -2 to 2, so the first cell's centre is half a tile in, at -1.5.
  ExpectNear(view.GetWorldPosition({0, 0}, {1, 1}), {-1.5f, -1.5f}, "first cell");
  EXPECT_EQ(view.GetGridPosition({-1.5f, -1.5f}, {1, 1}), (Vec2Int{0, 0}));
  ExpectNear(view.GetBoardSize(), {4, 4}, "board");
  // A 2 x 2 object's centre is between its four cells.
  ExpectNear(view.GetWorldPosition({1, 1}, {2, 2}), {0, 0}, "2x2 object");

  TopDownGridView shifted({0, 2}, {4, 4}, {1, 1}, {0, 0});
  ExpectNear(shifted.GetWorldPosition({0, 0}, {1, 1}), {-1.5f, -3.5f}, "origin y is subtracted");
  EXPECT_EQ(shifted.GetGridPosition({-1.5f, -3.5f}, {1, 1}), (Vec2Int{0, 0}));
}

TEST(TopDownGridView, GridPositionInvertsWorldPositionWithSpacing) {
  TopDownGridView view({3, -1}, {5, 4}, {2, 1.5f}, {0.25f, 0.5f});
  // Each cell takes a tile plus a gap, with no gap after the last one: 5 * 2.25 - 0.25 = 11 wide
  // and 4 * 2 - 0.5 = 7.5 high.
  ExpectNear(view.GetBoardSize(), {5 * 2.25f - 0.25f, 4 * 2.0f - 0.5f}, "board");
  for (Vec2 size : {Vec2{1, 1}, Vec2{2, 1}, Vec2{2, 3}})
    for (int x = 0; x + static_cast<int>(size.x) <= 5; ++x)
      for (int y = 0; y + static_cast<int>(size.y) <= 4; ++y) {
        // The world position is the centre of the whole object, so the way back needs the same
        // size to find the object's first cell again.
        const Vec2 world = view.GetWorldPosition({static_cast<float>(x), static_cast<float>(y)}, size);
        EXPECT_EQ(view.GetGridPosition(world, size), (Vec2Int{x, y})) << x << "," << y;
      }
  EXPECT_EQ(view.GetTileSize(), (Vec2{2, 1.5f}));
  EXPECT_EQ(view.GetGridOrigin(), (Vec2{3, -1}));
  EXPECT_EQ(view.GetGridSize(), (Vec2Int{5, 4}));
}

class HexagonalGridViewTest : public testing_support::EngineTest {};

TEST_F(HexagonalGridViewTest, OneCellObjectsRoundTripThroughWorldPositions) {
  HexagonalGridView view({1, -2}, {6, 6}, 0.75f, {0.1f, 0.1f});
  for (int q = -3; q <= 3; ++q)
    for (int r = -3; r <= 3; ++r) {
      const Vec2 world = view.GetWorldPosition({static_cast<float>(q), static_cast<float>(r)}, {1, 1});
      EXPECT_EQ(view.GetGridPosition(world, {1, 1}), (Vec2Int{q, r})) << q << "," << r;
    }
  // The origin is added on both axes here, while TopDownGridView subtracts its y. The 0.1 spacing
  // does not enter: x is 1 + 1.125 = 2.125.
  ExpectNear(view.GetWorldPosition({1, 0}, {1, 1}), {1 + 0.75f * 1.5f, -2 + 0.75f * 0.8660254f}, "cell (1, 0)");
  EXPECT_EQ(view.GetBoardSize(), (Vec2{6, 6}));
  EXPECT_EQ(view.GetTileSize(), (Vec2{1, 1}));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(HexagonalGridViewTest, LargerObjectsLogAnErrorAndConvertAsOneCell) {
  HexagonalGridView view({0, 0}, {6, 6}, 1, {0, 0});
  const Vec2 world = view.GetWorldPosition({2, 1}, {1, 1});
  EXPECT_EQ(view.GetGridPosition(world, {2, 1}), (Vec2Int{2, 1}));
  // The single line belongs to the (2, 1) call, as one-cell conversions log nothing. The assert
  // also guards the [0] below.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].severity, engine::LogSeverity::Error);
  EXPECT_TRUE(log.Contains("Different objects sizes are not implemented in hexagonal grid view!"));
}

TEST(GridUtils, AdjacentPositionsInOrderInsideTheGrid) {
  // Results run by x, then by y, and cells outside the grid are left out, so this corner keeps two
  // straight neighbours and one diagonal.
  EXPECT_EQ(GridUtils::GetAdjacentPositions({3, 3}, {0, 0}, false), (std::vector<Vec2Int>{{0, 1}, {1, 0}}));
  EXPECT_EQ(GridUtils::GetAdjacentPositions({3, 3}, {0, 0}, true), (std::vector<Vec2Int>{{0, 1}, {1, 0}, {1, 1}}));
  EXPECT_EQ(GridUtils::GetAdjacentPositions({3, 3}, {1, 1}, false),
            (std::vector<Vec2Int>{{0, 1}, {1, 0}, {1, 2}, {2, 1}}));
  EXPECT_EQ(GridUtils::GetAdjacentPositions({3, 3}, {1, 1}, true).size(), 8u);
}

TEST(GridUtils, ClampKeepsObjectsInsideTheGrid) {
  struct Case {
    Vec2Int position, size, grid, expected;
  };
  // In the first row x 4 plus width 2 reaches 6, one past the grid's 5, so x moves back to 3,
  // while y -1 rises to 0.
  const Case cases[] = {
      {{4, -1}, {2, 2}, {5, 5}, {3, 0}},
      {{1, 1}, {2, 2}, {5, 5}, {1, 1}},
      {{-3, 7}, {1, 3}, {5, 5}, {0, 2}},
      // The far edge comes from the unclamped position.
      {{-2, 0}, {3, 1}, {2, 2}, {0, 0}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GridUtils::ClampGridPosition(c.position, c.size, c.grid), c.expected)
        << c.position.x << "," << c.position.y;
}

TEST(GridUtils, IsInBounds) {
  EXPECT_TRUE(GridUtils::IsInBounds({3, 2}, {2, 1}));
  // The upper bound is exclusive: x 3 is already outside a width of 3.
  EXPECT_FALSE(GridUtils::IsInBounds({3, 2}, {3, 1}));
  EXPECT_FALSE(GridUtils::IsInBounds({3, 2}, {0, -1}));
}
