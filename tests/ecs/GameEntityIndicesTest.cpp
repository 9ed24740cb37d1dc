/*
 * Exercises the entity indices a GameContext carries: lookups by a field value, by a composed key,
 * by each entry of a list, and by the grid cells an element covers. The lookup tests build
 * entities, change or destroy them, then ask the ContextsExtensions functions what they find. No
 * test updates an index by hand, so adding, replacing or removing a component has to be enough to
 * keep the answers current. A change that would give two entities the same unique key or cell is
 * expected to throw FrameworkException.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "ecs/Contexts.h"
#include "ecs/indices/GameEntityIndices.h"
#include "ecs/indices/GridElementEntityIndex.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/grid/grid.ecs.h"
#include "generated/game/map/chapters/chapters.ecs.h"
#include "platform/entities/FrameworkException.h"

namespace {

// GoogleTest constructs a new fixture for each test, so entities and index entries do not carry
// over. That is why several tests can start from cell (0, 0) of grid 1.
class GameEntityIndices : public ::testing::Test {
 protected:
  Contexts contexts;
  // Refers into contexts, so it must stay declared after it: members are initialised in
  // declaration order.
  GameContext& game = contexts.game();

  // The definition, which carries the grid, is added last, so size and position are in place by
  // the time the element belongs to a grid. The third number of position is the layer: {3, 3, 1}
  // is later found at (3, 3) on layer 1. When a cell is taken, the exception leaves through this
  // helper and no pointer is returned.
  GameEntity* Element(int32_t grid, Vec3Int position, engine::Vec2Int size) {
    GameEntity* e = game.CreateEntity();
    e->AddGridElementSize(size);
    e->AddGridElementPosition(position);
    e->AddGridElementDefinition(grid);
    return e;
  }
};

// The list is kept by hand: a missing index fails with its name in the message, but an index that
// is not listed here goes unnoticed.
TEST_F(GameEntityIndices, EveryGameIndexIsRegistered) {
  const char* names[] = {"ChapterSceneElement",
                         "ChapterSceneElementEntityIndex",
                         "ChapterTaskRequirementsEntityIndex",
                         "CollectEventPiece",
                         "CollectibleProduct",
                         "ConfigId",
                         "DarkestDungeonDoor",
                         "GeneratedByItem",
                         "Grid",
                         "GridElementDefinition",
                         "GridElementEntityIndex",
                         "LevelAction",
                         "MapArea",
                         "PlinkoSink",
                         "PremiumLandSpawner",
                         "ProjectileOwner",
                         "RoadBoardTile",
                         "Scene",
                         "UniqueId"};
  for (const char* name : names) EXPECT_TRUE(game.HasEntityIndex(name)) << name;
}

TEST_F(GameEntityIndices, FieldIndicesFindTheirEntities) {
  GameEntity* door = game.CreateEntity();
  door->AddDarkestDungeonDoor(2, 5);
  GameEntity* piece = game.CreateEntity();
  piece->AddCollectEventPiece("dv_collect_event");
  GameEntity* owned = game.CreateEntity();
  owned->AddProjectileOwner("hero", 0, {});
  EXPECT_EQ(ContextsExtensions::GetEntityWithDarkestDungeonDoor(game, 2), door);
  EXPECT_EQ(ContextsExtensions::GetEntityWithDarkestDungeonDoor(game, 1), nullptr);
  EXPECT_TRUE(ContextsExtensions::GetEntitiesWithCollectEventPiece(game, "dv_collect_event").Contains(piece));
  EXPECT_TRUE(ContextsExtensions::GetEntitiesWithProjectileOwner(game, "hero").Contains(owned));
  // The second value differs from the first door's (0 against 5) and the add is still refused, so
  // the first value, 2, is the unique key by itself.
  EXPECT_THROW(game.CreateEntity()->AddDarkestDungeonDoor(2, 0), entities::FrameworkException);
}

// The key is 21240983 + 29791 * grid + 961 * x + 31 * y + layer. Layer is the second argument but
// has the smallest weight: (1, 2, 3, 4) gives 21240983 + 29791 + 2883 + 124 + 2 = 21273783.
TEST_F(GameEntityIndices, CellKeysFollowTheFormulaAndWrapIn32Bits) {
  struct Case {
    int32_t grid, layer, x, y;
    int32_t key;
  };
  // The INT32_MAX row is computed in unsigned arithmetic because signed overflow is undefined in
  // C++; its key wraps to -2126272456. The row of -1s shows that negative coordinates simply
  // subtract their weights.
  const Case cases[] = {
      {0, 0, 0, 0, 21240983},
      {1, 2, 3, 4, 21240983 + 29791 + 961 * 3 + 31 * 4 + 2},
      {0, 0, 0, 31, 21240983 + 961},  // the same key as (1, 0): the formula's own aliasing
      {INT32_MAX, 0, 0, 0, static_cast<int32_t>(21240983u + 29791u * static_cast<uint32_t>(INT32_MAX))},
      {-1, -1, -1, -1, 21240983 - 29791 - 961 - 31 - 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GridElementEntityIndex::CellKey(c.grid, c.layer, c.x, c.y), c.key) << c.grid << " " << c.x;
  }
}

TEST_F(GameEntityIndices, AGridElementCoversItsCellsUntilDestroyed) {
  GameEntity* element = Element(7, {4, 5, 0}, {2, 3});
  int found = 0;
  // The scan goes two cells past the 2 x 3 element on each side, so a footprint that is too large
  // or shifted is caught as well as one that is too small.
  for (int x = 2; x < 8; ++x) {
    for (int y = 3; y < 10; ++y) {
      const bool inside = x >= 4 && x <= 5 && y >= 5 && y <= 7;
      GameEntity* at = ContextsExtensions::GetEntityAtGridCell(game, 7, 0, {x, y});
      EXPECT_EQ(at, inside ? element : nullptr) << x << "," << y;
      found += at != nullptr;
    }
  }
  EXPECT_EQ(found, 6);
  EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(game, 7, 1, {4, 5}), nullptr);  // another layer
  EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(game, 8, 0, {4, 5}), nullptr);  // another grid

  GameEntity* single = Element(7, {0, 0, 0}, {1, 1});
  single->RemoveGridElementSize();  // 1 x 1 without a size
  EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(game, 7, 0, {0, 0}), single);

  // Setting the flag is enough to free all six cells; Destroy is not called here.
  element->isDestroyed(true);
  for (int x = 4; x <= 5; ++x) {
    for (int y = 5; y <= 7; ++y) EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(game, 7, 0, {x, y}), nullptr);
  }
}

TEST_F(GameEntityIndices, AGridElementMovesWithItsPositionAndSize) {
  GameEntity* element = Element(1, {0, 0, 0}, {1, 1});
  element->ReplaceGridElementPosition({3, 3, 1});
  EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(game, 1, 0, {0, 0}), nullptr);
  EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(game, 1, 1, {3, 3}), element);

  // From (3, 3) a 2 x 2 size reaches (4, 4), and shrinking has to give that cell back.
  element->ReplaceGridElementSize({2, 2});
  EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(game, 1, 1, {4, 4}), element);
  element->ReplaceGridElementSize({1, 1});
  EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(game, 1, 1, {4, 4}), nullptr);
  // Now (3, 3) and (4, 3) are covered. The move to (6, 6) must release both cells and claim (6, 6)
  // and (7, 6), so a wide element checks more than its origin cell.
  element->ReplaceGridElementSize({2, 1});
  element->ReplaceGridElementPosition({6, 6, 1});
  EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(game, 1, 1, {4, 3}), nullptr);
  EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(game, 1, 1, {7, 6}), element);

  element->Destroy();
  GameEntity* reused = game.CreateEntity();
  // The lookups below depend on this: the context hands out the same object again, so an entry
  // left over from the old element would now return the new, empty entity.
  ASSERT_EQ(reused, element);
  EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(game, 1, 1, {6, 6}), nullptr);
  EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(game, 1, 1, {7, 6}), nullptr);
}

// The first element holds (0, 0) to (1, 1). Each refused change must leave both the component
// value and the index as they were, which is why the old size, the old position and the cells are
// all checked after the throws.
TEST_F(GameEntityIndices, TwoElementsCannotShareACellAndARefusedChangeChangesNothing) {
  GameEntity* first = Element(1, {0, 0, 0}, {2, 2});
  EXPECT_THROW(Element(1, {1, 1, 0}, {1, 1}), entities::FrameworkException);
  GameEntity* second = Element(1, {-1, 0, 0}, {1, 1});
  EXPECT_THROW(second->ReplaceGridElementSize({2, 1}), entities::FrameworkException);  // would reach (0, 0)
  EXPECT_EQ(second->gridElementSize().size, (engine::Vec2Int{1, 1}));
  EXPECT_NO_THROW(second->ReplaceGridElementSize({1, 2}));
  // At (1, 0) with size 1 x 2 it would cover (1, 0) and (1, 1), both held by the first element.
  EXPECT_THROW(second->ReplaceGridElementPosition({1, 0, 0}), entities::FrameworkException);
  EXPECT_EQ(second->gridElementPosition().position, (Vec3Int{-1, 0, 0}));
  EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(game, 1, 0, {0, 0}), first);
  EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(game, 1, 0, {1, 1}), first);
  EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(game, 1, 0, {-1, 1}), second);
}

TEST_F(GameEntityIndices, ChapterSceneElementsByScene_ElementKey) {
  GameEntity* a = game.CreateEntity();
  a->AddChapterSceneElement("chapter_1", "fountain", 0);
  GameEntity* b = game.CreateEntity();
  b->AddChapterSceneElement("chapter_1", "bridge", 1);
  GameEntity* c = game.CreateEntity();
  c->AddChapterSceneElement("chapter_1_fountain", "x", 0);
  EXPECT_EQ(ContextsExtensions::GetEntityWithChapterSceneElement(game, "chapter_1", "fountain"), a);
  EXPECT_EQ(ContextsExtensions::GetEntityWithChapterSceneElement(game, "chapter_1", "bridge"), b);
  EXPECT_EQ(ContextsExtensions::GetEntityWithChapterSceneElement(game, "chapter_1", "gate"), nullptr);
  using ByKey = entities::PrimaryEntityIndex<GameEntity, std::string>;
  // The index stores scene, underscore and element as one string. The third entity's scene name
  // equals this key, but its own key is "chapter_1_fountain_x", so the two do not clash.
  EXPECT_EQ(game.GetEntityIndex<ByKey>(Contexts::ChapterSceneElementEntityIndex).GetEntity("chapter_1_fountain"), a);
  const auto& scene = ContextsExtensions::GetEntitiesWithChapterSceneElement(game, "chapter_1");
  EXPECT_EQ(scene.size(), 2u);
  EXPECT_TRUE(scene.Contains(a) && scene.Contains(b));
  // "chapter_1" + "_" + "fountain" is taken already.
  EXPECT_THROW(game.CreateEntity()->AddChapterSceneElement("chapter", "1_fountain", 0), entities::FrameworkException);
}

TEST_F(GameEntityIndices, ATaskIsFoundUnderEachTaskItRequires) {
  GameEntity* task = game.CreateEntity();
  task->AddChapterTask("Fix the bridge", "star", 3, {"task_a", "task_b"}, {}, {}, nullptr);
  GameEntity* free = game.CreateEntity();
  free->AddChapterTask("First", "star", 1, {}, {}, {}, nullptr);
  // Held as references on purpose: a copy would not show the change made by the replace below.
  const auto& needA = ContextsExtensions::GetEntitiesWithChapterTaskRequirement(game, "task_a");
  const auto& needB = ContextsExtensions::GetEntitiesWithChapterTaskRequirement(game, "task_b");
  EXPECT_TRUE(needA.Contains(task));
  EXPECT_TRUE(needB.Contains(task));
  EXPECT_EQ(needA.size(), 1u);
  // Replacing the list has to drop the task from "task_a" and keep it under "task_b", so the index
  // must work from the old list as well as the new one.
  task->ReplaceChapterTask("Fix the bridge", "star", 3, {"task_b"}, {}, {}, nullptr);
  EXPECT_FALSE(needA.Contains(task));  // the same live set
  EXPECT_TRUE(needB.Contains(task));
}

}  // namespace
