/*
 * Checks UI animations by stepping engine frames and reading the state that results. The text
 * tests compare character scales and finishing times with the sequence's duration, and the toggle
 * tests follow a knob's position and the change events. The last two groups cover the list of
 * running animation ids in the shared game context and an action that waits for an id to leave it.
 * That context outlives a single test, so those tests reset it when they end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/ui/ui.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "ui/animation/ActiveUIAnimationExtensions.h"
#include "ui/animation/AnimatedText.h"
#include "ui/animation/AnimatedToggle.h"
#include "ui/animation/WaitForUIAnimationAction.h"

using engine::GameObject;

namespace {

// Builds one animated text per test and measures how many seconds of frames an animation needs.
class AnimatedTextTest : public testing_support::EngineTest {
 protected:
  // Also sets the fixture's text, which the tests read character scales from.
  AnimatedText* Animated(const std::string& content) {
    GameObject* o = GameObject::Create("Text");
    o->AddComponent<ui::RectTransform>()->SetSizeDelta({400, 60});
    text = o->AddComponent<ui::Text>();
    text->SetText(content);
    auto* animated = o->AddComponent<AnimatedText>();
    animated->target = text;
    return animated;
  }
  // Frames until `done`, at most ten seconds' worth.
  double SecondsUntil(const bool& done) {
    // done is a reference to the test's flag, which a callback sets during RunFrames. If that does
    // not happen, the result is the full 600 frames, far enough off to fail the caller's check.
    int frames = 0;
    while (!done && frames < 600) {
      RunFrames(1);
      ++frames;
    }
    return frames * kDelta;
  }
  ui::Text* text = nullptr;
};

TEST_F(AnimatedTextTest, AppearPopsCharactersInOneAfterAnother) {
  AnimatedText* animated = Animated("ABCDEFGHI");
  bool done = false;
  animated->Appear([&] { done = true; });
  // Nine characters at 0.06 s each make 0.54, and the whole comes to 1.29 s, the time expected
  // again below.
  EXPECT_NEAR(animated->sequence().Duration(), 0.54 + 0.25 + 0.5, 1e-4);
  // The characters are hidden as soon as Appear returns, before a frame has run.
  for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(text->characterScale(i), 0) << i;
  // Character i starts at 0.06 i: after about 0.27 s the first five have
  // grown some, the later ones not yet.
  RunFrames(17);
  // At 60 frames a second, 17 frames are about 0.283 s. Character 4 starts at 0.24 s and has begun
  // to grow; character 5 starts at 0.30 s and has not.
  for (int i = 0; i < 9; ++i) {
    if (i < 5)
      EXPECT_GT(text->characterScale(i), 0) << i;
    else
      EXPECT_FLOAT_EQ(text->characterScale(i), 0) << i;
  }
  // Adds the 17 frames already run, since SecondsUntil counts only its own. The tolerance of 2.5
  // frames allows for rounding to whole frames.
  EXPECT_NEAR(17 * kDelta + SecondsUntil(done), 1.29, 2.5 * kDelta);
  for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(text->characterScale(i), 1) << i;
}

TEST_F(AnimatedTextTest, DisappearCancelsARunningAppearWithoutItsCallback) {
  AnimatedText* animated = Animated("ABC");
  bool appeared = false, gone = false;
  animated->Appear([&] { appeared = true; });
  // About 0.17 s, so Appear is still under way when Disappear is called.
  RunFrames(10);
  animated->Disappear([&] { gone = true; });
  // sequence() now gives the new animation, 0.9 s long.
  EXPECT_NEAR(animated->sequence().Duration(), 0.75 + 0.15, 1e-4);
  EXPECT_NEAR(SecondsUntil(gone), 0.9, 2.5 * kDelta);
  // Two more seconds give a cancelled Appear the chance to call back or grow the characters again,
  // which the checks below rule out.
  RunFrames(120);
  EXPECT_FALSE(appeared);
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(text->characterScale(i), 0) << i;
}

// A switch built by hand: a knob 40 wide on a background 120 wide. With a margin of 5 the knob
// rests at 5 when off and at 120 - 40 - 5 = 75 when on.
class AnimatedToggleTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root = GameObject::Create("Switch");
    root->AddComponent<ui::RectTransform>();
    root->AddComponent<ui::Image>();
    button = root->AddComponent<ui::Button>();
    GameObject* background = GameObject::Create("Background", root);
    background->AddComponent<ui::RectTransform>()->SetSizeDelta({120, 50});
    auto* image = background->AddComponent<ui::Image>();
    GameObject* knob = GameObject::Create("Knob", background);
    knobRect = knob->AddComponent<ui::RectTransform>();
    knobRect->SetSizeDelta({40, 40});
    toggle = root->AddComponent<AnimatedToggle>();
    toggle->backgroundImage = image;
    toggle->toggleImage = knobRect;
    // Records each raised state in order, so a test can tell a missing event from a repeated one.
    toggle->OnChange().AddListener([this](bool on) { changes.push_back(on); });
    background_ = image;
  }
  float KnobX() const { return knobRect->anchoredPosition().x; }

  GameObject* root = nullptr;
  ui::Button* button = nullptr;
  ui::RectTransform* knobRect = nullptr;
  ui::Image* background_ = nullptr;
  AnimatedToggle* toggle = nullptr;
  std::vector<bool> changes;
};

TEST_F(AnimatedToggleTest, ATapSlidesTheKnobAndRaisesTheNewState) {
  toggle->SetValue(false);
  EXPECT_EQ(background_->color(), toggle->offColor);
  // Half a second, enough for the knob to come to rest before its position is read.
  RunFrames(30);
  EXPECT_FLOAT_EQ(KnobX(), 5);
  EXPECT_TRUE(changes.empty()) << "SetValue raises nothing";
  button->Press();
  // No frame has run since Press, so the event is raised within the tap and not at the end of the
  // slide.
  EXPECT_EQ(changes, std::vector<bool>{true});
  EXPECT_EQ(background_->color(), toggle->onColor) << "the colour changes at once";
  // Three frames, 0.05 s, leave the knob strictly between its two rest positions.
  RunFrames(3);
  const float midway = KnobX();
  EXPECT_GT(midway, 5);
  EXPECT_LT(midway, 75);
  // A second tap reverses from where the knob is.
  button->Press();
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  // One frame is enough to show the direction. A slide that restarted from the far end would put
  // the knob to the right of midway.
  RunFrames(1);
  EXPECT_LT(KnobX(), midway);
  RunFrames(60);
  EXPECT_FLOAT_EQ(KnobX(), 5);
  button->Press();
  RunFrames(60);
  EXPECT_FLOAT_EQ(KnobX(), 75) << "120 - 40 - 5";
}

TEST_F(AnimatedToggleTest, SetValueOnAHiddenSwitchPlacesAtOnceAndRaisesNothing) {
  root->SetActive(false);
  toggle->SetValue(true);
  // Read without running a frame: a hidden switch does not slide.
  EXPECT_FLOAT_EQ(KnobX(), 75);
  EXPECT_EQ(background_->color(), toggle->onColor);
  EXPECT_TRUE(toggle->IsOn());
  root->SetActive(true);
  // Visible again, the switch gets frames to move in, and SetValue still raises no event.
  toggle->SetValue(false);
  RunFrames(60);
  EXPECT_FLOAT_EQ(KnobX(), 5);
  EXPECT_TRUE(changes.empty());
}

// The game context is shared by the whole process, so ids left in it would reach later tests.
class ActiveUIAnimationsTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    Contexts::sharedInstance().Reset();
    EngineTest::TearDown();
  }
};

TEST_F(ActiveUIAnimationsTest, AnIdAddedTwiceAndRemovedOnceIsGone) {
  GameContext& game = Contexts::sharedInstance().game();
  using namespace ActiveUIAnimationExtensions;
  EXPECT_FALSE(HasActiveUIAnimation(game, "bar_1")) << "no component yet";
  // Removing from a context without the component must not create it, as the next check shows.
  RemoveActiveUIAnimation(game, "bar_1");
  EXPECT_FALSE(game.hasActiveUIAnimations());
  AddActiveUIAnimation(game, "bar_1");
  AddActiveUIAnimation(game, "bar_2");
  // The repeated id is not stored a second time and keeps its place, which is why a single removal
  // is enough.
  AddActiveUIAnimation(game, "bar_1");
  EXPECT_EQ(game.activeUIAnimations().ids, (std::vector<std::string>{"bar_1", "bar_2"}));
  RemoveActiveUIAnimation(game, "bar_1");
  EXPECT_FALSE(HasActiveUIAnimation(game, "bar_1"));
  EXPECT_TRUE(HasActiveUIAnimation(game, "bar_2"));
}

}  // namespace

namespace {

// Runs without a fixture, so it has to reset the shared contexts itself at the end.
TEST(WaitForUIAnimationActionTest, CompletesOnceTheIdIsGone) {
  GameContext& game = Contexts::sharedInstance().game();
  // The id must be present before the action starts, or there would be nothing to wait for.
  ActiveUIAnimationExtensions::AddActiveUIAnimation(game, "track");
  WaitForUIAnimationAction action("track", game);
  action.Start();
  action.Update();
  EXPECT_FALSE(action.IsCompleted());
  ActiveUIAnimationExtensions::RemoveActiveUIAnimation(game, "track");
  // The removal is checked after another Update, the call in which the action looks at the ids
  // again.
  action.Update();
  EXPECT_TRUE(action.IsCompleted());
  Contexts::sharedInstance().Reset();
}

}  // namespace
