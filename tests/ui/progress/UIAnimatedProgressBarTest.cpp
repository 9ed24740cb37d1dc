/*
 * Drives a progress bar whose total value is split into levels by ascending cumulative limits, and
 * checks what it reports for each value. The fixture's listeners copy every callback into vectors,
 * so the tests compare recorded calls as well as the bar's state. Values are set either as a jump
 * or as an animation that is stepped frame by frame. The last test puts a binder between a view
 * model and a second bar and reads the resulting text.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "ui/binders/KitViewModel.h"
#include "ui/progress/UIAnimatedProgressBar.h"
#include "ui/progress/UIAnimatedProgressBarBinder.h"

using engine::GameObject;

namespace {

using Shown = std::tuple<float, float, float>;

class UIAnimatedProgressBarTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    bar = GameObject::Create("Bar")->AddComponent<UIAnimatedProgressBar>();
    bar->OnValueChanged.AddListener([this](float v, float length, float f) { shown.emplace_back(v, length, f); });
    bar->OnLimitsChanged.AddListener([this](int32_t l, int32_t r) { limits.emplace_back(l, r); });
    bar->OnAnimationStarted.AddListener([this] { events.push_back("started"); });
    bar->OnAnimationEnded.AddListener([this] { events.push_back("ended"); });
  }
  // The fraction gets a wider tolerance than the other two, so a rounded expectation such as 0.333
  // for 20/60 passes.
  static void ExpectShown(const Shown& actual, const Shown& expected, const std::string& what) {
    EXPECT_NEAR(std::get<0>(actual), std::get<0>(expected), 1e-3) << what;
    EXPECT_NEAR(std::get<1>(actual), std::get<1>(expected), 1e-3) << what;
    EXPECT_NEAR(std::get<2>(actual), std::get<2>(expected), 1e-2) << what;
  }

  UIAnimatedProgressBar* bar = nullptr;
  std::vector<Shown> shown;
  std::vector<std::pair<int32_t, int32_t>> limits;
  std::vector<std::string> events;
};

TEST_F(UIAnimatedProgressBarTest, ValuesLandInTheirLevel) {
  bar->Initialize({20, 60, 120}, false);
  bar->SetValue(10, false);
  // Initialize and the first SetValue together report a single pair; -1 stands for the start at 0,
  // which has no entry in the limits.
  ASSERT_EQ(limits, (std::vector<std::pair<int32_t, int32_t>>{{-1, 0}})) << "a new bar starts at 0 and 1";
  ExpectShown(shown.back(), {10, 20, 0.5f}, "10");
  struct Case {
    float value;
    Shown expected;
  };
  // A value on a limit belongs to the level that starts there: 60 shows 0 of 60, not 40 of 40.
  // Past the last limit the last level goes on unclamped, so 150 shows 150 - 60 = 90 of 60, a
  // fraction of 1.5.
  const Case cases[] = {{60, {0, 60, 0}}, {150, {90, 60, 1.5f}}, {20, {0, 40, 0}}, {0, {0, 20, 0}}};
  for (const Case& c : cases) {
    bar->SetValue(c.value, false);
    ExpectShown(shown.back(), c.expected, std::to_string(c.value));
  }
  EXPECT_TRUE(events.empty()) << "no animation ran";

  bar->Initialize({20, 60, 120}, true);
  // Repeating adds the last step of 60 again and again: index 2 is 120, index 3 is 180 and index 4
  // is 240. The value 200 then lies 20 into 180..240.
  EXPECT_FLOAT_EQ((*bar)[4], 240);
  bar->SetValue(200, false);
  ExpectShown(shown.back(), {20, 60, 0.333f}, "200 repeating the last step");
}

TEST_F(UIAnimatedProgressBarTest, EveryLevelTakesOneOverSpeedSeconds) {
  bar->Initialize({20, 60, 120}, false);
  bar->SetValue(10, false);
  // Drops the pair recorded by the jump to 10, so only the level changes of the animation are
  // compared below.
  limits.clear();
  bar->SetValue(90, true);
  EXPECT_EQ(events, std::vector<std::string>{"started"});
  EXPECT_TRUE(bar->IsAnimating());
  int frames = 0;
  // The frame cap turns an animation that never ends into a failed check instead of a hanging
  // test.
  while (bar->IsAnimating() && frames < 1000) {
    RunFrames(1);
    ++frames;
  }
  // 10 units of a 20 level, 40 of 40, 30 of 60: half, one and half a second.
  EXPECT_NEAR(frames * kDelta, 2.0, 2.5 * kDelta);
  EXPECT_EQ(limits, (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {1, 2}}));
  EXPECT_EQ(events, (std::vector<std::string>{"started", "ended"}));
  ExpectShown(shown.back(), {30, 60, 0.5f}, "at the target");
}

TEST_F(UIAnimatedProgressBarTest, AJumpStopsARunningAnimation) {
  bar->Initialize({100, 250, 450}, false);
  bar->SetValue(50, false);
  bar->SetValue(300, true);
  RunFrames(3);
  // A jump during an animation still raises the ended event, so listeners get a matching end for
  // each start, and the value is the jump's target at once.
  bar->SetValue(120, false);
  EXPECT_FALSE(bar->IsAnimating());
  EXPECT_EQ(events, (std::vector<std::string>{"started", "ended"}));
  EXPECT_FLOAT_EQ(bar->currentValue(), 120);
}

TEST_F(UIAnimatedProgressBarTest, LimitsThatStallAreRefusedAndTheSourceStays) {
  bar->Initialize({20, 60, 120}, false);
  struct Case {
    std::vector<float> limits;
    bool repeat;
    const char* error;
  };
  // Each limit must be above its predecessor, and the first above 0. Repeating takes its step from
  // the last two limits, so a single one is not enough.
  const Case cases[] = {{{20, 20, 40}, false, "limit 1 (20.000000) is not above the one before"},
                        {{30, 10}, false, "limit 1 (10.000000) is not above"},
                        {{0, 10}, false, "limit 0 (0.000000) is not above the one before (0.000000)"},
                        {{50}, true, "repeating the last step needs at least two limits, got 1"}};
  for (const Case& c : cases) {
    // Without clearing, a message logged by an earlier case could satisfy this one.
    log.Clear();
    bar->Initialize(c.limits, c.repeat);
    EXPECT_TRUE(log.Contains(c.error)) << c.error;
    EXPECT_EQ(bar->cumulativeLimits, (std::vector<float>{20, 60, 120}));
    EXPECT_FALSE(bar->repeatLast);
    EXPECT_EQ(bar->maxIndex, 3);
  }
}

TEST_F(UIAnimatedProgressBarTest, AFunctionSourceAnswersEveryIndex) {
  bar->Initialize([](int32_t i) { return 10.0f * static_cast<float>(i + 1); }, 5);
  bar->SetValue(25, false);
  ExpectShown(shown.back(), {5, 10, 0.5f}, "25 in 20..30");
  // Initialize accepts an empty function; the error only comes when SetValue needs a limit.
  bar->Initialize(std::function<float(int32_t)>(), 5);
  EXPECT_THROW(bar->SetValue(1, false), std::logic_error);
}

TEST_F(UIAnimatedProgressBarTest, TheBinderFeedsTheBarAndWritesValueSlashLength) {
  GameObject* o = GameObject::Create("Bound");
  // Kept inactive while it is wired, so the binder already has its property names and text when
  // the object wakes.
  o->SetActive(false);
  auto* vm = o->AddComponent<binder_testing::KitViewModel>();
  vm->limits = {20, 60, 120};
  vm->f = 53.7f;
  auto* bound = o->AddComponent<UIAnimatedProgressBar>();
  auto* text = GameObject::Create("Text", o)->AddComponent<ui::Text>();
  auto* binder = o->AddComponent<UIAnimatedProgressBarBinder>();
  binder->limitsBindingProperty.name = "limits";
  binder->startBindingProperty.name = "f";
  binder->text = text;
  o->SetActive(true);
  // 53.7 lies 33.7 into the level 20..60, and the text drops the fraction instead of rounding it
  // to 34.
  EXPECT_EQ(text->text(), "33/40");
  vm->Put("f", 250.0f);  // past the last limit
  EXPECT_EQ(text->text(), "190/60");
  EXPECT_FALSE(bound->IsAnimating());
}

}  // namespace
