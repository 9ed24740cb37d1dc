/*
 * Plays a chest's appear, idle and open clips on a real animation component and checks which one
 * runs after each call. The clips are built from JSON, and only the open clip carries the event
 * that leads to the chest's OnAnimateObjects, which the fixture counts. Time passes only through
 * RunFrames, so the frame counts have to fit the half-second clips.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"
#include "ui/rewards/RewardChestAnimation.h"

namespace {

// Half a second of scale, with the reward moment halfway through the open.
std::shared_ptr<engine::AnimationClip> Clip(const std::string& name, bool reward = false) {
  // The outer object is left open here, so either branch of the next statement must close it.
  std::string text = R"({"curves": [{"property": "localScale.x", "keys": [{"time": 0, "value": 0, "mode": "linear"},
                          {"time": 0.5, "value": 1}]}])";
  text += reward ? R"(, "events": [{"time": 0.25, "function": "AnimateObjects"}]})" : "}";
  return engine::AnimationClip::Parse(text, name, name);
}

class RewardChestAnimationTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::GameObject* object = engine::GameObject::Create("Chest");
    anim = object->AddComponent<engine::Animation>();
    // Nothing plays until the chest asks for it, so IsPlaying reflects the chest's choices alone.
    anim->playAutomatically = false;
    anim->AddClip(Clip("appear"), "appear");
    anim->AddClip(Clip("idle"), "idle");
    anim->AddClip(Clip("open", true), "open");
    chest = object->AddComponent<RewardChestAnimation>();
    chest->anim = engine::Ref<engine::Animation>(anim);
    chest->appearClipName = "appear";
    chest->idleClipName = "idle";
    chest->openClipName = "open";
    chest->OnAnimateObjects +=
        Event<RewardChestAnimation*>::Handler::From([this](RewardChestAnimation*) { ++released; });
  }
  engine::Animation* anim = nullptr;
  RewardChestAnimation* chest = nullptr;
  int released = 0;
};

TEST_F(RewardChestAnimationTest, AppearThenIdles) {
  chest->Appear();
  EXPECT_TRUE(anim->IsPlaying("appear"));
  RunFrames(40);
  EXPECT_TRUE(anim->IsPlaying("idle"));
}

TEST_F(RewardChestAnimationTest, OpenDuringAppearReplaysItThenOpens) {
  chest->Appear();
  RunFrames(10);
  chest->Open();
  EXPECT_TRUE(anim->IsPlaying("appear"));
  RunFrames(25);
  // Counted from Appear this is frame 35, but only 25 since Open. The check tells a replay from a
  // continued run because the clip's length falls between the two.
  EXPECT_TRUE(anim->IsPlaying("appear")) << "replayed from its start";
  EXPECT_EQ(released, 0);
  RunFrames(15);
  EXPECT_TRUE(anim->IsPlaying("open"));
  RunFrames(20);
  EXPECT_EQ(released, 1);
}

TEST_F(RewardChestAnimationTest, OpenAfterAppearOpensAtOnceAndWithoutAClipDoesNothing) {
  chest->Appear();
  RunFrames(40);
  chest->Open();
  EXPECT_TRUE(anim->IsPlaying("open"));
  // With an empty clip name Open must leave the running clip alone, so idle goes on.
  chest->openClipName.clear();
  anim->Play("idle");
  chest->Open();
  EXPECT_TRUE(anim->IsPlaying("idle"));
}

}  // namespace
