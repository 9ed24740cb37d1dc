// Remote configuration against the real cloud server: defaults before any
// fetch, a fetch and activation after readiness, the 12-hour cache on resume.
#include <gtest/gtest.h>

#include "app/cloud/CloudServiceFixture.h"

namespace {

// The server's name for the fetch call, used both to count it and to make the next one fail.
constexpr const char* kFetch = "remote_config/fetch";

class RemoteConfigServiceTest : public cloud_testing::CloudServiceTest {
 protected:
  void OnActivated() { ++activations; }
  void StartServices() override {
    CloudServiceTest::StartServices();
    // Subscribed after the base start, which is soon enough because readiness reaches the main
    // thread later. A restart runs through here too, so the new service gets its own subscription.
    remoteConfig->OnRemoteConfigActivated.Subscribe(Event<>::Handler(this, &RemoteConfigServiceTest::OnActivated));
  }
  // The clock moves while the game is paused, so on return the service sees that much time gone at
  // once.
  void Resume(double afterSeconds) {
    engine().SendPause(true);
    engine().wallClock().Advance(afterSeconds);
    engine().SendPause(false);
  }
  std::string MinVersion() { return remoteConfig->GetRemoteConfig(RemoteConfigConstants::MinVersionKey).StringValue(); }

  int activations = 0;
};

TEST_F(RemoteConfigServiceTest, BeforeAnyFetchTheMinimumVersionReadsItsDefault) {
  // The server already holds 2.0, so reading 0.0.0 below shows the built-in default and not a
  // fetched value.
  server->SetTemplate(R"({"prod_android_min_version":"2.0"})");
  StartServices();
  EXPECT_EQ(MinVersion(), "0.0.0");  // readiness has not reached the main thread yet
  EXPECT_FALSE(remoteConfig->IsRemoteConfigActivated);
}

TEST_F(RemoteConfigServiceTest, AFetchActivatesOnceAndAResumeUsesTheCacheForTwelveHours) {
  server->SetTemplate(R"({"prod_android_min_version":"2.0","prod_android_rate":"0.25","prod_android_on":"true"})");
  StartServices();
  ASSERT_TRUE(Settle([&] { return activations == 1; }));
  // Runs on after the first activation, so a second one would show up in the count below.
  SettleQuiet();
  EXPECT_EQ(activations, 1);
  EXPECT_TRUE(remoteConfig->IsRemoteConfigActivated);
  EXPECT_TRUE(log.Contains("RemoteConfig loaded and ready for use. Last fetch time "));
  EXPECT_EQ(MinVersion(), "2.0");
  // The template holds its values as strings; the number and the truth value are converted when
  // they are read.
  EXPECT_DOUBLE_EQ(remoteConfig->GetRemoteConfig("prod_android_rate").DoubleValue(), 0.25);
  EXPECT_TRUE(remoteConfig->GetRemoteConfig("prod_android_on").BooleanValue());
  EXPECT_EQ(server->CallCount(kFetch), 1);

  // Changed on the server while the cache is still valid: the resume after 3 h activates again but
  // keeps reading 2.0.
  server->SetTemplate(R"({"prod_android_min_version":"3.0"})");
  Resume(3 * 3600);
  ASSERT_TRUE(Settle([&] { return activations == 2; }));
  EXPECT_EQ(server->CallCount(kFetch), 1) << "a resume within 12 h takes the cache";
  EXPECT_EQ(MinVersion(), "2.0");

  Resume(10 * 3600);  // 13 h after the network fetch
  ASSERT_TRUE(Settle([&] { return activations == 3; }));
  EXPECT_EQ(server->CallCount(kFetch), 2);
  EXPECT_EQ(MinVersion(), "3.0");
}

TEST_F(RemoteConfigServiceTest, TheCacheOutlivesARestartOfTheGame) {
  server->SetTemplate(R"({"prod_android_min_version":"2.0"})");
  StartServices();
  ASSERT_TRUE(Settle([&] { return activations == 1; }));
  StopServices();
  // Reset so that the wait below needs an activation from the restarted services.
  activations = 0;
  engine().wallClock().Advance(3600);
  StartServices();
  ASSERT_TRUE(Settle([&] { return activations == 1; }));
  // The server's count spans both runs, so 1 means the second start made no fetch.
  EXPECT_EQ(server->CallCount(kFetch), 1);
  EXPECT_EQ(MinVersion(), "2.0");
}

TEST_F(RemoteConfigServiceTest, WithoutReachabilityNothingIsFetchedUntilAResumeOnline) {
  server->SetTemplate(R"({"prod_android_min_version":"2.0"})");
  engine().application().internetReachability = engine::NetworkReachability::NotReachable;
  StartServices();
  // Waits for the log line, which proves that the check was reached; without it, zero fetches
  // could just mean too early.
  ASSERT_TRUE(Settle([&] { return log.Contains("Network is not reachable. Do not fetch FirebaseRemoteConfig."); }));
  SettleQuiet();
  EXPECT_FALSE(remoteConfig->IsRemoteConfigActivated);
  EXPECT_EQ(activations, 0);
  EXPECT_EQ(server->CallCount(kFetch), 0);

  engine().application().internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  // One minute is enough here, because no earlier fetch has filled the cache.
  Resume(60);
  ASSERT_TRUE(Settle([&] { return activations == 1; }));
  EXPECT_EQ(MinVersion(), "2.0");
}

TEST_F(RemoteConfigServiceTest, AFailedFetchKeepsTheEarlierValuesAndRaisesNothing) {
  server->SetTemplate(R"({"prod_android_min_version":"2.0"})");
  StartServices();
  ASSERT_TRUE(Settle([&] { return activations == 1; }));
  // Each entry breaks the next fetch in its own way. Stopping the server comes last, since the
  // entries before it need it running.
  const struct {
    const char* name;
    std::function<void(cloud_server::CloudServer&)> arrange;
  } cases[] = {
      {"failed by the hook", [](cloud_server::CloudServer& s) { s.FailNext(kFetch, 8002); }},
      {"aggregate", [](cloud_server::CloudServer& s) { s.FailNext(kFetch, 8003, true); }},
      {"not JSON", [](cloud_server::CloudServer& s) { s.GarbleNext(kFetch); }},
      {"malformed template", [](cloud_server::CloudServer& s) { s.SetTemplate(R"({"prod_android_min_version":9})"); }},
      {"server down", [](cloud_server::CloudServer& s) { s.Stop(); }},
  };
  int fetches = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The entries log the same failure, so the old line has to go or it would end the next wait at
    // once.
    log.Clear();
    c.arrange(server.server());
    // 13 h is past the cache's 12, so each resume has to try the network.
    Resume(13 * 3600);
    // In a raw string the \n is a backslash and an n, so the log is searched for those two
    // characters and not for a line break.
    ASSERT_TRUE(
        Settle([&] { return log.Contains(R"(ActivateRemoteConfig was unsuccessful\nLastFetchStatus: Failure)"); }));
    SettleQuiet();
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(MinVersion(), "2.0");
    if (server->IsRunning()) {
      // Starts from the one good fetch, so the four entries with a running server expect 2, 3, 4
      // and 5: a failed fetch counts as a call as well.
      EXPECT_EQ(server->CallCount(kFetch), ++fetches);
    }
  }
}

TEST_F(RemoteConfigServiceTest, TheKeylessReadGivesOnlyThisBuildsPrefix) {
  server->SetTemplate(R"({"prod_android_a":"1","prod_ios_a":"2","dev_android_a":"3"})");
  StartServices();
  ASSERT_TRUE(Settle([&] { return activations == 1; }));
  const auto all = remoteConfig->GetRemoteConfig();
  std::vector<std::string> keys;
  for (const auto& [key, value] : all) keys.push_back(key);
  // The iOS and dev keys are left out. The minimum version is listed although the template lacks
  // it, because defaults are part of the result.
  EXPECT_EQ(keys, (std::vector<std::string>{"prod_android_a", "prod_android_min_version"}));
  EXPECT_EQ(all.at("prod_android_a").StringValue(), "1");
}

}  // namespace
