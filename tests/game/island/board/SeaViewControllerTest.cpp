/*
 * Checks the scenery around the land that follows the board and camera: the sea border with its
 * floats, the circling sharks, the torch, and the rectangles of the test view. The fixture builds
 * a SeaViewController but leaves registering to the tests, because registration reads the world
 * and the unlocks as they are then. Later changes arrive when events.Execute() runs, while sharks
 * move in Update(). The last test loads the shipped board template and checks the same components
 * together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/views/ViewServiceWithPool.h"
#include "ecs/Feature.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "game/island/board/BoardTestViewController.h"
#include "game/island/board/BoardView.h"
#include "game/island/board/CharacterTorch.h"
#include "game/island/board/SeaViewController.h"
#include "generated/GameEventSystems.h"
#include "generated/MetaEventSystems.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/unlocks/unlocks.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneFormat.h"
#include "tests/game/island/IslandFixture.h"

namespace {

// The fixture's board: land half size (2.5, 2) at (0, -1.5), sea 4.
class Sea : public island_test::IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    // Only this world has swimming switched on; the plain "world" used below has no such record,
    // so it never gets a border.
    ConfigManager::LoadJsonData(R"({"swim_world": {"WorldConfig": {"swimming": true}}})");
    events.Add(std::make_unique<GameEventSystems>(contexts));
    events.Add(std::make_unique<MetaEventSystems>(contexts));
    events.Initialize();
    engine::GameObject* root = engine::GameObject::Create("Sea");
    sea = root->AddComponent<SeaViewController>();
    sea->seaBorderRenderer = engine::Ref<engine::SpriteRenderer>(
        engine::GameObject::Create("Border", root)->AddComponent<engine::SpriteRenderer>());
    // One float for each corner of the border.
    for (int i = 0; i < 4; ++i) sea->seaFloats.emplace_back(engine::GameObject::Create("Float", root));
    for (int i = 0; i < 2; ++i) sea->sharks.emplace_back(engine::GameObject::Create("Shark", root));
  }
  void TearDown() override {
    // Runs after every test, including those that never registered the sea or have already let it
    // go, so deregistering has to bear both.
    sea->DeregisterListeners(board);
    events.TearDown();
    events.DeactivateReactiveSystems();
    IslandTest::TearDown();
  }
  bool BorderShown() const { return sea->seaBorderRenderer->gameObject()->activeSelf(); }

  Feature events;
  SeaViewController* sea = nullptr;
};

TEST_F(Sea, TheBorderShowsOnceSeaCratesAreUnlockedInAWorldToSwimIn) {
  struct Case {
    const char* world;
    bool unlocked, shown;
  };
  // The first two cases each lack one condition, swimming or the unlock; only the third has both.
  for (const Case& c : {Case{"world", true, false}, Case{"swim_world", false, false}, Case{"swim_world", true, true}}) {
    SCOPED_TRACE(std::string(c.world) + (c.unlocked ? " unlocked" : ""));
    // Cleared before registering, so each case starts locked and the unlock arrives as a change.
    if (meta().hasMetaFeatureUnlock()) meta().RemoveMetaFeatureUnlock();
    game().ReplaceWorld(c.world);
    // Registering again without letting go first must be harmless, and it hides a border that no
    // longer qualifies.
    sea->RegisterListeners(board);
    EXPECT_FALSE(BorderShown());
    // Heard while the border is hidden.
    if (c.unlocked) meta().SetMetaFeatureUnlock(std::vector<std::string>{"SeaCrate"});
    events.Execute();
    EXPECT_EQ(BorderShown(), c.shown);
    EXPECT_EQ(sea->seaFloats[0]->activeSelf(), c.shown) << "the floats go with the border";
  }
}

TEST_F(Sea, TheBorderAndItsFloatsFollowTheBoard) {
  game().ReplaceWorld("swim_world");
  meta().SetMetaFeatureUnlock(std::vector<std::string>{"SeaCrate"});
  sea->RegisterListeners(board);
  // The unlock was there before registration, so the border shows at once, with no events run.
  ASSERT_TRUE(BorderShown());
  // Land half size plus sea on both sides, plus one unit: 2 * (2.5 + 4) + 1 = 14 by 2 * (2 + 4) +
  // 1 = 13.
  EXPECT_EQ(BoardView::SizeOf(sea->seaBorderRenderer.get()), (engine::Vec2{14, 13}));
  // Half the border's size in each direction, relative to the parent, so the board's centre at y
  // -1.5 does not enter. The order of the floats is right top, right bottom, left top, left
  // bottom.
  const engine::Vec3 corners[4] = {{7, 6.5f, 0}, {7, -6.5f, 0}, {-7, 6.5f, 0}, {-7, -6.5f, 0}};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(sea->seaFloats[static_cast<size_t>(i)]->localPosition(), corners[i]) << i;
  board->ReplaceBoard({3.5f, 3}, 4);
  events.Execute();
  // The sea stays 4 wide while the land grows: 2 * (3.5 + 4) + 1 = 16 by 2 * (3 + 4) + 1 = 15.
  EXPECT_EQ(BoardView::SizeOf(sea->seaBorderRenderer.get()), (engine::Vec2{16, 15}));
  EXPECT_EQ(sea->seaFloats[3]->localPosition(), (engine::Vec3{-8, -7.5f, 0}));
}

// Hidden border: 1 to 3 units outside the land grown by 1, so beyond
// x in [-3.5, 3.5] and y in [-4.5, 1.5]; shown: beyond the sea and the
// border's offset, x in [-7.5, 7.5] and y in [-8.5, 5.5].
TEST_F(Sea, SharksCircleOutsideTheLandOrTheBorder) {
  struct Case {
    bool shown;
    float halfX, halfY;
  };
  for (const Case& c : {Case{false, 3.5f, 3}, Case{true, 7.5f, 7}}) {
    SCOPED_TRACE(c.shown);
    game().ReplaceWorld("swim_world");
    if (meta().hasMetaFeatureUnlock()) meta().RemoveMetaFeatureUnlock();
    // Set before registering, so that the sharks are placed with the border already in its final
    // state.
    if (c.shown) meta().SetMetaFeatureUnlock(std::vector<std::string>{"SeaCrate"});
    sea->RegisterListeners(board);
    ASSERT_EQ(sea->IsBorderShown(), c.shown);
    // A fixed seed keeps the 300 samples the same on every run.
    engine::Random random(7);
    for (int i = 0; i < 300; ++i) {
      const engine::Vec2 p = sea->OutOfBorderPoint(random);
      // How far the point lies outside the rectangle along each axis, 0 when within its span;
      // adding 1.5 undoes the centre's y. The larger of the two counts, so with the border hidden
      // (5, -1.5) gives dx 1.5, dy 0 and is 1.5 beyond.
      const float dx = std::max(std::fabs(p.x) - c.halfX, 0.0f);
      const float dy = std::max(std::fabs(p.y + 1.5f) - c.halfY, 0.0f);
      const float beyond = std::max(dx, dy);
      EXPECT_GE(beyond, 1 - 1e-4f) << p.x << ", " << p.y;
      EXPECT_LE(beyond, 3 + 1e-4f) << p.x << ", " << p.y;
    }
    // The second case registers again on the same controller, and the sharks must be replaced, not
    // added to.
    ASSERT_EQ(sea->Sharks().size(), 2u);
  }
}

TEST_F(Sea, SharksOrbitTheirCentreFacingTheirWay) {
  // Placing the sharks needs random numbers, but drawing them from the engine's generator would
  // shift the sequence that game logic gets.
  const engine::Random::State game = engine().random().GetState();
  sea->RegisterListeners(board);
  EXPECT_EQ(engine().random().GetState(), game) << "scenery leaves the game's draws alone";
  // A copy, so it keeps the angle from before the update.
  const SeaViewController::Shark shark = sea->Sharks()[0];
  SetDelta(1);
  sea->Update();
  // One second at half a radian per second.
  const float angle = shark.angle + 0.5f;
  const engine::Vec3 at = sea->sharks[0]->position();
  // The orbit is an ellipse, 1 unit wide and 0.5 high on each side of the centre.
  EXPECT_NEAR(at.x, shark.centre.x + std::cos(angle), 1e-4f);
  EXPECT_NEAR(at.y, shark.centre.y + std::sin(angle) * 0.5f, 1e-4f);
  // Twenty steps of 0.5 make 10 radians, more than a full turn, so the shark swims both left and
  // right. The sprite is mirrored while it moves right.
  for (int i = 0; i < 20; ++i) {
    const float before = sea->sharks[0]->position().x;
    sea->Update();
    const float dx = sea->sharks[0]->position().x - before;
    EXPECT_EQ(sea->sharks[0]->localScale().x, dx > 0 ? -1.0f : 1.0f) << i;
  }
}

TEST_F(Sea, DeregisteringStopsListening) {
  // Counted before registering, so a listener entity left behind in the meta context would show.
  const size_t metas = meta().GetEntities().size();
  sea->RegisterListeners(board);
  EXPECT_TRUE(board->hasBoardListener());
  sea->DeregisterListeners(board);
  EXPECT_FALSE(board->hasBoardListener());
  EXPECT_EQ(meta().GetEntities().size(), metas);
}

TEST_F(Sea, TheTorchStaysBelowTheCamerasOffset) {
  auto* torch = engine::GameObject::Create("Torch holder")->AddComponent<CharacterTorch>();
  torch->spriteRenderer = engine::Ref<engine::GameObject>(engine::GameObject::Create("Light"));
  torch->RegisterListeners(board);
  EXPECT_EQ(torch->spriteRenderer->position(), (engine::Vec3{0, 0, 0})) << "no camera, nothing moves";
  GameEntity* camera = game().SetCamera({});
  camera->AddPosition({1, 2, -10});
  // Registering again finds the camera and places the torch at once: 1.5 below the camera's y, 2 -
  // 1.5 = 0.5, with z kept at 0 and not the camera's -10.
  torch->RegisterListeners(board);
  EXPECT_EQ(torch->spriteRenderer->position(), (engine::Vec3{1, 0.5f, 0}));
  camera->ReplacePosition({3, 4, -10});
  events.Execute();
  EXPECT_EQ(torch->spriteRenderer->position(), (engine::Vec3{3, 2.5f, 0}));
  torch->DeregisterListeners(board);
  EXPECT_FALSE(camera->hasPositionListener());
}

// The rectangles are empty until registration. Then the land spans the centre (0, -1.5) plus and
// minus (2.5, 2), and the outer one adds the sea of 4 on each side: x to 6.5, y from -1.5 - 6 =
// -7.5 to 4.5.
TEST_F(Sea, TheTestViewGivesTheLandAndTheSeasRectangles) {
  auto* test = engine::GameObject::Create("Test")->AddComponent<BoardTestViewController>();
  EXPECT_EQ(test->LandRect().size(), (engine::Vec2{0, 0}));
  test->RegisterListeners(board);
  EXPECT_EQ(test->LandRect().min(), (engine::Vec2{-2.5f, -3.5f}));
  EXPECT_EQ(test->LandRect().max(), (engine::Vec2{2.5f, 0.5f}));
  EXPECT_EQ(test->OuterRect().min(), (engine::Vec2{-6.5f, -7.5f}));
  EXPECT_EQ(test->OuterRect().max(), (engine::Vec2{6.5f, 4.5f}));
  test->DeregisterListeners(board);
}

// The shipped board template through the view service, as entering a world
// shows it.
TEST_F(Sea, TheShippedBoardShowsTheLandTheSeaAndTheTorch) {
  auto format = island_test::InstallTemplates(engine());
  SceneObjectPool pool;
  ViewServiceWithPool views{&pool};
  // The prefab path has to be on the entity before AddView, which builds the view from it.
  board->AddPrefab("Prefabs/Board/Board");
  views.AddView(*board, game());
  ASSERT_TRUE(board->hasView());
  engine::GameObject* object = board->view().controller->gameObject();
  auto* land = object->GetComponent<BoardView>();
  ASSERT_NE(land, nullptr);
  EXPECT_EQ(BoardView::SizeOf(land->spriteRenderer.get()), (engine::Vec2{6, 5}));
  EXPECT_EQ(land->decorations.size(), 3u);
  EXPECT_FALSE(land->goldenFrame->gameObject()->activeSelf());
  ASSERT_NE(land->upgradeAnimation.get(), nullptr);
  // The view plays its bounce by this name, so the template has to carry a clip called exactly
  // that.
  EXPECT_NE(land->upgradeAnimation->GetClip(BoardView::kExpandClip), nullptr);
  auto* water = object->GetComponent<SeaViewController>();
  ASSERT_NE(water, nullptr);
  EXPECT_EQ(water->Sharks().size(), 2u);
  EXPECT_FALSE(water->IsBorderShown());
  EXPECT_NE(object->GetComponent<CharacterTorch>(), nullptr);
  // Returned while the pool and the view service still exist; the board must be left without a
  // listener.
  views.ReturnView(*board, true);
  EXPECT_FALSE(board->hasBoardListener());
}

}  // namespace
