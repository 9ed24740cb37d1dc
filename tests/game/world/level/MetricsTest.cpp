/*
 * Checks the counters of a level session along their whole path: created by
 * InitializeLevelSession, advanced by MetricsSystem on each Execute, saved when the level is left
 * and read back on re-entry. The fixture owns its contexts and gives the system a callback for the
 * running session index, so a test can move that index while a level is open. A level session has
 * to exist before metrics() or Leave() is called.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string_view>

#include "ecs/Contexts.h"
#include "game/world/level/metrics/LevelSessionExtensions.h"
#include "game/world/level/metrics/MetricsSystem.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Group.h"
#include "save/ComponentMaps.h"
#include "save/GameSaveData.h"
#include "support/EngineFixture.h"

namespace {

class LevelMetrics : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    contexts.Reset();
    EngineTest::TearDown();
  }
  Metrics& metrics() { return contexts.game().levelSession().metrics; }
  // Leaves the level the way a level is left: the session goes into the
  // world record, then its entity goes.
  BoardSaveData Leave() {
    BoardSaveData record;
    const std::string_view only[] = {"LevelSession"};
    // The record is filled while the entity is still alive; once it is destroyed the group is
    // empty and a re-entry would have nothing to restore.
    record.sessionMetrics = ToComponentMapList<GameEntity>(contexts.game().GetGroup(GameMatcher::LevelSession()), only);
    contexts.game().levelSessionEntity()->Destroy();
    return record;
  }
  // Sets both clocks because they feed different counters: the scaled delta gives the frame rate,
  // the unscaled one the play time.
  void Frame(float dt, float unscaled) {
    engine().time().deltaTime = dt;
    engine().time().unscaledDeltaTime = unscaled;
    system.Execute();
  }

  Contexts contexts;
  // The lambda below reads this when it is called, so assigning to it in a test changes what the
  // system sees next.
  int32_t session = 3;
  MetricsSystem system{contexts, [this] { return session; }};
};

TEST_F(LevelMetrics, AFirstEntryStartsANewSessionOfTheRunningIndex) {
  LevelSessionExtensions::InitializeLevelSession(contexts, nullptr, 3);
  EXPECT_EQ(metrics().sessionIndex, 3);
  EXPECT_EQ(metrics().completedOrder, 0);
  EXPECT_EQ(metrics().duration, 0);
}

TEST_F(LevelMetrics, ReEntryKeepsTheCountersOfTheSameSessionAndRestartsTheDuration) {
  struct Case {
    int32_t sessionAtReEntry;
    int32_t completedOrder, sessionIndex;
    const char* what;
  };
  // Re-entry under index 3 matches the recorded 3 and keeps the 4 orders; under index 4 the
  // counters start again from 0.
  const Case cases[] = {{3, 4, 3, "the same analytics session"}, {4, 0, 4, "a newer session resets all"}};
  for (const Case& c : cases) {
    LevelSessionExtensions::InitializeLevelSession(contexts, nullptr, 3);
    metrics().completedOrder = 4;
    metrics().plantSpawned = 9;
    metrics().goldGained = 12.5;
    Frame(0.5f, 0.5f);
    const BoardSaveData record = Leave();
    LevelSessionExtensions::InitializeLevelSession(contexts, &record, c.sessionAtReEntry);
    EXPECT_EQ(metrics().completedOrder, c.completedOrder) << c.what;
    EXPECT_EQ(metrics().plantSpawned, c.completedOrder == 0 ? 0 : 9) << c.what;
    EXPECT_EQ(metrics().goldGained, c.completedOrder == 0 ? 0 : 12.5) << c.what;
    EXPECT_EQ(metrics().sessionIndex, c.sessionIndex) << c.what;
    EXPECT_EQ(metrics().duration, 0) << c.what;
    contexts.game().levelSessionEntity()->Destroy();
  }
}

TEST_F(LevelMetrics, FramesCountTheirRateAndPlayTimeButATimelessFrameCountsNothing) {
  LevelSessionExtensions::InitializeLevelSession(contexts, nullptr, 3);
  Frame(0.5f, 0.25f);
  Frame(0.25f, 0.25f);
  // The rates are 1 / 0.5 = 2 and 1 / 0.25 = 4: together 6 over 2 frames, an average of 3. The
  // play time is 0.25 + 0.25.
  EXPECT_DOUBLE_EQ(metrics().totalFps, 6);
  EXPECT_EQ(metrics().totalFrame, 2);
  EXPECT_FLOAT_EQ(metrics().avgFPS, 3);
  EXPECT_DOUBLE_EQ(metrics().duration, 0.5);
  // A zero scaled delta has no rate, so the frame stays out of the average, yet its 0.125 unscaled
  // seconds still reach the duration.
  Frame(0, 0.125f);
  EXPECT_DOUBLE_EQ(metrics().totalFps, 6);
  EXPECT_EQ(metrics().totalFrame, 2);
  EXPECT_FLOAT_EQ(metrics().avgFPS, 3);
  EXPECT_DOUBLE_EQ(metrics().duration, 0.625);
}

TEST_F(LevelMetrics, AFrameCountLoadedAtItsTopStaysThere) {
  LevelSessionExtensions::InitializeLevelSession(contexts, nullptr, 3);
  // One more increment would overflow the signed count, so it has to hold at the maximum.
  metrics().totalFrame = std::numeric_limits<int32_t>::max();
  Frame(0.5f, 0.5f);
  EXPECT_EQ(metrics().totalFrame, std::numeric_limits<int32_t>::max());
}

TEST_F(LevelMetrics, TheDurationStopsOnceTheWorldIsCompleted) {
  LevelSessionExtensions::InitializeLevelSession(contexts, nullptr, 3);
  GameEntity* world = contexts.game().SetWorld("w");
  Frame(0.5f, 0.5f);
  world->AddWorldCompleted(0);
  Frame(0.5f, 0.5f);
  EXPECT_DOUBLE_EQ(metrics().duration, 0.5);
  EXPECT_EQ(metrics().totalFrame, 2) << "the rate keeps counting";
}

TEST_F(LevelMetrics, AResumeInANewerSessionRestartsTheCounters) {
  system.Initialize();    // no engine-loop bridge to listen to: nothing to register
  system.OnPause(false);  // no session: nothing to do
  LevelSessionExtensions::InitializeLevelSession(contexts, nullptr, 3);
  metrics().completedOrder = 2;
  system.OnPause(false);
  EXPECT_EQ(metrics().completedOrder, 2) << "the same session";
  // The index moves while the level is open; the counters react at the next resume, not at the
  // change itself.
  session = 5;
  system.OnPause(true);
  EXPECT_EQ(metrics().completedOrder, 2) << "pausing changes nothing";
  system.OnPause(false);
  EXPECT_EQ(metrics().completedOrder, 0);
  EXPECT_EQ(metrics().sessionIndex, 5);
  system.Execute();  // runs without services
}

}  // namespace
