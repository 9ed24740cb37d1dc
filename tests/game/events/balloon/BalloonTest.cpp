/*
 * Checks the two systems that handle balloons: a tap opens the balloon popup for the tapped
 * entity, and a frame step moves each balloon towards its end unless that popup is open. The popup
 * is a shared object, so it links the two systems and also outlives a test; the fixture clears its
 * shown list and the contexts both before and after.
 */
#include <gtest/gtest.h>

#include "ecs/Contexts.h"
#include "game/events/balloon/BalloonPopupProperties.h"
#include "game/events/balloon/BalloonSystems.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/game/events/balloon/balloon.ecs.h"
#include "support/EngineFixture.h"
#include "ui/registry/UIViews.h"

namespace {

using OfferType = BalloonComponent_OfferType;

class BalloonTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    UIViews::Popup::Balloon.ClearShown();
  }
  void TearDown() override {
    UIViews::Popup::Balloon.ClearShown();
    contexts.Reset();
    EngineTest::TearDown();
  }
  // A balloon flying from x = 0 to x = 2 along the board's bottom row.
  GameEntity& Balloon(const char* offer, OfferType type) {
    GameEntity* balloon = contexts.game().CreateEntity();
    balloon->AddBalloon(offer, engine::Vec3{0, 0, 0}, engine::Vec3{2, 0, 0}, type);
    balloon->AddPosition(engine::Vec3{0, 0, 0});
    return *balloon;
  }

  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(BalloonTest, TwoBalloonsTappedInOneFrameOpenOnePopupForTheFirst) {
  TapBalloonSystem tap(contexts);
  GameEntity& first = Balloon("offer_a", OfferType::Diamond);
  GameEntity& second = Balloon("offer_b", OfferType::Free);
  first.isTapped(true);
  second.isTapped(true);
  tap.Execute();
  ASSERT_EQ(UIViews::Popup::Balloon.Shown().size(), 1u);
  // Both taps are there in the same Execute(), so the second one must not replace the first
  // balloon's popup.
  EXPECT_EQ(UIViews::Popup::Balloon.Shown().back().balloonEntity.Get(), &first);

  // A tap on something that is no balloon opens nothing.
  contexts.game().CreateEntity()->isTapped(true);
  tap.Execute();
  EXPECT_EQ(UIViews::Popup::Balloon.Shown().size(), 1u);
}

TEST_F(BalloonTest, BalloonsHoldStillWhileThePopupIsOpenAndGoAtTheirEnd) {
  BalloonMoveSystem move(contexts);
  GameEntity& balloon = Balloon("offer_a", OfferType::Free);
  // Opened without any balloon: that the popup is open is enough to stop the movement.
  UIViews::Popup::Balloon.Show();
  RunFrames(30);
  move.Execute();
  EXPECT_FLOAT_EQ(balloon.position().value.x, 0);

  UIViews::Popup::Balloon.Hide();
  // 0.5 units a second: a quarter of a unit in half a second.
  for (int frame = 0; frame < 30; ++frame) {
    // The clock has to advance before each Execute(), because the step depends on the frame's
    // time.
    RunFrames(1);
    move.Execute();
  }
  EXPECT_NEAR(balloon.position().value.x, 0.25, 1e-3);
  EXPECT_FALSE(balloon.isDestroyed());
  // The whole way takes 2 / 0.5 = 4 s, or 240 frames, and 30 have already run, so the limit is
  // only reached if the balloon does not end.
  for (int frame = 0; frame < 240 && !balloon.isDestroyed(); ++frame) {
    RunFrames(1);
    move.Execute();
  }
  EXPECT_TRUE(balloon.isDestroyed()) << "gone at its end";
  // The last step may not carry the balloon past its end.
  EXPECT_LE(balloon.position().value.x, 2.0f);
}

}  // namespace
