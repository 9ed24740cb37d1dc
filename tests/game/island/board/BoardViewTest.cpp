#include <gtest/gtest.h>

#include "ecs/Feature.h"
#include "game/island/board/BoardView.h"
#include "generated/GameEventSystems.h"
#include "platform/engine/GameObject.h"
#include "tests/game/island/IslandFixture.h"

namespace {

// The fixture's board has land half size (2.5, 2); the sprites are unit
// squares, so their scale is their size.
class LandPicture : public island_test::IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    events.Add(std::make_unique<GameEventSystems>(contexts));
    events.Initialize();
    engine::GameObject* root = engine::GameObject::Create("Board");
    view = root->AddComponent<BoardView>();
    view->spriteRenderer = engine::Ref<engine::SpriteRenderer>(
        engine::GameObject::Create("Land", root)->AddComponent<engine::SpriteRenderer>());
    view->backgroundSpriteRenderer = engine::Ref<engine::SpriteRenderer>(
        engine::GameObject::Create("Background", root)->AddComponent<engine::SpriteRenderer>());
    // Linear from 0 at 0 s to 1 at 1 s.
    view->SetCurve(engine::Curve::Linear(0, 0, 1, 1));
    view->Link(board, game());
    view->RegisterListeners(board);
    view->Show();
  }
  void TearDown() override {
    view->Hide();
    events.TearDown();
    events.DeactivateReactiveSystems();
    IslandTest::TearDown();
  }
  void Step(float seconds) {
    SetDelta(seconds);
    view->Update();
  }
  engine::Vec2 Land() const { return BoardView::SizeOf(view->spriteRenderer.get()); }
  engine::Vec2 Background() const { return BoardView::SizeOf(view->backgroundSpriteRenderer.get()); }

  Feature events;
  BoardView* view = nullptr;
};

TEST_F(LandPicture, ShowsTheBoardAndItsBackgroundAtTheirOffsets) {
  EXPECT_EQ(Land(), (engine::Vec2{6, 5}));
  EXPECT_EQ(Background(), (engine::Vec2{6.6f, 5.3f}));
  EXPECT_FALSE(view->IsGrowing());
}

TEST_F(LandPicture, AnUpgradeGrowsAlongTheCurveAndEndsExactlyOnTheTarget) {
  board->ReplaceBoard({3.5f, 3}, 4);
  events.Execute();
  ASSERT_TRUE(view->IsGrowing());
  EXPECT_EQ(Land(), (engine::Vec2{6, 5})) << "nothing moves before a frame";
  Step(0.5f);
  EXPECT_FLOAT_EQ(Land().x, 7);
  EXPECT_FLOAT_EQ(Land().y, 6);
  // The background grows from the land's start size.
  EXPECT_FLOAT_EQ(Background().x, 6 + (8.6f - 6) * 0.5f);
  Step(0.6f);
  EXPECT_FALSE(view->IsGrowing());
  EXPECT_EQ(Land(), (engine::Vec2{8, 7}));
  EXPECT_EQ(Background(), (engine::Vec2{8.6f, 7.3f}));
}

TEST_F(LandPicture, AResizeMidGrowthRestartsFromTheCurrentSize) {
  board->ReplaceBoard({3.5f, 3}, 4);
  events.Execute();
  Step(0.5f);
  board->ReplaceBoard({4.5f, 4}, 4);
  events.Execute();
  Step(0.5f);
  EXPECT_FLOAT_EQ(Land().x, 7 + (10 - 7) * 0.5f);
  view->SetSize({1, 1});
  EXPECT_FALSE(view->IsGrowing());
  EXPECT_EQ(Land(), (engine::Vec2{3, 3}));
}

TEST_F(LandPicture, AHiddenViewNoLongerFollowsTheBoard) {
  view->Hide();
  board->ReplaceBoard({3.5f, 3}, 4);
  events.Execute();
  EXPECT_FALSE(view->IsGrowing());
  EXPECT_FALSE(board->hasBoardListener());
  view->Link(board, game());
  view->RegisterListeners(board);
  view->Show();
}

}  // namespace
