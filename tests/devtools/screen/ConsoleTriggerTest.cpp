// The trigger: three taps in a window of real time, the toggle key, and the
// corner the button sits in.
#include <gtest/gtest.h>

#include <vector>

#include "ConsoleScreenFixture.h"
#include "devtools/console/VelkConsoleSettings.h"
#include "platform/ui/Selectable.h"

namespace testing_support {
namespace {

class ConsoleTriggerTest : public ConsoleScreenTest {
 protected:
  static constexpr double kFrame = 0.05;

  VelkConsoleTrigger& MakeTrigger() {
    VelkConsole::Hooks().toggle = [this](VelkConsole&) { ++toggles; };
    InitializeWith();
    VelkConsoleTrigger* trigger = Trigger();
    EXPECT_NE(trigger, nullptr);
    RunFrames(1);  // it starts
    return *trigger;
  }
  // Taps at these times (seconds from the first), in frames of 0.05 s.
  void TapAt(VelkConsoleTrigger& trigger, const std::vector<double>& times) {
    backend().SetFrameDelta(kFrame);
    double now = times.front();
    for (double at : times) {
      RunFrames(static_cast<int>((at - now) / kFrame + 0.5));
      now = at;
      trigger.OnClicked();
    }
  }

  int toggles = 0;
};

TEST_F(ConsoleTriggerTest, ThreeTapsEachWithinTheWindowToggle) {
  struct Case {
    std::vector<double> taps;
    float timeScale;
    int toggles;
    int tapCount;
  };
  const Case cases[] = {
      {{0.0, 0.2, 0.5}, 1, 1, 0},
      {{0.0, 0.2, 0.75}, 1, 0, 1},  // the third starts a new count
      {{0.0, 0.6}, 0, 0, 1},        // a paused game's window still runs out
      {{0.0, 0.2, 0.4, 0.6, 0.8, 1.0}, 1, 2, 0},
  };
  for (const Case& c : cases) {
    VelkConsole::Destroy();
    RunFrames(1);  // the last case's trigger goes
    VelkConsoleView::InstallHooks();
    toggles = 0;
    VelkConsoleTrigger& trigger = MakeTrigger();
    engine().time().timeScale = c.timeScale;
    TapAt(trigger, c.taps);
    EXPECT_EQ(toggles, c.toggles) << c.taps.size() << " taps ending at " << c.taps.back();
    EXPECT_EQ(trigger.tapCount, c.tapCount) << c.taps.size() << " taps ending at " << c.taps.back();
    if (c.tapCount == 0) {
      EXPECT_EQ(trigger.timer, 0);
    }
    engine().time().timeScale = 1;
  }
}

TEST_F(ConsoleTriggerTest, TheButtonSitsInTheSettingsCorner) {
  struct Case {
    TriggerPosition position;
    ui::Vec2 corner;
  };
  const Case cases[] = {{TriggerPosition::TopLeft, {0, 1}},
                        {TriggerPosition::TopRight, {1, 1}},
                        {TriggerPosition::BottomRight, {1, 0}},
                        {TriggerPosition::BottomLeft, {0, 0}}};
  for (const Case& c : cases) {
    VelkConsole::Destroy();
    RunFrames(1);  // the last case's trigger goes
    VelkConsoleView::InstallHooks();
    VelkConsoleSettings::Instance().triggerPosition = c.position;
    VelkConsoleTrigger& trigger = MakeTrigger();
    ASSERT_TRUE(trigger.button);
    auto* rect = trigger.button->gameObject()->GetComponent<ui::RectTransform>();
    EXPECT_TRUE(trigger.button->gameObject()->activeSelf());
    EXPECT_EQ(rect->anchorMin(), c.corner) << static_cast<int>(c.position);
    EXPECT_EQ(rect->anchorMax(), c.corner) << static_cast<int>(c.position);
    EXPECT_EQ(rect->pivot(), c.corner) << static_cast<int>(c.position);
    EXPECT_EQ(rect->anchoredPosition(), (ui::Vec2{0, 0})) << static_cast<int>(c.position);
  }
}

TEST_F(ConsoleTriggerTest, NoCornerHidesTheButtonAndTheKeyStillToggles) {
  VelkConsoleSettings::Instance().triggerPosition = TriggerPosition::None;
  VelkConsoleTrigger& trigger = MakeTrigger();
  EXPECT_FALSE(trigger.button->gameObject()->activeSelf());
  Press(engine::KeyCode::Tab);
  EXPECT_EQ(toggles, 1);
  Press(engine::KeyCode::Return);
  EXPECT_EQ(toggles, 1) << "only the settings' key";
}

TEST_F(ConsoleTriggerTest, TheKeyOpensAndClosesTheScreenWhichGoesWithTheConsole) {
  InitializeWith();
  RunFrames(1);
  Press(engine::KeyCode::Tab);
  engine::GameObject* screen = engine().Find("VelkConsole");
  ASSERT_NE(screen, nullptr) << "made on the first toggle";
  EXPECT_TRUE(screen->activeSelf());
  Press(engine::KeyCode::Tab);
  EXPECT_FALSE(screen->activeSelf());
  EXPECT_EQ(engine().Find("VelkConsole"), nullptr);
  // Destroying the console takes its trigger and screen with it.
  engine::Ref<engine::GameObject> kept = screen;
  VelkConsole::Destroy();
  RunFrames(1);
  EXPECT_FALSE(kept);
  EXPECT_EQ(Trigger(), nullptr);
}

}  // namespace
}  // namespace testing_support
