/*
 * Steps a scale pulse frame by frame and reads the object's scale at chosen moments: at the peak,
 * after the end, on a replay and after the object is disabled. SetUp builds the object and its
 * curves anew for each test.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"
#include "ui/flying/ScaleAnimation.h"
#include "ui/flying/TextFlyingObject.h"

using engine::GameObject;

namespace {

// A 0.5 s pulse up to 2 and back on both axes.
class ScaleAnimationTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RunFrames(1);
    object = GameObject::Create("Pulse");
    animation = object->AddComponent<ScaleAnimation>();
    animation->xCurve = CurveFromPairs({0, 1, 0.25f, 2, 0.5f, 1});
    animation->yCurve = animation->xCurve;
  }
  GameObject* object = nullptr;
  ScaleAnimation* animation = nullptr;
};

TEST_F(ScaleAnimationTest, APassRunsItsCurvesAndEndsAtScaleOne) {
  animation->Play();
  // Fifteen frames of 1/60 s are 0.25 s, the key with value 2; thirty more pass the end at 0.5 s.
  RunFrames(15);
  EXPECT_NEAR(object->localScale().x, 2, 0.1f);
  RunFrames(30);
  EXPECT_FALSE(animation->IsPlaying());
  EXPECT_FLOAT_EQ(object->localScale().x, 1);
}

TEST_F(ScaleAnimationTest, ReplayRestartsOnlyWithCancelOnReplay) {
  struct Case {
    bool cancelOnReplay;
    float scaleAfterReplay;
  };
  for (const Case& c : {Case{true, 1.0f}, Case{false, 2.0f}}) {
    SCOPED_TRACE(c.cancelOnReplay);
    // The second case begins while the first one's pass is still under way, so it is stopped
    // first.
    animation->Stop();
    animation->cancelOnReplay = c.cancelOnReplay;
    animation->Play();
    RunFrames(15);
    animation->Play();
    // No frame runs after the replay, so a restart must set the scale within Play itself.
    EXPECT_NEAR(object->localScale().x, c.scaleAfterReplay, 0.1f) << "a restart begins at the first key";
  }
}

TEST_F(ScaleAnimationTest, DisablingLeavesTheTargetAtScaleOneAndAnInactiveObjectDoesNotPlay) {
  animation->Play();
  RunFrames(10);
  object->SetActive(false);
  EXPECT_FLOAT_EQ(object->localScale().x, 1);
  EXPECT_FALSE(animation->IsPlaying());
  animation->Play();
  EXPECT_FALSE(animation->IsPlaying());
}

}  // namespace
