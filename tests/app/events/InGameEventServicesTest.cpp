/*
 * Runs the in-game event systems and view models against a wall clock set by hand, and checks
 * event status, analytics steps and time texts. Configuration loaded in the fixture gives one
 * short event; the systems move its status as the clock passes its times, and the view models read
 * the result. Analytics are read back from the log, so logging has to be on and the log cleared
 * after set-up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ServicesTestFixture.h"
#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "game/events/in_game_events/InGameEventExtensions.h"
#include "game/events/in_game_events/InGameEventSystems.h"
#include "game/events/in_game_events/InGameEventTeaserPopupProperties.h"
#include "game/events/in_game_events/InGameEventViewModel.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "support/AnalyticsEvents.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/TimeHelper.h"

namespace {

using testing_support::ServicesTest;
using Status = InGameEventStatusComponent_Status;

// Unix seconds that serve as 00:00:00 here; the configured start of 1767225620 is 20 s later.
constexpr double kInGameEventServicesJan1 = 1767225600;

// The event systems and view model with the real analytics handler and
// localisation, whose events the log catches.
class InGameEventServicesTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    Dbg::isLoggable = true;
    contexts.Reset();
    AppServices::Initialize();
    GameServices::Initialize();
    // Teased at 00:00:10, started at 00:00:20, ended at 00:00:30.
    ConfigManager::LoadJsonData(R"({"ev_short": {"InGameEventConfig": {"freeEntrance": -1},
      "LiveInGameEventConfig": {"teaserDuration": 10, "startDateEpoch": 1767225620, "duration": 10}}})");
    log.Clear();
  }
  void TearDown() override {
    // The popup registry outlives the fixture, so the teaser opened by one test would still count
    // as shown in the next.
    UIViews::Popup::IngameEventTeaser.ClearShown();
    GameServices::Destroy();
    AppServices::Destroy();
    contexts.Reset();
    Dbg::isLoggable = false;
    ServicesTest::TearDown();
  }
  // One second of frames with the event systems after each.
  void Second(InGameEventSystems& systems) {
    for (int i = 0; i < 60; ++i) {
      RunFrames(1);
      systems.Execute();
    }
  }

  Contexts& contexts = Contexts::sharedInstance();
};

// With a start at second 20 and both durations 10, setting the clock to 10, 20 and 30 lands on the
// teaser, the start and the end. The click comes from entering through the view model between the
// last two, which fixes its place in the funnel.
TEST_F(InGameEventServicesTest, TheFunnelFollowsTheStatusAndTheClick) {
  InGameEventSystems systems(contexts);
  systems.Initialize();
  MetaEntity* event = InGameEventExtensions::CreateEvent(contexts.meta(), "ev_short");
  for (const double at : {kInGameEventServicesJan1 + 10, kInGameEventServicesJan1 + 20}) {
    engine().wallClock().SetManual(at);
    Second(systems);
  }
  InGameEventViewModel model;
  model.Initialize(*event);
  model.EnterWithPopup();  // the first entry opens the teaser
  engine().wallClock().SetManual(kInGameEventServicesJan1 + 30);
  Second(systems);
  EXPECT_EQ(event->inGameEventStatus().value, Status::Ended);
  model.Destroy();
  systems.TearDown();

  std::vector<std::string> steps;
  for (const Json& funnel : testing_support::AnalyticsEvents(log, "event_funnel")) {
    steps.push_back(funnel["step"].get<std::string>());
    EXPECT_EQ(funnel["event_id"], "ev_short");
    EXPECT_GE(funnel["duration"].get<double>(), 0);
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"visible", "started", "click", "ended"}));
}

// The start is 90.4 s away; one second more makes 91.4 s, shown as 1min 31s with the fraction
// dropped.
TEST_F(InGameEventServicesTest, ATeaserCountsOneSecondMoreToItsStart) {
  engine().wallClock().SetManual(1767225620 - 90.4);
  MetaEntity* event = InGameEventExtensions::CreateEvent(contexts.meta(), "ev_short");
  // Set by hand because no systems run here, and 90.4 s before the start lies outside the
  // configured 10 s teaser.
  event->ReplaceInGameEventStatus(Status::Teaser);
  InGameEventViewModel model;
  model.Initialize(*event);
  EXPECT_EQ(model.RemainingTime(), TimeHelper::FormatTimeChars(91.4, true, 2));
  EXPECT_EQ(model.RemainingTime(), "1min 31s");
  model.Destroy();
}

TEST_F(InGameEventServicesTest, TheDailyLiveButtonWritesItsRunningTimeAndCooldown) {
  // This second load leaves ev_short from the fixture in place; the time limit checked below is
  // that event's duration of 10 s.
  ASSERT_TRUE(ConfigManager::LoadJsonData(
      R"({"daily": {"DailyLiveInGameEventConfig": {"cooldown": 93784, "eventId": "ev_short"}}})"));
  engine().wallClock().SetManual(kInGameEventServicesJan1);
  // 93784 s is 86400 + 7200 + 180 + 4, so the long text with three units shows the minutes and the
  // short one with two units stops at the hours.
  contexts.meta().SetDailyLiveInGameEvent(DateTime::FromUnixSeconds(kInGameEventServicesJan1 + 93784));
  DailyLiveInGameEventViewModel model;
  model.Initialize(BindingValue());
  EXPECT_EQ(model.TimeLimit(), TimeHelper::FormatTimeChars(10, false, 4)) << "the event's duration";
  EXPECT_EQ(model.GetStatus(), DailyLiveInGameEventViewModel::State::Cooldown);
  EXPECT_EQ(model.Cooldown(), TimeHelper::FormatTimeChars(93784, true, 3));
  EXPECT_EQ(model.CooldownShort(), TimeHelper::FormatTimeChars(93784, true, 2));
  EXPECT_NE(model.Cooldown(), model.CooldownShort()) << "one day, two hours, three minutes";

  // Counted down on every 60th frame only.
  engine().wallClock().SetManual(kInGameEventServicesJan1 + 3600);
  while (engine().time().frameCount % 60 == 0) RunFrames(1);
  model.Update();
  EXPECT_EQ(model.Cooldown(), TimeHelper::FormatTimeChars(93784, true, 3));
  while (engine().time().frameCount % 60 != 0) RunFrames(1);
  model.Update();
  // On a multiple of 60 the text catches up in one step: 93784 - 3600 leaves 90184 s, one hour
  // less than before.
  EXPECT_EQ(model.Cooldown(), TimeHelper::FormatTimeChars(93784 - 3600, true, 3));
  model.Destroy();
}

}  // namespace
