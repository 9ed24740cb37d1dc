/*
 * Tests how TimeModule asks the server for its time, keeps a clock from the reply and retries when
 * it can't. The module runs on an engine whose frames the tests step by hand, while replies come
 * over real HTTP, so tests count frames for delays and poll for replies. Status changes are
 * collected in `statuses`, and the request log and the module's log lines show how often it asked.
 * Every frame lasts 0.25 s, which makes the two-second retry eight frames.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "backend/modules/time/TimeModule.h"
#include "tests/backend/SessionFixture.h"

namespace {

using backend::TimeModule;
using backend_testing::json;
using backend_testing::SessionTest;

class TimeModuleTest : public SessionTest {
 protected:
  static constexpr int64_t kServerNanos = 1650000000999000000;  // 2022-04-15T05:20:00.999Z

  static void SetUpTestSuite() { StartServer(json::object()); }
  static void TearDownTestSuite() { StopServer(); }

  void SetUp() override {
    SessionTest::SetUp();
    SetDelta(0.25);
    client = std::make_unique<gs::Client>(server().Params(), settings);
    // Signs in before the server's clock is moved to 2022; a session issued after that would
    // already be expired by the client's clock.
    session = client->AuthenticateDevice("device-" + testing_support::RandomHex(16)).Wait();
    SetServerNanos(kServerNanos);
    time = std::make_unique<TimeModule>(mono.get());
    // Subscribed before any Init, so the first change is caught too. The handler and Statuses()
    // share the mutex, since a change may arrive while the test reads.
    time->OnTimeStatusChanged.Subscribe(Event<TimeStatus>::Handler::From([this](TimeStatus s) {
      std::lock_guard lock(mutex);
      statuses.push_back(s);
    }));
    server().ClearRequests();
  }
  void TearDown() override {
    // The client first: its calls in flight end while the module still lives.
    client.reset();
    time->Destroy().Wait();
    time.reset();
    SessionTest::TearDown();
  }

  void Init(gs::SessionPtr with) {
    time->Init(client.get(), std::move(with), mono.get(), nullptr, dispatcher.get()).Wait();
  }
  std::vector<TimeStatus> Statuses() {
    std::lock_guard lock(mutex);
    return statuses;
  }
  bool Synced() {
    return WaitFor([&] { return time->IsTimeSynced(); });
  }

  std::unique_ptr<gs::Client> client;
  gs::SessionPtr session;
  std::unique_ptr<TimeModule> time;
  std::mutex mutex;
  std::vector<TimeStatus> statuses;
};

TEST_F(TimeModuleTest, SyncsToTheWholeSecondThenAdvancesWithFramesOnlyWhileSynced) {
  EXPECT_EQ(time->UtcNow(), DateTime{}) << "the earliest date-time before any reply";
  Init(session);
  ASSERT_TRUE(Synced());
  // The server's .999 of a second is dropped, not rounded up.
  EXPECT_EQ(time->UtcNow().ToIsoString(), "2022-04-15T05:20:00Z");
  EXPECT_EQ(Statuses(), (std::vector<TimeStatus>{TimeStatus::Syncing, TimeStatus::Synced}));
  EXPECT_EQ(RequestsOf("rpc/GetCurrentTime").at(0).at("body"), nullptr) << "sent without a payload";
  const DateTime local = time->Now();
  RunFrames(2);
  // Two frames of 0.25 s move the clock by 0.5 s, and the local clock by the same amount.
  EXPECT_EQ(time->UtcNow(), DateTime::FromUnixSeconds(1650000000.5));
  EXPECT_EQ(time->Now().SecondsSince(local), 0.5);
  // Reset: not synced at once and silently; the clock stands until the next reply.
  time->Reset();
  EXPECT_FALSE(time->IsTimeSynced());
  // Still the two from the first synchronisation: Reset() changes the status without notifying.
  EXPECT_EQ(Statuses().size(), 2u);
  const DateTime stood = time->UtcNow();
  SetServerNanos(kServerNanos + 60'000'000'000);
  // Holding the reply for 300 ms leaves time to run frames while the module is still syncing.
  server().Script("rpc/GetCurrentTime", json::array({{{"delay_ms", 300}, {"body", R"({"ret_code":"0","data":1})"}}}));
  RunFrames(1);  // the resynchronisation starts; its reply is held back
  RunFrames(2);
  EXPECT_EQ(time->UtcNow(), stood) << "while syncing the clock stands still";
  ASSERT_TRUE(Synced());
  EXPECT_EQ(Statuses().back(), TimeStatus::Synced);
}

TEST_F(TimeModuleTest, WithoutASessionItRetriesEveryTwoSecondsAndStaysNotSynced) {
  Init(nullptr);
  EXPECT_EQ(log.Count("[ServerConnection] Can not request new server time ..."), 1u);
  EXPECT_TRUE(time->HasPendingSync());
  RunFrames(8);
  // Eight frames make two seconds, so each batch adds exactly one more attempt to the one made in
  // Init.
  EXPECT_EQ(log.Count("[ServerConnection] Can not request new server time ..."), 2u);
  RunFrames(8);
  EXPECT_EQ(log.Count("[ServerConnection] Can not request new server time ..."), 3u);
  EXPECT_EQ(time->GetStatus(), TimeStatus::NotSynced);
  // An attempt without a session never reaches Syncing, so there is no change to report and no
  // request to send.
  EXPECT_TRUE(Statuses().empty());
  EXPECT_TRUE(server().Requests().empty());
}

TEST_F(TimeModuleTest, AFailedRequestIsRetriedTwoSecondsLater) {
  server().Script("rpc/GetCurrentTime", json::array({{{"status", 500}, {"body", R"({"message":"down"})"}}}));
  Init(session);
  ASSERT_TRUE(
      WaitFor([&] { return log.Contains("[ServerConnection] Failed to get current time. Requesting server time"); }));
  EXPECT_EQ(time->GetStatus(), TimeStatus::NotSynced);
  // Seven frames are 1.75 s, just short of the retry, so the failed request is still the only one.
  RunFrames(7);
  EXPECT_EQ(RequestsOf("rpc/GetCurrentTime").size(), 1u);
  // The eighth frame sends the retry; the limit of 20 leaves room for the reply to arrive.
  ASSERT_TRUE(FramesUntil([&] { return time->IsTimeSynced(); }, 20));
  EXPECT_EQ(Statuses(), (std::vector<TimeStatus>{TimeStatus::Syncing, TimeStatus::NotSynced, TimeStatus::Syncing,
                                                 TimeStatus::Synced}));
}

TEST_F(TimeModuleTest, PauseKillsThePendingRetryAndResumesWithAtMostOne) {
  RunFrames(1);  // the bridge's object hears application events once it has started
  Init(nullptr);
  ASSERT_TRUE(time->HasPendingSync());
  engine().SendPause(true);
  EXPECT_FALSE(time->HasPendingSync());
  EXPECT_TRUE(log.Contains("[ServerConnection] Application went background time is not synced"));
  time->UpdateSession(session);
  // Each resume schedules a request and the following pause cancels it, so three rounds log three
  // times but leave one request pending.
  for (int i = 0; i < 3; ++i) {
    engine().SendPause(true);
    engine().SendPause(false);
  }
  EXPECT_TRUE(time->HasPendingSync());
  EXPECT_EQ(log.Count("[ServerConnection] Application came from background. Requesting new server time"), 3u);
  RunFrames(1);
  ASSERT_TRUE(Synced());
  // Another 2.5 s, longer than the retry interval, would bring out any retry that had survived the
  // pauses.
  RunFrames(10);
  EXPECT_EQ(RequestsOf("rpc/GetCurrentTime").size(), 1u);
  // Paused while synced: not synced; resumed: synced again.
  engine().SendPause(true);
  EXPECT_EQ(time->GetStatus(), TimeStatus::NotSynced);
  engine().SendPause(false);
  ASSERT_TRUE(FramesUntil([&] { return time->IsTimeSynced(); }, 20));
}

TEST_F(TimeModuleTest, ASecondInitHandlesEachReplyTwiceAndNotifiesOnce) {
  Init(nullptr);
  Init(session);
  ASSERT_TRUE(Synced());
  // The log line counts handlings of the reply, two for the one request. The second finds the
  // clock already synced, so Synced is reported once.
  ASSERT_TRUE(WaitFor([&] { return log.Count("[ServerConnection] Received Server Time.") == 2; }));
  EXPECT_EQ(Statuses(), (std::vector<TimeStatus>{TimeStatus::Syncing, TimeStatus::Synced}));
  EXPECT_EQ(RequestsOf("rpc/GetCurrentTime").size(), 1u);
}

}  // namespace
