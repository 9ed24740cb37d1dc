/*
 * Shows a reward popup with a start position and steps frames to check when the reward cell lands,
 * and where and at what scale it rests. The same popup is shown once per case, so each pass hides
 * it and settles before the next.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "screens/ScreensFixture.h"
#include "screens/events/EventRewardPopup.h"
#include "screens/events/EventRewardPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"

namespace {

class EventRewardPopupTest : public ScreensTest {
 protected:
  void TearDown() override {
    UIViews::Popup::EventReward.ClearShown();
    ScreensTest::TearDown();
  }
};

TEST_F(EventRewardPopupTest, ARewardFliesToTheCentreAtItsSpeedAndOneAtTheCentreSkipsTheFlight) {
  struct Case {
    float distance;
    int framesToLand;  // 1/60 s each
  };
  // 800 units in 30 frames of 1/60 s is half a second, or 1600 units per second.
  const Case cases[] = {{800, 30}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    auto* popup = Frame<EventRewardPopup>("event_reward_popup");
    ASSERT_NE(popup, nullptr);
    engine::GameObject* cell = popup->rewardViewModel->gameObject();
    // The distance is in the popup's own units, which the speed counts.
    const engine::Vec3 start = cell->parent()->TransformPoint({c.distance, 0, 0});
    UIViews::Popup::EventReward.Show([&](EventRewardPopupProperties& p) {
      p.startPosition = start;
      p.reward = {"gold", RewardViewModel::FromAmount(5)};
    });
    if (c.framesToLand > 0) {
      EXPECT_TRUE(popup->IsFlying());
      // After 29 frames the cell must still be flying; two more make 31, one past the expected
      // landing, which leaves room for rounding.
      RunFrames(c.framesToLand - 1);
      EXPECT_TRUE(popup->IsFlying()) << "still on its way";
      EXPECT_GT(cell->localScale().z, 0.0f);
      RunFrames(2);
    }
    // The zero-distance case gets here without running a frame, so Show alone must have finished
    // the placement.
    EXPECT_FALSE(popup->IsFlying());
    EXPECT_EQ(cell->localPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(cell->localScale(), popup->endScale);
    UIViews::Popup::EventReward.Hide();
    Settle();
  }
}

}  // namespace
