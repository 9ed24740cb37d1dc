/*
 * Checks the view of a plant on the board: a tile whose container holds the picture of the plant's
 * kind, taken from a pool and given back on hiding. The Plant helper fills in the entity's
 * components first and then asks the view service for the view, which reads them as it attaches.
 * The tests follow the tile through showing, hit queries and growth by merges. Entities live in
 * the shared contexts, so each test ends by resetting those.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/input/InputExtensions.h"
#include "core/views/ViewServiceWithPool.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "game/island/plants/BoardTileBaseView.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameEventSystems.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneFormat.h"
#include "platform/physics/Collider2D.h"
#include "support/EngineFixture.h"
#include "tests/game/island/IslandFixture.h"

namespace {

// The shipped plant templates through the view service.
class PlantTiles : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    format = island_test::InstallTemplates(engine());
    // The second kind has no prefab path on purpose, so there is no picture to put in its tile.
    ConfigManager::LoadJsonData(R"({"pa_raspberry": {"Prefab": {"path": "Prefabs/Plants/Raspberry"}},
                                    "pa_none": {}})");
  }
  void TearDown() override {
    // The contexts outlive the test, so its plants are cleared here, while the engine holding
    // their objects is still up.
    contexts.Reset();
    EngineTest::TearDown();
  }
  GameEntity* Plant(const char* id, int merged = -1) {
    GameEntity* plant = contexts.game().CreateEntity();
    plant->AddConfigId(id);
    // The default of -1 leaves the component off, which is a different case from zero merges.
    if (merged >= 0) plant->AddMergedPlant(merged);
    plant->AddPosition({1, 2, 0});
    // This is the tile shared by the kinds. The picture inside it comes from the path in the
    // kind's config.
    plant->AddPrefab("Prefabs/Board/PlantBase");
    views.AddView(*plant, contexts.game());
    return plant;
  }
  // Gives null when the plant has no view or its view is of another type, so callers check before
  // use.
  BoardTileBaseView* TileOf(GameEntity* plant) {
    return plant->hasView() ? dynamic_cast<BoardTileBaseView*>(plant->view().controller.get()) : nullptr;
  }

  std::shared_ptr<engine::SceneFormat> format;
  Contexts& contexts = Contexts::sharedInstance();
  // Declared before the view service, which keeps a pointer to it and so has to be destroyed
  // first.
  SceneObjectPool pool;
  ViewServiceWithPool views{&pool};
};

TEST_F(PlantTiles, ATileShowsItsKindsTemplateAndGivesItBackWhenHidden) {
  GameEntity* plant = Plant("pa_raspberry");
  BoardTileBaseView* tile = TileOf(plant);
  ASSERT_NE(tile, nullptr);
  EXPECT_NE(tile->gameObject()->GetComponent<physics::CircleCollider2D>(), nullptr);
  engine::GameObject* kind = tile->kindView();
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->name(), "Raspberry");
  // The chain is tile, container, kind. Scaling the container therefore enlarges the picture and
  // leaves the tile alone.
  EXPECT_EQ(kind->parent(), tile->container.get());
  EXPECT_EQ(tile->container->parent(), tile->gameObject());
  EXPECT_TRUE(kind->activeInHierarchy());
  EXPECT_NE(kind->GetComponent<physics::CircleCollider2D>(), nullptr);
  EXPECT_EQ(tile->gameObject()->position(), (engine::Vec3{1, 2, 0}));

  // Hiding undoes the whole link: the kind's object becomes idle in the pool and the entity loses
  // its view.
  tile->Hide();
  EXPECT_EQ(tile->kindView(), nullptr);
  EXPECT_FALSE(plant->hasView());
  EXPECT_GE(SceneObjectPool::Instance().IdleCount("Prefabs/Plants/Raspberry"), 1u);
  // The next plant of the kind reuses it.
  EXPECT_EQ(TileOf(Plant("pa_raspberry"))->kindView(), kind);
}

TEST_F(PlantTiles, AKindWithoutATemplateShowsTheTileAlone) {
  BoardTileBaseView* tile = TileOf(Plant("pa_none"));
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->kindView(), nullptr);
}

TEST_F(PlantTiles, APlantUnderAPointIsOneHitThoughItsTileAndKindBothAnswer) {
  GameEntity* plant = Plant("pa_raspberry");
  const auto any = [](const GameEntity&) { return true; };
  // The raw query finds two colliders, the tile's and the kind's, so it is GetObjects that has to
  // merge them into one plant.
  EXPECT_EQ(InputExtensions::detail::Query({1, 2}, 0.01f), 2);
  std::vector<GameEntity*> hits;
  InputExtensions::GetObjects<GameEntity>({1, 2}, any, 0.01f, hits);
  EXPECT_EQ(hits, std::vector<GameEntity*>{plant});
  // A second plant beside it: each once, in query order, after what the list held.
  GameEntity* other = Plant("pa_raspberry");
  other->ReplacePosition({1.2f, 2, 0});
  // The object is moved by hand as well, since no system runs here to carry the new position over
  // to it.
  TileOf(other)->gameObject()->SetPosition({1.2f, 2, 0});
  InputExtensions::GetObjects<GameEntity>({1.1f, 2}, any, 0.01f, hits);
  // The list is added to and not cleared. Duplicates are dropped only within one call, so the
  // plant from the first call stands beside its second hit.
  EXPECT_EQ(hits, (std::vector<GameEntity*>{plant, plant, other}));
  EXPECT_EQ(InputExtensions::GetObject<GameEntity>({1, 2}, any, 0.01f), plant);
}

// The scale is 1 + 0.2 for each merge, counted up to five: 3 merges give 1.6, and 7 give 2.0, the
// same as 5.
TEST_F(PlantTiles, MergedPlantsGrowTheContainerUpToFiveMerges) {
  struct Case {
    int merged;
    float scale;
  };
  // -1: no merged plants at all.
  for (const Case& c :
       {Case{-1, 1.0f}, Case{0, 1.0f}, Case{1, 1.2f}, Case{3, 1.6f}, Case{5, 2.0f}, Case{7, 2.0f}, Case{9, 2.0f}}) {
    SCOPED_TRACE(c.merged);
    BoardTileBaseView* tile = TileOf(Plant("pa_raspberry", c.merged));
    ASSERT_NE(tile, nullptr);
    // The shipped tile grows its container; the kind's own scale is its
    // picture's to animate.
    ASSERT_NE(tile->kindView(), nullptr);
    ASSERT_TRUE(tile->container);
    const engine::Vec3 scale = tile->container->localScale();
    EXPECT_FLOAT_EQ(scale.x, c.scale);
    EXPECT_FLOAT_EQ(scale.y, c.scale);
    EXPECT_FLOAT_EQ(scale.z, 1.0f);
    // The tile itself, and so its collider, keeps its size.
    EXPECT_EQ(tile->gameObject()->localScale(), (engine::Vec3{1, 1, 1}));
  }
}

TEST_F(PlantTiles, AMergeWhileShownRescalesAndAHiddenTileNoLongerListens) {
  Feature events;
  events.Add(std::make_unique<GameEventSystems>(contexts));
  events.Initialize();
  GameEntity* plant = Plant("pa_raspberry");
  BoardTileBaseView* tile = TileOf(plant);
  ASSERT_NE(tile, nullptr);
  // Taken while the tile is shown, because the scale is read again after hiding.
  engine::GameObject* container = tile->container.get();
  plant->AddMergedPlant(1);
  // A changed component reaches the tile only when the event systems run, so each change is
  // followed by an Execute.
  events.Execute();
  EXPECT_FLOAT_EQ(container->localScale().x, 1.2f);
  plant->ReplaceMergedPlant(3);
  events.Execute();
  EXPECT_FLOAT_EQ(container->localScale().x, 1.6f);

  tile->Hide();
  EXPECT_FALSE(plant->hasMergedPlantListener());
  plant->ReplaceMergedPlant(5);
  events.Execute();
  // Five merges would give 2.0. Staying at 1.6 shows that the hidden tile was not told.
  EXPECT_FLOAT_EQ(container->localScale().x, 1.6f);
  events.TearDown();
  // The systems watch the shared contexts, so they are switched off before the fixture resets
  // those.
  events.DeactivateReactiveSystems();
}

}  // namespace
