/*
 * Runs the analytics service over a real store and frame callbacks and checks how it counts
 * sessions: when the index goes up, what the durations hold and when a login is reported. An
 * adapter handed to the service copies each login's data into a vector of the fixture, so a test
 * counts logins by its size. Play time comes from running frames, while time away comes from
 * pausing, moving the wall clock by hand and resuming. The service works through raw pointers to
 * the fixture's other objects, so it has to be destroyed before them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/services/MonoService.h"
#include "framework/utils/Dbg.h"
#include "save/database/DatabaseService.h"
#include "save/persistence/CorePersistenceService.h"
#include "services/ads/analytics/AbstractAnalyticsAdapter.h"
#include "services/ads/analytics/AnalyticsService.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::EngineTest;

// The adapter is moved into the service, but the vector stays with the fixture and must outlive
// it. Events other than "login" are dropped.
class LoginRecorder final : public AbstractAnalyticsAdapter {
 public:
  explicit LoginRecorder(std::vector<Json>* logins)
      : AbstractAnalyticsAdapter(AnalyticsEventType::Framework), logins(logins) {}
  void TrackCustomEvent(const std::string& name, const Json& data, const PayloadRegistry&,
                        const PayloadRegistry&) override {
    if (name == "login") logins->push_back(data);
  }

 private:
  std::vector<Json>* logins;
};

// The session manager as the analytics service starts it, over the bridge's
// frame and pause callbacks and a store in the data folder.
class SessionManagerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The flag is static and would stay set for later tests, so TearDown clears it.
    Dbg::isLoggable = true;
    mono = std::make_unique<MonoService>();
    database = std::make_unique<DatabaseService>();
    persistence = std::make_unique<CorePersistenceService>(database.get());
    AnalyticsAdapterMap adapters;
    adapters.Add(std::make_unique<LoginRecorder>(&logins));
    analytics = std::make_unique<AnalyticsService>(persistence.get(), nullptr, mono.get(), std::move(adapters));
    analytics->OnInit();
  }
  void TearDown() override {
    // Analytics holds raw pointers to mono and persistence, so it goes first. Persistence and
    // database are left to the member destructors, which run in reverse order of declaration:
    // persistence, then the database it points to.
    analytics.reset();
    mono.reset();
    Dbg::isLoggable = false;
    EngineTest::TearDown();
  }
  // Away from the game for `seconds` of the device's clock.
  void Away(double seconds) {
    engine().SendPause(true);
    // The clock has to move between the two callbacks, so that the resume sees the gap. A negative
    // value moves it back.
    engine().wallClock().SetManual(engine().wallClock().Now() + seconds);
    engine().SendPause(false);
  }

  std::vector<Json> logins;
  std::unique_ptr<MonoService> mono;
  std::unique_ptr<DatabaseService> database;
  std::unique_ptr<CorePersistenceService> persistence;
  std::unique_ptr<AnalyticsService> analytics;
};

TEST_F(SessionManagerTest, TheFirstLaunchStartsSessionOneWithOneLogin) {
  EXPECT_EQ(analytics->GetSessionIndex(), 1);
  EXPECT_EQ(analytics->GetSessionDuration(), 0);
  ASSERT_EQ(logins.size(), 1u);
  std::vector<std::string> keys;
  for (const auto& [key, value] : logins[0].items()) keys.push_back(key);
  // The comparison is exact: an added, missing or reordered key fails it.
  EXPECT_EQ(keys, (std::vector<std::string>{"battery_level", "battery_status", "device_model", "device_type",
                                            "device_unique_identifier", "graphics_memory_size", "operating_system",
                                            "system_memory_size"}));
  EXPECT_EQ(logins[0]["battery_level"], -1);
  EXPECT_EQ(logins[0]["battery_status"], "Unknown");
  EXPECT_EQ(logins[0]["device_unique_identifier"].get<std::string>().size(), 32u);
  EXPECT_TRUE(log.Contains("New session!  [{index : 1,{time : 0.00}]"));
}

TEST_F(SessionManagerTest, OnlyMoreThanTwentyMinutesAwayStartsANewSession) {
  // Sixty frames make one second of play, so a frame is 1/60 s.
  RunFrames(60);
  const float played = analytics->GetSessionDuration();
  EXPECT_NEAR(played, 1.0f, 1e-3);

  // The limit is 20 x 60 = 1200 s, and this stays one second under it. The duration must match
  // exactly, as time away adds no play time.
  Away(1199);
  EXPECT_EQ(analytics->GetSessionIndex(), 1);
  EXPECT_EQ(analytics->GetSessionDuration(), played);
  EXPECT_EQ(logins.size(), 1u);

  Away(1201);
  EXPECT_EQ(analytics->GetSessionIndex(), 2);
  EXPECT_EQ(analytics->GetSessionDuration(), 0);
  // No frame has run since the first 60, so the total still equals the first session's time.
  EXPECT_EQ(analytics->GetTotalDuration(), played) << "the total never resets";
  EXPECT_EQ(logins.size(), 2u);

  Away(-5000);  // the device's clock moved back
  EXPECT_EQ(analytics->GetSessionIndex(), 2);
  EXPECT_EQ(logins.size(), 2u);
  EXPECT_TRUE(log.Contains("Session recovered!  [{index : 2,{time : "));
}

TEST_F(SessionManagerTest, PlayTimeFollowsTheScaledFrameTime) {
  engine().time().timeScale = 0;
  RunFrames(30);
  EXPECT_EQ(analytics->GetSessionDuration(), 0);
  EXPECT_EQ(analytics->GetTotalDuration(), 0);
  engine().time().timeScale = 2;
  // 30 frames of 1/60 s at scale 2 give 1 s.
  RunFrames(30);
  EXPECT_NEAR(analytics->GetTotalDuration(), 1.0f, 1e-3);
}

TEST_F(SessionManagerTest, TheCountersLastAcrossARestart) {
  RunFrames(60);
  engine().SendPause(true);  // saves the session
  // The order matters: the pause puts the session into persistence, this save passes it to the
  // database, and only then may a new persistence object read it back.
  persistence->Save(true);
  analytics.reset();
  persistence = std::make_unique<CorePersistenceService>(database.get());
  // Drops the login of the first start, so that the empty check at the end speaks for the second
  // start alone.
  logins.clear();
  // 600 s is under the 1200 s limit, so the restart continues session 1 and reports no login.
  engine().wallClock().SetManual(engine().wallClock().Now() + 600);
  AnalyticsAdapterMap adapters;
  adapters.Add(std::make_unique<LoginRecorder>(&logins));
  analytics = std::make_unique<AnalyticsService>(persistence.get(), nullptr, mono.get(), std::move(adapters));
  analytics->OnInit();
  EXPECT_EQ(analytics->GetSessionIndex(), 1);
  EXPECT_NEAR(analytics->GetSessionDuration(), 1.0f, 1e-3);
  EXPECT_TRUE(logins.empty());
}

}  // namespace
