// The forced-update check on every activation of the remote configuration,
// against the template the cloud server serves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cloud/CloudServiceFixture.h"
#include "services/engagement/forced_update/ForcedUpdateService.h"

namespace {

// Starts a ForcedUpdateService over the fixture's remote configuration and records each minimum
// version it raises, while a second handler counts activations. RunWith serves a template with one
// minimum, sets the application's version, starts the services and waits until the count is
// exactly 1, so `activations` has to be 0 before it. The tests then compare the recorded minimums
// and the log with what that pair of versions should give.
class ForcedUpdateServiceTest : public cloud_testing::CloudServiceTest {
 protected:
  void OnForce(const std::string& minVersion) { raised.push_back(minVersion); }
  void OnActivated() { ++activations; }
  void StartServices() override {
    CloudServiceTest::StartServices();
    forcedUpdate = std::make_unique<ForcedUpdateService>(remoteConfig.get());
    forcedUpdate->OnInit();
    forcedUpdate->OnForceToUpdate.Subscribe(
        Event<const std::string&>::Handler(this, &ForcedUpdateServiceTest::OnForce));
    remoteConfig->OnRemoteConfigActivated.Subscribe(Event<>::Handler(this, &ForcedUpdateServiceTest::OnActivated));
  }
  void StopServices() override {
    if (forcedUpdate) forcedUpdate->OnDestroy();
    forcedUpdate.reset();
    CloudServiceTest::StopServices();
  }
  void RunWith(const std::string& minimum, const std::string& app) {
    server->SetTemplate("{\"prod_android_min_version\":\"" + minimum + "\"}");
    engine().application().version = app;
    StartServices();
    ASSERT_TRUE(Settle([&] { return activations == 1; }));
  }

  std::unique_ptr<ForcedUpdateService> forcedUpdate;
  std::vector<std::string> raised;
  int activations = 0;
};

TEST_F(ForcedUpdateServiceTest, RaisesOnlyForAnApplicationBelowTheMinimum) {
  // Parts compare as numbers, so 1.4.10 is above 1.4.2. A part left out ranks below a written
  // zero: 1.4 is under the minimum 1.4.0 and raises, while 1.2.0 is over the minimum 1.2 and does
  // not.
  const struct {
    const char* minimum;
    const char* app;
    bool raised;
  } cases[] = {
      {"2.0", "1.10.3", true}, {"3.10.0", "3.9.9", true}, {"1.4.10", "1.4.2", true},
      {"1.2", "1.2.0", false}, {"1.9.9", "1.9.9", false}, {"1.4.0", "1.4", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.minimum) + " against " + c.app);
    StopServices();
    raised.clear();
    activations = 0;
    // A cache left by the previous case could answer for its template, and the new minimum would
    // not be the one checked.
    std::filesystem::remove(dataDir() / "remote_config_cache.json");
    log.Clear();
    RunWith(c.minimum, c.app);
    EXPECT_TRUE(log.Contains(std::string("Forced Update MinVersion: ") + c.minimum + ", AppVersion: " + c.app));
    EXPECT_EQ(raised, c.raised ? std::vector<std::string>{c.minimum} : std::vector<std::string>{});
  }
}

TEST_F(ForcedUpdateServiceTest, EveryActivationChecksAgain) {
  RunWith("2.0", "1.0");
  engine().SendPause(true);
  engine().SendPause(false);  // within the cache's time: the same values, activated again
  ASSERT_TRUE(Settle([&] { return activations == 2; }));
  EXPECT_EQ(raised, (std::vector<std::string>{"2.0", "2.0"}));
}

TEST_F(ForcedUpdateServiceTest, AMinimumThatIsNoVersionRaisesNothingAndWarnsOnce) {
  RunWith("soon", "1.0");
  EXPECT_TRUE(raised.empty());
  EXPECT_EQ(log.Count("\"soon\" is not a version"), 1u);
}

}  // namespace
