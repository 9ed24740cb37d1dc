/*
 * Checks when the rate handler asks for a review. TriggerRate reads the player level and current
 * level from the meta context and the trigger level from the config context, then calls a service
 * that counts the requests. The contexts and the logging flag are shared by the whole process, so
 * the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/engagement/RateHandlerService.h"
#include "ecs/Contexts.h"
#include "framework/services/AbstractService.h"
#include "framework/utils/Dbg.h"
#include "generated/ConfigContext.h"
#include "generated/MetaContext.h"
#include "services/engagement/rate/IRateService.h"
#include "support/EngineFixture.h"

namespace {

struct CountingRateService final : AbstractService, IRateService {
  int requests = 0;
  void OnInit() override { Status = ServiceStatus::INITIALIZED; }
  void OnDestroy() override { Status = ServiceStatus::DESTROYED; }
  void RequestReview() override { ++requests; }
};

class RateHandlerServiceTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Contexts::sharedInstance().Reset();
    // The test looks for the handler's log line, which needs logging switched on.
    Dbg::isLoggable = true;
    handler.OnInit();
  }
  void TearDown() override {
    handler.OnDestroy();
    Dbg::isLoggable = false;
    Contexts::sharedInstance().Reset();
    EngineTest::TearDown();
  }
  CountingRateService rate;
  // Declared after the service it points to, so it is built later and destroyed first.
  RateHandlerService handler{&rate};
};

// A request needs the player level to equal the trigger and the current level to be 1. Level 6
// against a trigger of 5 does not ask, so a level that was skipped is not made up for later.
TEST_F(RateHandlerServiceTest, AsksAtTheTriggerLevelOnlyOnTheFirstLevel) {
  struct Case {
    std::optional<int> playerLevel;
    std::optional<int> currentLevel;
    std::optional<int> triggerLevel;
    bool asks;
  };
  const Case cases[] = {
      {5, 1, 5, true},
      {5, 2, 5, false},
      {4, 1, 5, false},
      {6, 1, 5, false},
      {std::nullopt, 1, 5, false},  // before the player's data is loaded
      {5, std::nullopt, 5, false},
      {5, 1, std::nullopt, false},  // no rate configuration
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "player " << c.playerLevel.value_or(-1) << ", current "
                                    << c.currentLevel.value_or(-1) << ", trigger " << c.triggerLevel.value_or(-1));
    // Clears the values of the previous row, so that a nullopt means the value is really absent.
    Contexts::sharedInstance().Reset();
    MetaContext& meta = Contexts::sharedInstance().meta();
    if (c.playerLevel) meta.SetPlayerLevel(*c.playerLevel);
    if (c.currentLevel) meta.SetCurrentLevel(*c.currentLevel);
    if (c.triggerLevel) Contexts::sharedInstance().config().SetRateConfig(*c.triggerLevel);
    rate.requests = 0;
    log.Clear();
    handler.TriggerRate();
    EXPECT_EQ(rate.requests, c.asks ? 1 : 0);
    // The log line has to appear exactly when the request is made.
    EXPECT_EQ(log.Contains("Show Native Rate Popup"), c.asks);
  }
}

// The handler keeps no record of having asked, so limiting repeats is up to its caller.
TEST_F(RateHandlerServiceTest, AsksEachTimeItRunsAtThatLevel) {
  Contexts::sharedInstance().meta().SetPlayerLevel(5);
  Contexts::sharedInstance().meta().SetCurrentLevel(1);
  Contexts::sharedInstance().config().SetRateConfig(5);
  handler.TriggerRate();
  handler.TriggerRate();
  EXPECT_EQ(rate.requests, 2);
}

}  // namespace
