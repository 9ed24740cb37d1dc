/*
 * Steps a connection tracker through simulated frames and checks the statuses it announces, then
 * checks the time service it depends on. Connection tests set reachability on the engine's
 * application and sync state on a watched clock, run frames so the tracker samples, and compare
 * its status with the list the fixture's listener collects. The tracker holds plain pointers to
 * the clock and the frame bridge, so both have to outlive it. The time service tests cover who
 * hears the sync raised during init and how local time follows the process time zone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/services/AbstractService.h"
#include "framework/services/MonoService.h"
#include "services/engagement/time/ConnectionHandlerService.h"
#include "services/engagement/time/ITimeService.h"
#include "services/engagement/time/TimeService.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::EngineTest;

// The device clock with its sync state and resets visible to the test.
class WatchedTime final : public AbstractService, public ITimeService {
 public:
  // Handlers go into the public event below, so a test that raises it reaches the tracker
  // directly.
  void AddTimeStatusChangedListener(const Event<TimeStatus>::Handler& handler) override { changed.Subscribe(handler); }
  void RemoveTimeStatusChangedListener(const Event<TimeStatus>::Handler& handler) override {
    changed.Unsubscribe(handler);
  }
  DateTime Now() override { return TimeService::DeviceLocalNow(); }
  DateTime UtcNow() override { return TimeService::DeviceLocalNow(); }
  float DeltaTime() override { return 0; }
  bool IsTimeSynced() override { return synced; }
  void Reset() override { ++resets; }

  Event<TimeStatus> changed;
  // Starts synced so that a reachable sample connects at once; a test sets it to false to hold the
  // tracker at Connecting.
  bool synced = true;
  int resets = 0;
};

// The tracker over the engine-loop bridge, with the frames and the
// device's reachability stepped by the test.
class ConnectionHandlerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    mono = std::make_unique<MonoService>();
  }
  void TearDown() override {
    // The tracker goes before the bridge whose raw pointer it was given. The destroy test has
    // already called OnDestroy by now, so a second call has to be harmless.
    if (tracker) tracker->OnDestroy();
    tracker.reset();
    mono.reset();
    EngineTest::TearDown();
  }
  void Start(bool needsInternet) {
    tracker = std::make_unique<ConnectionHandlerService>(&time, mono.get(), needsInternet);
    // The listener is added before OnInit, so a status announced from init onwards is recorded.
    tracker->AddConnectionStatusChangedListener(
        Event<ConnectionStatus>::Handler::From([this](ConnectionStatus s) { seen.push_back(s); }));
    tracker->OnInit();
  }
  // Adding 0.5 rounds to the nearest frame where the cast alone would cut down. With a step of
  // 1/60 s, 1.9 s gives 114 frames even if the division lands just below that.
  void Seconds(double seconds) { RunFrames(static_cast<int>(seconds / kDelta + 0.5)); }
  void Reachable(bool reachable) {
    engine().application().internetReachability = reachable ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                            : engine::NetworkReachability::NotReachable;
  }

  WatchedTime time;
  std::unique_ptr<MonoService> mono;
  std::unique_ptr<ConnectionHandlerService> tracker;
  std::vector<ConnectionStatus> seen;
};

// The two checks bracket the first sample: nothing at 1.9 s, connected by 2.1 s, which puts it
// about two seconds after init.
TEST_F(ConnectionHandlerTest, WithoutNeedOfInternetItConnectsAfterOneSampleAndStays) {
  Reachable(false);  // not asked when the time needs no internet
  Start(false);
  EXPECT_EQ(tracker->GetStatus(), ServiceStatus::INITIALIZING);
  Seconds(1.9);
  EXPECT_EQ(tracker->GetConnectionStatus(), ConnectionStatus::NotConnected);
  Seconds(0.2);
  EXPECT_EQ(tracker->GetConnectionStatus(), ConnectionStatus::Connected);
  EXPECT_EQ(tracker->GetStatus(), ServiceStatus::INITIALIZED) << "initialised at the first connection";
  Seconds(10);
  // Ten more seconds span several sampling periods, yet the list still holds a single entry,
  // because an unchanged status is not announced again.
  EXPECT_EQ(seen, std::vector<ConnectionStatus>{ConnectionStatus::Connected});
}

// Time since init runs as follows: connected at 2.1 s, unreachable from then on, still connected
// at 4.1 s, slow at 6.1 s, dropped at 8.1 s with one reset. The reset belongs to the step from
// slow to not connected, so the failed samples up to 14.1 s add none.
TEST_F(ConnectionHandlerTest, FailedSamplesSlowThenDropTheConnectionAndResetTheTime) {
  Reachable(true);
  Start(true);
  Seconds(2.1);
  ASSERT_EQ(tracker->GetConnectionStatus(), ConnectionStatus::Connected);
  Reachable(false);
  Seconds(2);  // the sample taken before the change still counts as reachable
  EXPECT_EQ(tracker->GetConnectionStatus(), ConnectionStatus::Connected);
  Seconds(2);
  EXPECT_EQ(tracker->GetConnectionStatus(), ConnectionStatus::ConnectedSlow);
  EXPECT_EQ(time.resets, 0);
  Seconds(2);
  EXPECT_EQ(tracker->GetConnectionStatus(), ConnectionStatus::NotConnected);
  EXPECT_EQ(time.resets, 1);
  Seconds(6);
  EXPECT_EQ(time.resets, 1) << "no connection to lose";
  Reachable(true);
  time.synced = false;
  // Two sampling periods and a margin, because the first sample after the change can still carry
  // the unreachable result.
  Seconds(4.1);
  EXPECT_EQ(tracker->GetConnectionStatus(), ConnectionStatus::Connecting) << "reachable, the time not yet synced";
  // The event says Synced while IsTimeSynced still returns false, so the tracker has to ask the
  // service and not rely on the event's value alone.
  time.changed.Raise(TimeStatus::Synced);
  EXPECT_EQ(tracker->GetConnectionStatus(), ConnectionStatus::Connecting) << "still unsynced";
  time.synced = true;
  time.changed.Raise(TimeStatus::Synced);
  EXPECT_EQ(tracker->GetConnectionStatus(), ConnectionStatus::Connected);
  // The synced flag is still true here, so it is the raised status itself that drops the
  // connection, without waiting for a sample.
  time.changed.Raise(TimeStatus::Syncing);
  EXPECT_EQ(tracker->GetConnectionStatus(), ConnectionStatus::NotConnected);
  EXPECT_EQ(seen, (std::vector<ConnectionStatus>{ConnectionStatus::Connected, ConnectionStatus::ConnectedSlow,
                                                 ConnectionStatus::NotConnected, ConnectionStatus::Connecting,
                                                 ConnectionStatus::Connected, ConnectionStatus::NotConnected}));
}

// No frames run in this test, so both changes come from the direct calls and not from sampling.
TEST_F(ConnectionHandlerTest, TheSameStatusTwiceIsAnnouncedOnce) {
  Start(true);
  tracker->SetConnectionStatus(ConnectionStatus::ConnectedSlow);
  tracker->SetConnectionStatus(ConnectionStatus::ConnectedSlow);
  EXPECT_EQ(seen, std::vector<ConnectionStatus>{ConnectionStatus::ConnectedSlow});
  EXPECT_EQ(tracker->GetStatus(), ServiceStatus::INITIALIZING) << "only a connection initialises it";
}

// Four seconds would be enough to connect without internet, as the first test shows, so an empty
// list means sampling has stopped. The subscription must be gone too, since the clock outlives the
// tracker and would otherwise call into a deleted object.
TEST_F(ConnectionHandlerTest, ADestroyedTrackerStopsSamplingAndListening) {
  Start(false);
  tracker->OnDestroy();
  Seconds(4);
  time.changed.Raise(TimeStatus::NotSynced);
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(time.changed.HasSubscribers());
}

class TimeServiceTest : public EngineTest {};

// OnInit raises Synced before it returns, and a handler added afterwards gets no replay.
// IsTimeSynced is true even before init, so a late subscriber has to query it instead of waiting
// for the event.
TEST_F(TimeServiceTest, OnlyHandlersSubscribedBeforeInitHearTheSync) {
  TimeService time(nullptr);
  EXPECT_TRUE(time.IsTimeSynced());
  int early = 0;
  int late = 0;
  time.AddTimeStatusChangedListener(Event<TimeStatus>::Handler::From([&early](TimeStatus s) {
    EXPECT_EQ(s, TimeStatus::Synced);
    ++early;
  }));
  time.OnInit();
  time.AddTimeStatusChangedListener(Event<TimeStatus>::Handler::From([&late](TimeStatus) { ++late; }));
  EXPECT_EQ(time.GetStatus(), ServiceStatus::INITIALIZED);
  EXPECT_TRUE(time.IsTimeSynced());
  EXPECT_EQ(early, 1);
  EXPECT_EQ(late, 0);
}

// Sets the process time zone for one test.
class FixedZone {
 public:
  explicit FixedZone(const char* zone) {
    // Copied into a string because the pointer from getenv may no longer be valid after setenv.
    if (const char* old = std::getenv("TZ")) previous = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~FixedZone() {
    // An unset variable and an empty one mean different things to the C library, so the optional
    // keeps them apart and an unset one is removed again. The tzset call then makes the library
    // reread the result.
    if (previous)
      ::setenv("TZ", previous->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }

 private:
  std::optional<std::string> previous;
};

// POSIX zone strings count hours west of Greenwich as positive, hence the opposite signs: IST-5:30
// is 19800 s ahead and HST10 is 36000 s behind. The near-exact comparison needs Now and UtcNow to
// read the same instant.
TEST_F(TimeServiceTest, LocalTimeIsUniversalTimePlusTheZoneOffset) {
  TimeService time(nullptr);
  const struct {
    const char* zone;
    double offset;
  } zones[] = {{"UTC0", 0}, {"IST-5:30", 5.5 * 3600}, {"HST10", -10 * 3600}};
  for (const auto& z : zones) {
    SCOPED_TRACE(z.zone);
    // Scoped to the loop body, so the earlier zone is restored before the next one is set.
    const FixedZone zone(z.zone);
    EXPECT_DOUBLE_EQ(time.Now().SecondsSince(time.UtcNow()), z.offset);
  }
}

}  // namespace
