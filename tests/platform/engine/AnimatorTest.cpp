/*
 * Checks how an animator reads transition texts and moves between states as frames run. The plain
 * tests hand texts straight to AnimatorTransition::Parse; the others use a fixture that writes
 * three JSON clips to a temporary folder, loads them into an Animation component and wires an
 * Animator on the same object. Each clip holds localScale.y at its own constant, so y() tells
 * which state poses the object, or how far a fade has come.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/engine/Animation.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

using engine::Animation;
using engine::Animator;
using engine::AnimatorCondition;
using engine::AnimatorTransition;
using engine::GameObject;

namespace {

// Both keys of a clip carry the same value, so y stays at 1 for Idle, 2 for Walk and 3 for Hit at
// whatever time it is sampled.
constexpr const char* kIdle = R"({"wrapMode": "loop", "curves": [{"property": "localScale.y",
  "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 1}]}]})";
constexpr const char* kWalk = R"({"wrapMode": "loop", "curves": [{"property": "localScale.y",
  "keys": [{"time": 0, "value": 2}, {"time": 1, "value": 2}]}]})";
constexpr const char* kHit = R"({"curves": [{"property": "localScale.y",
  "keys": [{"time": 0, "value": 3}, {"time": 0.5, "value": 3}]}]})";

class AnimatorTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    resources_ = testing_support::MakeTempDir("animator");
    engine().resources().SetRoot(resources_);
    for (auto [name, text] : {std::pair{"Idle", kIdle}, {"Walk", kWalk}, {"Hit", kHit}}) {
      const auto file = resources_ / "Animations" / (std::string(name) + ".json");
      std::filesystem::create_directories(file.parent_path());
      // The temporary stream closes at the end of the statement, so the text is on disk before
      // LoadClips reads it.
      std::ofstream(file) << text;
    }
    // At a quarter second per frame, a 0.5 fade and the half-second Hit clip both span two frames.
    backend().SetFrameDelta(0.25);
    object_ = GameObject::Create("Hero");
    auto* player = object_->AddComponent<Animation>();
    player->playAutomatically = false;
    player->LoadClips({"Animations/Idle", "Animations/Walk", "Animations/Hit"});
    animator_ = object_->AddComponent<Animator>();
    // Idle must stay the first state added: the tests expect to find the animator there after one
    // frame.
    animator_->AddState("Idle", "Idle");
    animator_->AddState("Walk", "Walk");
    animator_->AddState("Hit", "Hit");
    for (const char* text :
         {"Idle > Walk | moving", "Walk > Idle | !moving | 0.5", "* > Hit | ^hit", "Hit > Idle | end"})
      animator_->AddTransition(AnimatorTransition::Parse(text));
  }
  void TearDown() override {
    EngineTest::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(resources_, ec);
  }
  float y() const { return object_->localScale().y; }

  std::filesystem::path resources_;
  GameObject* object_ = nullptr;
  Animator* animator_ = nullptr;
};

}  // namespace

TEST(AnimatorTransitionText, ReadsStatesConditionsAndDuration) {
  const AnimatorTransition t = AnimatorTransition::Parse(" * > Swim | swimming, !mount, ^splash, end | 0.25 ");
  EXPECT_EQ(t.from, "*");
  EXPECT_EQ(t.to, "Swim");
  ASSERT_EQ(t.conditions.size(), 4u);
  EXPECT_EQ(t.conditions[0], (AnimatorCondition{AnimatorCondition::Kind::Bool, "swimming", true}));
  EXPECT_EQ(t.conditions[1], (AnimatorCondition{AnimatorCondition::Kind::Bool, "mount", false}));
  EXPECT_EQ(t.conditions[2], (AnimatorCondition{AnimatorCondition::Kind::Trigger, "splash", true}));
  EXPECT_EQ(t.conditions[3].kind, AnimatorCondition::Kind::ClipEnded);
  EXPECT_FLOAT_EQ(t.duration, 0.25f);
  EXPECT_TRUE(AnimatorTransition::Parse("A > B").conditions.empty());
}

TEST(AnimatorTransitionText, RejectsMalformedTextsNamingThem) {
  // Each text breaks one rule: no arrow, no source, the wildcard as target, a bare "!", a duration
  // that is no number, a negative one, a fourth part.
  for (const char* text : {"Idle Walk", "> Walk", "Idle > *", "A > B | ! | 1", "A > B | x | fast", "A > B | x | -1",
                           "A > B | x | 1 | 2"}) {
    try {
      AnimatorTransition::Parse(text);
      // Reached only if Parse accepted the text; the failure is not fatal, so the remaining texts
      // are still tried.
      ADD_FAILURE() << text;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(text), std::string::npos) << e.what();
    }
  }
}

TEST_F(AnimatorTest, BoolParametersMoveBetweenStates) {
  RunFrames(1);  // starts in its first state
  EXPECT_EQ(animator_->currentState(), "Idle");
  EXPECT_FALSE(animator_->GetBool("moving"));
  animator_->SetBool("moving", true);
  RunFrames(2);
  EXPECT_EQ(animator_->currentState(), "Walk");
  EXPECT_FLOAT_EQ(y(), 2.0f);
  animator_->SetBool("moving", false);
  // The first frame takes the transition, the second moves the fade by 0.25 / 0.5, so y is midway
  // between 2 and 1. The current state already names the target while the fade runs.
  RunFrames(2);  // a half-second fade back: half way after one frame of it
  EXPECT_EQ(animator_->currentState(), "Idle");
  EXPECT_FLOAT_EQ(y(), 1.5f);
  RunFrames(1);
  EXPECT_FLOAT_EQ(y(), 1.0f);
}

TEST_F(AnimatorTest, ATriggerFiresOnceAndItsStateEndsByItsClip) {
  RunFrames(1);
  animator_->SetTrigger("hit");
  EXPECT_TRUE(animator_->IsTriggerSet("hit"));
  RunFrames(1);
  EXPECT_EQ(animator_->currentState(), "Hit");
  EXPECT_FALSE(animator_->IsTriggerSet("hit"));  // used up
  RunFrames(1);
  EXPECT_FLOAT_EQ(y(), 3.0f);
  RunFrames(3);  // the clip ends, then the state leaves by "end"
  EXPECT_EQ(animator_->currentState(), "Idle");
  // Taken back before a frame runs, the trigger must not cause a transition.
  animator_->SetTrigger("hit");
  animator_->ResetTrigger("hit");
  RunFrames(2);
  EXPECT_EQ(animator_->currentState(), "Idle");
}

TEST_F(AnimatorTest, CrossFadeByNameAndUnknownStates) {
  RunFrames(1);
  animator_->SetBool("moving", true);  // so Walk stays
  EXPECT_TRUE(animator_->CrossFade("Walk", 0.5f));
  RunFrames(1);
  EXPECT_FLOAT_EQ(y(), 1.5f);
  EXPECT_FALSE(animator_->CrossFade("Swim", 0.5f));
  EXPECT_EQ(animator_->currentState(), "Walk");
  EXPECT_FALSE(animator_->HasState("Swim"));
}
