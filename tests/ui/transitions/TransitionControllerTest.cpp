/*
 * Steps frames through fade, scale and clip transitions, alone and under a controller, and counts
 * the completion callbacks. The controller gathers the transitions of a frame and its children
 * when it is built, starts them together and reports once, after the last has ended. Meanwhile the
 * frame's canvas group carries the visible state: its alpha, and whether it can be used and blocks
 * raycasts. Flags that decide what is gathered must therefore be set before the controller is
 * built.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "support/EngineFixture.h"
#include "ui/transitions/TransitionController.h"
#include "ui/transitions/UIAnimationTransition.h"
#include "ui/transitions/UIFadeTransition.h"
#include "ui/transitions/UIScaleTransition.h"

using engine::GameObject;

namespace {

class TransitionTest : public testing_support::EngineTest {
 protected:
  // A frame with a canvas group and a fade and a scale transition, each
  // lasting `seconds` of an ease.
  GameObject* MakeFrame(float seconds) {
    GameObject* frame = GameObject::Create("Frame");
    frame->AddComponent<ui::CanvasGroup>();
    fade = frame->AddComponent<UIFadeTransition>();
    fade->appearStart = 0;
    fade->appearTarget = 1;
    fade->disappearStart = 1;
    fade->disappearTarget = 0;
    fade->appearData.duration = fade->disappearData.duration = seconds;
    // The scale sits on a child, so the controller finds both transitions only if it searches
    // below the frame as well.
    GameObject* box = GameObject::Create("Box", frame);
    scale = box->AddComponent<UIScaleTransition>();
    scale->appearStart = {0.5f, 0.5f, 1};
    scale->appearTarget = {1, 1, 1};
    scale->disappearStart = {1, 1, 1};
    scale->disappearTarget = {0.5f, 0.5f, 1};
    scale->appearData.duration = scale->disappearData.duration = seconds;
    // BackOut runs past its target before it settles, so the exact final scale of 1 shows that the
    // end value is reached and not merely approached.
    scale->appearData.easeType = Easing::EaseType::BackOut;
    return frame;
  }

  UIFadeTransition* fade = nullptr;
  UIScaleTransition* scale = nullptr;
};

TEST_F(TransitionTest, AppearRunsEveryTransitionAndCompletesWithTheLast) {
  GameObject* frame = MakeFrame(0.2f);
  TransitionController controller(*frame);
  ASSERT_EQ(controller.transitions().size(), 2u);
  int completed = 0;
  controller.AnimateAppear([&] { ++completed; });
  auto* group = frame->GetComponent<ui::CanvasGroup>();
  EXPECT_EQ(group->alpha(), 0) << "the first frame shows ease 0";
  EXPECT_FALSE(group->interactable());
  // Six frames fall short of the 0.2 s ease and sixteen outlast it, so the two checks bracket the
  // moment of completion.
  RunFrames(6);
  EXPECT_EQ(completed, 0);
  RunFrames(10);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(group->alpha(), 1);
  EXPECT_EQ(scale->gameObject()->localScale(), (engine::Vec3{1, 1, 1}));
  EXPECT_TRUE(group->interactable());
}

TEST_F(TransitionTest, EasedTransitionsEndAtTimeScaleZeroAndClipsNever) {
  GameObject* frame = MakeFrame(0.1f);
  auto* animation = frame->AddComponent<engine::Animation>();
  // The curve holds the scale at 1 throughout; it is there to give the clip a length of 0.1 s.
  auto shown = std::make_shared<engine::AnimationClip>(
      "show", std::vector<engine::ClipCurve>{{"", "localScale.x", engine::Curve::Linear(0, 1, 0.1f, 1)}});
  animation->AddClip(shown);
  auto* clipTransition = frame->AddComponent<UIAnimationTransition>();
  clipTransition->anim = animation;
  clipTransition->appearClipName = "show";
  // Eased transitions keep running while the time scale is 0, but a clip follows the scaled time.
  // It neither ends nor reports until the scale is back at 1.
  engine().time().timeScale = 0;

  int eased = 0;
  fade->AnimateAppear([&] { ++eased; });
  int clipped = 0;
  clipTransition->AnimateAppear([&] { ++clipped; });
  RunFrames(30);
  EXPECT_EQ(eased, 1);
  EXPECT_EQ(clipped, 0);
  EXPECT_TRUE(clipTransition->isWaiting());
  engine().time().timeScale = 1;
  RunFrames(30);
  EXPECT_EQ(clipped, 1);
}

TEST_F(TransitionTest, ADisappearDuringTheAppearDropsTheAppearsCompletion) {
  GameObject* frame = MakeFrame(0.2f);
  TransitionController controller(*frame);
  std::vector<std::string> done;
  controller.AnimateAppear([&] { done.push_back("appear"); });
  RunFrames(3);
  // The appear is still running after three frames, and starting the other direction replaces it.
  // Its callback is then never called, so a caller must not count on one callback for each start.
  controller.AnimateDisappear([&] { done.push_back("disappear"); });
  EXPECT_EQ(frame->GetComponent<ui::CanvasGroup>()->alpha(), 1) << "the disappear starts from its own start";
  RunFrames(30);
  EXPECT_EQ(done, std::vector<std::string>{"disappear"});
  EXPECT_EQ(frame->GetComponent<ui::CanvasGroup>()->alpha(), 0);
}

TEST_F(TransitionTest, AFrameOnItsWayOutLetsTapsThroughUntilItShowsAgain) {
  struct Case {
    bool blocking;  // as the frame was made
  };
  // Both settings are tried because the end of a fade has to restore what was there before; a
  // group made without blocking must not start to block.
  for (const Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.blocking);
    GameObject* frame = MakeFrame(0.2f);
    auto* group = frame->GetComponent<ui::CanvasGroup>();
    group->SetBlocksRaycasts(c.blocking);
    TransitionController controller(*frame);
    controller.AnimateDisappear(nullptr);
    EXPECT_FALSE(group->blocksRaycasts()) << "while it fades";
    RunFrames(20);
    EXPECT_EQ(group->blocksRaycasts(), c.blocking) << "gone, it is as it was made";
    // The appear finds blocking already switched off by this fade. It has to bring back the
    // setting from before the fade, not the one it finds.
    controller.AnimateDisappear(nullptr);
    RunFrames(3);
    controller.AnimateAppear(nullptr);
    EXPECT_EQ(group->blocksRaycasts(), c.blocking) << "an appear cuts the fade short";
    RunFrames(20);
    EXPECT_EQ(group->blocksRaycasts(), c.blocking);
  }
}

// With nothing to wait for, the callback runs before the call returns, so a caller must have its
// own state ready before it starts the transition.
TEST_F(TransitionTest, TransitionsThatEndAtOnceCompleteInsideTheCall) {
  GameObject* frame = MakeFrame(0);
  TransitionController controller(*frame);
  int completed = 0;
  controller.AnimateAppear([&] { ++completed; });
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(frame->GetComponent<ui::CanvasGroup>()->interactable());
  EXPECT_TRUE(controller.activeTransitions().empty());

  // Nothing to run: completes at once too.
  GameObject* bare = GameObject::Create("Bare");
  bare->AddComponent<ui::CanvasGroup>();
  // A controller without transitions has no last one to wait for, yet it still has to report, or
  // its caller would wait forever.
  TransitionController empty(*bare);
  empty.AnimateDisappear([&] { ++completed; });
  EXPECT_EQ(completed, 2);
}

TEST_F(TransitionTest, AnInactiveObjectCompletesAtOnceAndShowsItsStillValue) {
  GameObject* frame = MakeFrame(1);
  // The duration is a full second and no frame is run, so the completion can only come from the
  // call itself.
  frame->SetActive(false);
  fade->appear = false;
  // With the appear switched off, the still value is the start of the disappear. 0.75 differs from
  // the 0 and 1 used elsewhere, so the alpha shows which value was taken.
  fade->disappearStart = 0.75f;
  TransitionController controller(*frame);
  int completed = 0;
  controller.AnimateAppear([&] { ++completed; });
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(frame->GetComponent<ui::CanvasGroup>()->alpha(), 0.75f);
}

TEST_F(TransitionTest, ManualTransitionsStayOutUntilRegistered) {
  GameObject* frame = MakeFrame(0.1f);
  // Has to be set before the controller is built, since the transitions are gathered there; the
  // list already holds just the fade on the next check.
  scale->isManualRegistration = true;
  TransitionController controller(*frame);
  ASSERT_EQ(controller.transitions().size(), 1u);
  controller.RegisterTransition(scale);
  EXPECT_EQ(controller.transitions().size(), 2u);
  controller.UnregisterTransition(fade);
  EXPECT_EQ(controller.transitions(), std::vector<ITransition*>{scale});
}

TEST_F(TransitionTest, AMissingClipCompletesAtOnceAndSaysWhich) {
  GameObject* o = GameObject::Create("Clip");
  auto* transition = o->AddComponent<UIAnimationTransition>();
  transition->anim = o->AddComponent<engine::Animation>();
  transition->appearClipName = "missing";
  int completed = 0;
  transition->AnimateAppear([&] { ++completed; });
  // A clip that cannot be found still completes, so whoever waits for the transition is not stuck;
  // the log names the clip.
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(log.Contains("\"missing\""));
  // An empty name takes the same way out and completes inside the call.
  transition->disappearClipName = "";
  transition->AnimateDisappear([&] { ++completed; });
  EXPECT_EQ(completed, 2);
}

}  // namespace
