/*
 * Exercises a layered grid that stores pointers to objects and reports changed cells to listeners.
 * Most tests place objects with TrySet, read them back with Get and compare the reports collected
 * in `events`. The fixture gives each test its own grid and list, and where ListenEverywhere is
 * called decides which changes are recorded, so a test that sets up content first calls it
 * afterwards. The closing tests need no fixture and cover construction limits and the order of
 * positions.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/utils/grid/ObjectGrid.h"

namespace {

using engine::Vec2Int;

// Cells are compared by address, so the name only tells instances apart for the reader.
struct Plant {
  std::string name;
};

// One listener call; the defaulted comparison lets whole event lists be checked for content and
// order at once.
struct Event {
  std::string source;
  int32_t layer;
  Vec2Int position;
  bool operator==(const Event&) const = default;
};

// A grid that records every cell and any-cell report in one list.
class ObjectGridTest : public ::testing::Test {
 protected:
  // Two layers of 3 x 3 cells: layers 0 and 1 and coordinates 0 to 2 are valid.
  ObjectGrid<Plant> grid{2, {3, 3}, nullptr};
  std::vector<Event> events;

  // Each changed cell on `layer` adds two events, one from its own listener and one from the
  // any-cell listener, which is not tied to a layer.
  void ListenEverywhere(int32_t layer) {
    for (int32_t x = 0; x < 3; ++x)
      for (int32_t y = 0; y < 3; ++y)
        grid.AddListener(layer, {x, y}, [this](int32_t l, Vec2Int p) { events.push_back({"cell", l, p}); });
    grid.AddAnyListener([this](int32_t l, Vec2Int p) { events.push_back({"any", l, p}); });
  }
};

}  // namespace

TEST_F(ObjectGridTest, TrySetOutsideTheGridChangesNothing) {
  ListenEverywhere(0);
  Plant wheat{"wheat"};
  // Width 2 from x 2 would also cover x 3, outside the grid, so even the free cell (2, 2) must
  // stay empty.
  EXPECT_FALSE(grid.TrySet(0, {2, 2}, {2, 1}, &wheat));
  EXPECT_EQ(grid.Get(0, {2, 2}), nullptr);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(grid.TrySet(2, {0, 0}, {1, 1}, &wheat));
  EXPECT_FALSE(grid.TrySet(-1, {0, 0}, {1, 1}, &wheat));
}

TEST_F(ObjectGridTest, TrySetFillsRowByRowReportingEachCellOnce) {
  ListenEverywhere(0);
  Plant wheat{"wheat"};
  ASSERT_TRUE(grid.TrySet(0, {1, 1}, {2, 2}, &wheat));
  // x runs fastest, and a cell's own listener is called before the any-cell one, before the fill
  // moves on to the next cell.
  const std::vector<Event> expected = {
      {"cell", 0, {1, 1}}, {"any", 0, {1, 1}}, {"cell", 0, {2, 1}}, {"any", 0, {2, 1}},
      {"cell", 0, {1, 2}}, {"any", 0, {1, 2}}, {"cell", 0, {2, 2}}, {"any", 0, {2, 2}},
  };
  EXPECT_EQ(events, expected);
  for (Vec2Int p : {Vec2Int{1, 1}, Vec2Int{2, 1}, Vec2Int{1, 2}, Vec2Int{2, 2}}) EXPECT_EQ(grid.Get(0, p), &wheat);
  EXPECT_EQ(grid.Get(0, {0, 0}), nullptr);
  EXPECT_EQ(grid.Get(1, {1, 1}), nullptr) << "layers are separate";
}

TEST_F(ObjectGridTest, CallbacksOfAnEarlierCellRunBeforeLaterCellsAreFilled) {
  Plant wheat{"wheat"};
  std::vector<bool> secondFilled;
  grid.AddListener(0, {0, 0}, [&](int32_t, Vec2Int) { secondFilled.push_back(grid.Get(0, {1, 0}) != nullptr); });
  ASSERT_TRUE(grid.TrySet(0, {0, 0}, {2, 1}, &wheat));
  // A listener can therefore see an object only partly placed: (1, 0) is still empty when (0, 0)
  // is reported.
  EXPECT_EQ(secondFilled, std::vector<bool>{false});
}

TEST_F(ObjectGridTest, TrySetOnAnOccupiedCellFailsWithoutPartialFill) {
  Plant wheat{"wheat"}, corn{"corn"};
  ASSERT_TRUE(grid.TrySet(0, {2, 2}, {1, 1}, &wheat));
  ListenEverywhere(0);
  // The occupied cell (2, 2) is the last of this rectangle, so the whole area has to be checked
  // before the first cell is written.
  EXPECT_FALSE(grid.TrySet(0, {1, 1}, {2, 2}, &corn));
  EXPECT_EQ(grid.Get(0, {1, 1}), nullptr);
  EXPECT_TRUE(events.empty());
}

TEST_F(ObjectGridTest, RemoveEmptiesEveryCoveredCellAndReturnsTheLastOnesContent) {
  Plant wheat{"wheat"}, corn{"corn"};
  ASSERT_TRUE(grid.TrySet(0, {0, 0}, {1, 1}, &wheat));
  ASSERT_TRUE(grid.TrySet(0, {1, 0}, {1, 1}, &corn));
  ListenEverywhere(0);
  EXPECT_EQ(grid.Remove(0, {0, 0}, {2, 1}), &corn);
  EXPECT_EQ(grid.Get(0, {0, 0}), nullptr);
  EXPECT_EQ(grid.Get(0, {1, 0}), nullptr);
  EXPECT_EQ(events.size(), 4u);

  // Empty cells are reported too, and an empty last cell gives nothing.
  events.clear();
  ASSERT_TRUE(grid.TrySet(0, {0, 1}, {1, 1}, &wheat));
  events.clear();
  // (0, 1) held wheat but (1, 1), the last cell, was empty, so null here does not mean that
  // nothing was removed.
  EXPECT_EQ(grid.Remove(0, {0, 1}, {2, 1}), nullptr);
  EXPECT_EQ(grid.Get(0, {0, 1}), nullptr);
  EXPECT_EQ(events.size(), 4u);
}

TEST_F(ObjectGridTest, RemoveWithInvalidAreasReturnsNothingAndChangesNothing) {
  Plant wheat{"wheat"};
  ASSERT_TRUE(grid.TrySet(0, {2, 2}, {1, 1}, &wheat));
  EXPECT_EQ(grid.Remove(0, {2, 2}, {2, 1}), nullptr);
  EXPECT_EQ(grid.Remove(5, {2, 2}, {1, 1}), nullptr);
  EXPECT_EQ(grid.Remove(0, {2, 2}, {0, 0}), nullptr);
  // Null is also what removing empty cells returns, so this read is what shows the plant was left
  // alone.
  EXPECT_EQ(grid.Get(0, {2, 2}), &wheat);
}

TEST_F(ObjectGridTest, IsEmptyChecksLayerBoundsAndOccupancy) {
  Plant wheat{"wheat"};
  ASSERT_TRUE(grid.TrySet(0, {1, 1}, {1, 1}, &wheat));
  struct Case {
    int32_t layer;
    Vec2Int position, size;
    bool empty;
  };
  // The layer is checked even for a zero size, so layer 2 gives false. On a valid layer a zero
  // size has no cells to test, so even (9, -9) gives true.
  const Case cases[] = {
      {-1, {0, 0}, {1, 1}, false}, {2, {0, 0}, {0, 0}, false},  {0, {9, -9}, {0, 0}, true},
      {1, {1, 1}, {1, 1}, true},   {0, {0, 0}, {1, 1}, true},   {0, {0, 0}, {2, 2}, false},
      {0, {2, 0}, {2, 1}, false},  {0, {-1, 0}, {1, 1}, false}, {0, {2, 2}, {1, 1}, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(grid.IsEmpty(c.layer, c.position, c.size), c.empty)
        << c.layer << " (" << c.position.x << "," << c.position.y << ") size (" << c.size.x << "," << c.size.y << ")";
}

TEST_F(ObjectGridTest, ZeroSizedRectangleSetsTrueAndChangesNothing) {
  ListenEverywhere(0);
  Plant wheat{"wheat"};
  // A width of 0 covers no cells, so true does not prove that the object was stored anywhere.
  EXPECT_TRUE(grid.TrySet(0, {1, 1}, {0, 3}, &wheat));
  EXPECT_EQ(grid.Get(0, {1, 1}), nullptr);
  EXPECT_TRUE(events.empty());
}

TEST_F(ObjectGridTest, ListenersAreRemovedByIdAndUnknownIdsAreIgnored) {
  std::vector<std::string> calls;
  const std::string first = grid.AddListener(0, {0, 0}, [&](int32_t, Vec2Int) { calls.push_back("first"); });
  grid.AddListener(0, {0, 0}, [&](int32_t, Vec2Int) { calls.push_back("second"); });
  grid.AddListener(0, {0, 0}, nullptr);  // an absent callback is skipped
  const std::string any = grid.AddAnyListener([&](int32_t, Vec2Int) { calls.push_back("any"); });
  EXPECT_EQ(first.size(), 36u);
  EXPECT_NE(first, any);

  // The two dispatches are independent: the first reaches just the cell's listeners, in the order
  // they were added, and the second just the any-cell ones. Neither needs a change of content.
  grid.DispatchCellChanged(0, {0, 0});
  grid.DispatchAnyCellChanged(0, {0, 0});
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "any"}));

  calls.clear();
  grid.RemoveListener(0, {0, 0}, first);
  grid.RemoveListener(0, {0, 0}, "unknown");
  grid.RemoveListener(0, {2, 2}, first);  // never had a listener
  grid.RemoveAnyListener(any);
  grid.RemoveAnyListener("unknown");
  grid.DispatchCellChanged(0, {0, 0});
  grid.DispatchCellChanged(0, {2, 2});
  grid.DispatchAnyCellChanged(0, {0, 0});
  EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
}

TEST_F(ObjectGridTest, ListenersNeedAValidCell) {
  EXPECT_THROW(grid.AddListener(2, {0, 0}, [](int32_t, Vec2Int) {}), std::out_of_range);
  // x 3 is one past the last column. Unlike TrySet, which returns false for a bad cell,
  // AddListener throws.
  EXPECT_THROW(grid.AddListener(0, {3, 0}, [](int32_t, Vec2Int) {}), std::out_of_range);
}

TEST_F(ObjectGridTest, ACallbackThatRemovesItselfDoesNotBreakTheDispatch) {
  int calls = 0;
  // Declared before the lambda, which captures it by reference and reads it only during a
  // dispatch, after AddListener has assigned it.
  std::string id;
  id = grid.AddListener(0, {0, 0}, [&](int32_t, Vec2Int) {
    ++calls;
    grid.RemoveListener(0, {0, 0}, id);
  });
  grid.DispatchCellChanged(0, {0, 0});
  grid.DispatchCellChanged(0, {0, 0});
  EXPECT_EQ(calls, 1);
}

TEST_F(ObjectGridTest, ACallbackErrorReachesTheCaller) {
  grid.AddAnyListener([](int32_t, Vec2Int) { throw std::runtime_error("listener failed"); });
  Plant wheat{"wheat"};
  // TrySet does not swallow the exception, so callers must expect whatever their listeners throw.
  EXPECT_THROW(grid.TrySet(0, {0, 0}, {1, 1}, &wheat), std::runtime_error);
}

TEST(ObjectGrid, NegativeSizesAreRejected) {
  EXPECT_THROW(ObjectGrid<int>(-1, {1, 1}, nullptr), std::invalid_argument);
  EXPECT_THROW(ObjectGrid<int>(1, {1, -1}, nullptr), std::invalid_argument);
  // Zero layers and a zero size are accepted, but then no layer 0 exists and every placement there
  // fails.
  ObjectGrid<int> empty(0, {0, 0}, nullptr);
  int v = 1;
  EXPECT_FALSE(empty.TrySet(0, {0, 0}, {1, 1}, &v));
}

TEST(ObjectGrid, GridPositionsRunRowByRow) {
  const auto positions = ObjectGrid<int>::GetGridPositions({5, 7}, {3, 2});
  const std::vector<Vec2Int> expected = {{5, 7}, {6, 7}, {7, 7}, {5, 8}, {6, 8}, {7, 8}};
  EXPECT_EQ(positions, expected);
  // A negative width gives an empty list instead of an exception. The function is static and takes
  // no grid size, so its positions are not limited to any grid.
  EXPECT_TRUE(ObjectGrid<int>::GetGridPositions({0, 0}, {-2, 3}).empty());
}
