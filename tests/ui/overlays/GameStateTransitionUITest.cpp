/*
 * Runs the overlay modules inside the real UI scene: the transition screens, the input blocker and
 * the context layer. The transition tests pass callbacks that add a name to a list and then count
 * frames until it appears, which tells a played clip from an immediate completion. An appear and a
 * disappear form a pair over one current transition, so the tests also cover a pair cut short, one
 * without a screen, and a disappear with no appear before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../UISceneFixture.h"
#include "core/world_ui/ContextUIModule.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "ui/overlays/GameStateTransitionUI.h"
#include "ui/overlays/HighlightModule.h"
#include "ui/overlays/InputBlockerUIModule.h"
#include "ui/system/UIManager.h"

namespace {

// The UI scene as the game loads it, with its transition screen "default".
class UISceneOverlaysTest : public UISceneTest {
 protected:
  void SetUp() override {
    UISceneTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be checked
    // here before the scene is used.
    if (HasFatalFailure()) return;
    transition = UIManager::GetModule<GameStateTransitionUI>();
    ASSERT_NE(transition, nullptr);
  }
  // Makes a completion callback that records its name. It captures the fixture, which therefore
  // has to outlive a pending transition.
  GameStateTransitionUI::Callback Note(const std::string& what) {
    return [this, what] { done.push_back(what); };
  }
  // Frames until `what` completed; -1 when it did not within `limit`.
  int FramesUntil(const std::string& what, int limit = 60) {
    // The list is searched after a frame has run, so 1 can also mean that the callback came before
    // the call. An entry left from earlier matches too, so a reused name needs the list cleared
    // first.
    for (int frame = 1; frame <= limit; ++frame) {
      RunFrames(1);
      for (const std::string& d : done)
        if (d == what) return frame;
    }
    return -1;
  }

  GameStateTransitionUI* transition = nullptr;
  std::vector<std::string> done;
};

TEST_F(UISceneOverlaysTest, TheSceneListsEveryOverlayModuleAndAStretchedContextLayer) {
  EXPECT_TRUE(UIManager::IsInitialized());
  EXPECT_NE(UIManager::GetModule<HighlightModule>(), nullptr);
  EXPECT_NE(UIManager::GetModule<InputBlockerUIModule>(), nullptr);
  auto* context = UIManager::GetModule<ContextUIModule>();
  ASSERT_NE(context, nullptr);
  const ui::RectTransform* layer = ui::RectTransform::Of(*context->Parent());
  ASSERT_NE(layer, nullptr);
  // Anchors at opposite corners stretch the layer over its whole parent.
  EXPECT_EQ(layer->anchorMin(), (ui::Vec2{0, 0}));
  EXPECT_EQ(layer->anchorMax(), (ui::Vec2{1, 1}));
  EXPECT_TRUE(context->Parent()->activeInHierarchy());
  EXPECT_FALSE(transition->gameObject()->activeSelf()) << "hidden until a state change";
}

// Every screen the game asks for by name, each with both of its clips.
TEST_F(UISceneOverlaysTest, EveryNamedScreenAppearsAndDisappearsAfterItsClips) {
  const std::vector<std::string> ids{"default", "map", "dice", "plinko", "fishing", "fruit_ninja", "darkest_dungeon"};
  std::vector<std::string> listed;
  for (const auto& data : transition->transitions) listed.push_back(data.id);
  // The comparison is exact, so adding, dropping or reordering a screen in the scene calls for a
  // change here.
  EXPECT_EQ(listed, ids);
  for (const std::string& id : ids) {
    done.clear();
    log.Clear();
    transition->AnimateAppear(Note("appear"), id);
    ASSERT_NE(transition->currentTransition(), nullptr) << id;
    EXPECT_EQ(transition->currentTransition()->id, id);
    EXPECT_TRUE(transition->currentTransition()->go->activeSelf()) << id;
    // More than one frame rules out a completion on the spot, and also the -1 of one that never
    // came.
    EXPECT_GT(FramesUntil("appear"), 1) << id << ": its appear clip plays";
    transition->AnimateDisappear(Note("disappear"));
    EXPECT_GT(FramesUntil("disappear"), 1) << id << ": its disappear clip plays";
    EXPECT_FALSE(transition->gameObject()->activeSelf()) << id;
    EXPECT_FALSE(log.Contains("GameStateTransitionUI")) << id;
  }
}

TEST_F(UISceneOverlaysTest, TheBlockerTakesTouchesWhileABlockIsHeld) {
  auto* blocker = UIManager::GetModule<InputBlockerUIModule>();
  const ui::Vec2 centre{static_cast<float>(engine().application().screenWidth) / 2,
                        static_cast<float>(engine().application().screenHeight) / 2};
  RunFrames(1);
  // Sampled before blocking, so that a hit at the centre afterwards can only be due to the
  // blocker.
  const bool before = ui::UiSystem::Of(engine()).IsPointOverUI(centre);
  blocker->SetInputBlocked(true);
  RunFrames(1);
  EXPECT_FALSE(before);
  EXPECT_TRUE(ui::UiSystem::Of(engine()).IsPointOverUI(centre));
  blocker->SetInputBlocked(false);
  RunFrames(1);
  EXPECT_FALSE(ui::UiSystem::Of(engine()).IsPointOverUI(centre));
}

TEST_F(UISceneOverlaysTest, TheDefaultScreenAppearsAndDisappearsAfterItsClips) {
  transition->AnimateAppear(Note("appear"), "default");
  EXPECT_TRUE(transition->gameObject()->activeSelf());
  ASSERT_NE(transition->currentTransition(), nullptr);
  EXPECT_TRUE(transition->currentTransition()->go->activeSelf());
  const int appear = FramesUntil("appear");
  // At 60 frames a second 0.4 s is 24 frames, and the bounds allow one fewer and two more.
  EXPECT_GE(appear, 23) << "the clip lasts 0.4 s";
  EXPECT_LE(appear, 26);

  transition->AnimateDisappear(Note("disappear"));
  EXPECT_EQ(transition->currentTransition(), nullptr) << "forgotten at once";
  EXPECT_TRUE(transition->gameObject()->activeSelf()) << "until the clip has played";
  const int disappear = FramesUntil("disappear");
  EXPECT_GE(disappear, 23);
  EXPECT_LE(disappear, 26);
  EXPECT_FALSE(transition->gameObject()->activeSelf());
}

TEST_F(UISceneOverlaysTest, AnAppearCutShortNeverCompletes) {
  transition->AnimateAppear(Note("appear"), "default");
  // Ten of about 24 frames: the appear clip is still playing when the disappear starts.
  RunFrames(10);
  transition->AnimateDisappear(Note("disappear"));
  EXPECT_GT(FramesUntil("disappear"), 0);
  // Longer than either clip, so a late "appear" would have reached the list by now.
  RunFrames(60);
  EXPECT_EQ(done, std::vector<std::string>{"disappear"});

  transition->AnimateAppear(Note("first"), "default");
  RunFrames(5);
  // Starting again replaces the running appear, and the first callback is dropped with it.
  transition->AnimateAppear(Note("second"), "default");
  EXPECT_GT(FramesUntil("second"), 0);
  RunFrames(60);
  EXPECT_EQ(done, (std::vector<std::string>{"disappear", "second"}));
}

TEST_F(UISceneOverlaysTest, WithoutAScreenToPlayBothCompleteAtOnceAndOnlyAMissingScreenWarns) {
  // An empty id is a change that asks for no screen; a named one the scene
  // lacks is missing content. The disappear that follows either is silent.
  struct Case {
    std::string id;
    bool warns;
  };
  for (const Case& c : {Case{"curtain", true}, Case{"", false}}) {
    log.Clear();
    done.clear();
    transition->AnimateAppear(Note("appear"), c.id);
    // No frame has run yet, so the callback was called within AnimateAppear itself.
    EXPECT_EQ(done, std::vector<std::string>{"appear"}) << c.id;
    EXPECT_EQ(log.Count("no transition with the id \"" + c.id + "\""), c.warns ? 1u : 0u) << c.id;
    EXPECT_EQ(transition->currentTransition(), nullptr);
    for (const auto& data : transition->transitions)
      EXPECT_FALSE(data.go->activeSelf()) << data.id << ": no other screen shows";

    transition->AnimateDisappear(Note("disappear"));
    EXPECT_EQ(done, (std::vector<std::string>{"appear", "disappear"})) << c.id;
    EXPECT_FALSE(log.Contains("no transition is shown")) << c.id;
    size_t warnings = 0;
    // Adds 1 for a line above Info, whatever its wording, so "curtain" may cause one warning in
    // total, its disappear included.
    for (const auto& line : log.lines()) warnings += line.severity != engine::LogSeverity::Info;
    EXPECT_EQ(warnings, c.warns ? 1u : 0u) << c.id;
    EXPECT_FALSE(transition->gameObject()->activeSelf());
  }
  // A disappear with no appear before it is out of order.
  log.Clear();
  transition->AnimateDisappear(Note("again"));
  // Even out of order the callback runs at once, so a caller waiting for it is not left hanging.
  EXPECT_EQ(done.back(), "again");
  EXPECT_TRUE(log.Contains("no transition is shown to disappear"));
}

}  // namespace
