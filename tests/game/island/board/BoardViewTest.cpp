/*
 * Checks how BoardView draws the land, its larger background, the golden frame and the
 * decorations, and how their sizes grow when the board is extended. The fixture wires a view by
 * hand from bare sprite renderers, then links, registers and shows it. Component changes reach the
 * view only when events.Execute() runs, and growth moves on only when Step() calls Update(), so a
 * test changes the board, executes the events and then steps time.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/views/ViewServiceWithPool.h"
#include "ecs/Feature.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "game/island/board/BoardTestViewController.h"
#include "game/island/board/BoardView.h"
#include "game/island/board/CharacterTorch.h"
#include "game/island/board/SeaViewController.h"
#include "generated/GameEventSystems.h"
#include "generated/MetaEventSystems.h"
#include "generated/game/island/premium_land/premium_land.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"
#include "tests/game/island/IslandFixture.h"

namespace {

// The fixture's board has land half size (2.5, 2) at (0, -1.5); the sprites
// are unit squares, so their scale is their size. A palm stands 0.2 right of
// and 0.1 below the background's centre, so at its bottom-right corner.
class LandPicture : public island_test::IslandTest {
 protected:
  // The renderers, decoration, animation and curve are in place before Link, RegisterListeners and
  // Show, since showing already sizes them. The event systems come first so that later board and
  // meta changes can be delivered.
  void SetUp() override {
    IslandTest::SetUp();
    events.Add(std::make_unique<GameEventSystems>(contexts));
    events.Add(std::make_unique<MetaEventSystems>(contexts));
    events.Initialize();
    engine::GameObject* root = engine::GameObject::Create("Board");
    view = root->AddComponent<BoardView>();
    view->goldenFrame = engine::Ref<engine::SpriteRenderer>(
        engine::GameObject::Create("Golden frame", root)->AddComponent<engine::SpriteRenderer>());
    palm = engine::GameObject::Create("Palm", root);
    palm->SetLocalPosition({0.2f, -0.1f, 0});
    view->decorations.emplace_back(palm);
    animation = root->AddComponent<engine::Animation>();
    // Kept from starting by itself, so a playing clip proves that the view started it.
    animation->playAutomatically = false;
    // The curve holds x scale at 1 for its whole second, so the clip can play without disturbing
    // the sizes the tests measure.
    animation->AddClip(std::make_shared<engine::AnimationClip>(
        "BoardExpandBounce", std::vector<engine::ClipCurve>{{"", "localScale.x", engine::Curve::Linear(0, 1, 1, 1)}}));
    view->upgradeAnimation = engine::Ref<engine::Animation>(animation);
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
  // The view lets go of its listeners while the contexts and event systems still exist; the base
  // fixture goes last.
  void TearDown() override {
    view->Hide();
    events.TearDown();
    events.DeactivateReactiveSystems();
    IslandTest::TearDown();
  }
  // Sets the frame time and runs one update by hand, so a single call can cover half a second of
  // growth.
  void Step(float seconds) {
    SetDelta(seconds);
    view->Update();
  }
  engine::Vec2 Land() const { return BoardView::SizeOf(view->spriteRenderer.get()); }
  engine::Vec2 Background() const { return BoardView::SizeOf(view->backgroundSpriteRenderer.get()); }
  engine::Vec2 Golden() const { return BoardView::SizeOf(view->goldenFrame.get()); }

  Feature events;
  BoardView* view = nullptr;
  engine::GameObject* palm = nullptr;
  engine::Animation* animation = nullptr;
};

// The land is drawn one unit larger than the board's full size: 2 * 2.5 + 1 = 6 by 2 * 2 + 1 = 5.
// The background adds a further 0.6 and 0.3.
TEST_F(LandPicture, ShowsTheBoardAndItsBackgroundAtTheirOffsets) {
  EXPECT_EQ(Land(), (engine::Vec2{6, 5}));
  EXPECT_EQ(Background(), (engine::Vec2{6.6f, 5.3f}));
  EXPECT_FALSE(view->IsGrowing());
}

TEST_F(LandPicture, TheGoldenFrameAndDecorationsKeepToTheLandAndItsBackground) {
  EXPECT_EQ(Golden(), (engine::Vec2{6, 5}));
  // Half the background is 3.3 by 2.65, and the board's centre lies at y -1.5. The palm keeps its
  // own offset of (0.2, -0.1) from that corner.
  EXPECT_FLOAT_EQ(palm->position().x, 0.2f + 3.3f);
  EXPECT_FLOAT_EQ(palm->position().y, -1.5f - 0.1f - 2.65f);
  board->ReplaceBoard({3.5f, 3}, 4);
  events.Execute();
  Step(0.5f);
  EXPECT_FLOAT_EQ(Golden().x, 7) << "the frame grows from the land's start size too";
  // Halfway, the background is 6 + 2.6 * 0.5 = 7.3 wide, so the palm moves with it during growth
  // and not only at the end.
  EXPECT_FLOAT_EQ(palm->position().x, 0.2f + Background().x / 2);
  // Brings the total to 1.1 s, past the curve's end at 1 s, so the sizes must stop on the target.
  Step(0.6f);
  EXPECT_EQ(Golden(), (engine::Vec2{8, 7}));
  EXPECT_FLOAT_EQ(palm->position().x, 0.2f + 4.3f);
  EXPECT_FLOAT_EQ(palm->position().y, -1.5f - 0.1f - 3.65f);
}

// Each case differs from the last, shown one by a single condition: the wrong world, or no premium
// land.
TEST_F(LandPicture, TheGoldenFrameShowsOnlyForPremiumLandOnTheMainIsland) {
  struct Case {
    const char* world;
    bool premium, shown;
  };
  for (const Case& c :
       {Case{"world", true, false}, Case{"dv_world_main", false, false}, Case{"dv_world_main", true, true}}) {
    SCOPED_TRACE(std::string(c.world) + (c.premium ? " premium" : ""));
    // Premium land left by an earlier case would show the frame before this case grants it.
    if (meta().hasPremiumLand()) meta().RemovePremiumLand();
    game().ReplaceWorld(c.world);
    // The view is taken down and linked again after the world changes, so each case starts from a
    // fresh registration with the frame hidden.
    view->Hide();
    view->Link(board, game());
    view->RegisterListeners(board);
    view->Show();
    EXPECT_FALSE(view->goldenFrame->gameObject()->activeSelf());
    // Granted after Show, so the frame can appear only through the meta listener.
    if (c.premium) meta().SetPremiumLand(DateTime{}, {});
    events.Execute();
    EXPECT_EQ(view->goldenFrame->gameObject()->activeSelf(), c.shown);
  }
}

TEST_F(LandPicture, TheLandsPictureFollowsTheMapAndKeepsItsSize) {
  auto first = std::make_shared<engine::Sprite>(), second = std::make_shared<engine::Sprite>();
  view->backgroundsPerLevel = {first, second};
  meta().SetMapProgression(0, 0);
  events.Execute();
  EXPECT_EQ(view->spriteRenderer->sprite, first);
  // Level 5 lies beyond the two pictures, so the index has to be held at the last one.
  meta().ReplaceMapProgression(5, 0);
  events.Execute();
  EXPECT_EQ(view->spriteRenderer->sprite, second) << "past the last picture the last stays";
  EXPECT_EQ(Land(), (engine::Vec2{6, 5}));
}

// The growth is started by a direct call with a half size; the board's own component stays at
// (2.5, 2).
TEST_F(LandPicture, APlayedExtensionGrowsAndBouncesTheLand) {
  view->PlayAnimationManually(board, {3.5f, 3});
  EXPECT_TRUE(view->IsGrowing());
  EXPECT_TRUE(animation->IsPlaying(BoardView::kExpandClip));
  Step(1.1f);
  EXPECT_EQ(Land(), (engine::Vec2{8, 7}));
}

TEST_F(LandPicture, AnUpgradeGrowsAlongTheCurveAndEndsExactlyOnTheTarget) {
  board->ReplaceBoard({3.5f, 3}, 4);
  events.Execute();
  ASSERT_TRUE(view->IsGrowing());
  EXPECT_EQ(Land(), (engine::Vec2{6, 5})) << "nothing moves before a frame";
  Step(0.5f);
  // Half of the way from 6 by 5 to 8 by 7.
  EXPECT_FLOAT_EQ(Land().x, 7);
  EXPECT_FLOAT_EQ(Land().y, 6);
  // The background grows from the land's start size.
  EXPECT_FLOAT_EQ(Background().x, 6 + (8.6f - 6) * 0.5f);
  Step(0.6f);
  EXPECT_FALSE(view->IsGrowing());
  EXPECT_EQ(Land(), (engine::Vec2{8, 7}));
  EXPECT_EQ(Background(), (engine::Vec2{8.6f, 7.3f}));
}

// At the second resize the land is 7 wide. The new target is 2 * 4.5 + 1 = 10 and the curve starts
// over, so half a second later it is 8.5.
TEST_F(LandPicture, AResizeMidGrowthRestartsFromTheCurrentSize) {
  board->ReplaceBoard({3.5f, 3}, 4);
  events.Execute();
  Step(0.5f);
  board->ReplaceBoard({4.5f, 4}, 4);
  events.Execute();
  Step(0.5f);
  EXPECT_FLOAT_EQ(Land().x, 7 + (10 - 7) * 0.5f);
  // Setting a size directly drops the running growth and applies at once: 2 * 1 + 1 = 3.
  view->SetSize({1, 1});
  EXPECT_FALSE(view->IsGrowing());
  EXPECT_EQ(Land(), (engine::Vec2{3, 3}));
}

TEST_F(LandPicture, AHiddenViewNoLongerFollowsTheBoard) {
  const size_t metas = meta().GetEntities().size();
  view->Hide();
  EXPECT_EQ(meta().GetEntities().size(), metas - 1) << "its meta listener goes";
  board->ReplaceBoard({3.5f, 3}, 4);
  events.Execute();
  EXPECT_FALSE(view->IsGrowing());
  EXPECT_FALSE(board->hasBoardListener());
  // Shown again so that TearDown finds a linked view to hide.
  view->Link(board, game());
  view->RegisterListeners(board);
  view->Show();
}

}  // namespace
