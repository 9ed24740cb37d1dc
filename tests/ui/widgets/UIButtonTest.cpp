/*
 * Tests how a UIButton scales its object through a press and a release. The fixture builds one
 * active button per test and sends it pointer events directly, then steps the engine frame by
 * frame and reads the local scale back. A press shrinks x and y to 0.9, a release springs them
 * back to 1, and z stays at 1 throughout. The expected frame counts rest on a step of 1/60 second.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"
#include "ui/widgets/UIButton.h"

using engine::GameObject;
using engine::Vec3;

namespace {

class UIButtonTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* o = GameObject::Create("Button");
    // Starting from 3 lets the first test tell a scale set by the button from one that was 1
    // anyway.
    o->SetLocalScale({3, 3, 3});
    button = o->AddComponent<UIButton>();
  }
  Vec3 Scale() const { return button->gameObject()->localScale(); }
  void Down() { button->OnPointerDown(data); }
  void Up() { button->OnPointerUp(data); }

  UIButton* button = nullptr;
  ui::PointerEventData data;
};

TEST_F(UIButtonTest, EnablingSetsTheScaleToOne) { EXPECT_EQ(Scale(), Vec3(1, 1, 1)); }

TEST_F(UIButtonTest, APressShrinksToNinetyPercentInAFewFrames) {
  Down();
  EXPECT_TRUE(button->isDown());
  EXPECT_EQ(Scale(), Vec3(1, 1, 1)) << "the first step starts from one";
  RunFrames(1);
  EXPECT_LT(Scale().x, 1);
  EXPECT_GT(Scale().x, 0.9f);
  // One frame and these three make four, about 0.067 s, so the 0.05 s press has ended with a frame
  // to spare.
  RunFrames(3);  // 0.05 s at 60 frames a second
  EXPECT_EQ(Scale(), Vec3(0.9f, 0.9f, 1));
  EXPECT_FALSE(button->IsAnimating());
}

TEST_F(UIButtonTest, AReleaseSpringsBackPastOneAndSettlesAtExactlyOneOnUnscaledTime) {
  engine().time().timeScale = 0;  // paused: the button still moves
  Down();
  Up();  // within the press: the spring starts from the pressed scale
  EXPECT_EQ(Scale(), Vec3(0.9f, 0.9f, 1));
  float highest = 0;
  int frames = 0;
  // The limit of 120 frames keeps the test from hanging if the animation never ends.
  while (button->IsAnimating() && frames < 120) {
    RunFrames(1);
    ++frames;
    highest = std::max(highest, Scale().x);
    EXPECT_EQ(Scale().z, 1);
    EXPECT_EQ(Scale().x, Scale().y);
  }
  EXPECT_GT(highest, 1.0f) << "the elastic ease overshoots";
  // 0.8 s at 60 frames a second is 48 frames; the tolerance of one allows for rounding in the
  // summed frame times.
  EXPECT_NEAR(frames, 48, 1) << "0.8 s";
  EXPECT_EQ(Scale(), Vec3(1, 1, 1));
}

TEST_F(UIButtonTest, AReleaseWithoutAPressDoesNothing) {
  Up();
  EXPECT_FALSE(button->IsAnimating());
  EXPECT_EQ(Scale(), Vec3(1, 1, 1));
}

TEST_F(UIButtonTest, AZeroPressTimeSetsThePressedScaleAtOnce) {
  button->downTime = 0;
  Down();
  EXPECT_EQ(Scale(), Vec3(0.9f, 0.9f, 1));
  EXPECT_FALSE(button->IsAnimating());
}

TEST_F(UIButtonTest, DeactivatingEndsTheAnimationAndEnablingAgainResetsTheScale) {
  Down();
  RunFrames(1);
  button->gameObject()->SetActive(false);
  button->gameObject()->SetActive(true);
  EXPECT_EQ(Scale(), Vec3(1, 1, 1));
  // Five frames outlast the whole press, so a press that was still running would show in the
  // scale.
  RunFrames(5);
  EXPECT_EQ(Scale(), Vec3(1, 1, 1)) << "the stopped press does not come back";
}

}  // namespace
