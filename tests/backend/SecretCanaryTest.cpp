#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <string>

#include "backend/core/BackendService.h"
#include "tests/backend/SessionFixture.h"

namespace {

using backend::AuthModule;
using backend::BackendService;
using backend_testing::json;
using backend_testing::SessionTest;

class SecretCanaryTest : public SessionTest {
 protected:
  static void SetUpTestSuite() {
    StartServer({{"modules", json::array({{{"id", "time"}, {"is_available", true}, {"config", json::object()}},
                                          {{"id", "server"}, {"is_available", true}, {"config", json::object()}}})}});
  }
  static void TearDownTestSuite() { StopServer(); }
};

// A whole session's worth of calls leaves no credential in the game's log
// or in the server's output.
TEST_F(SecretCanaryTest, NoCredentialReachesAnyLogSink) {
  std::mutex mutex;
  std::set<std::string> secrets = {server().key()};
  auto keep = [&](const gs::SessionPtr& s) {
    std::lock_guard lock(mutex);
    secrets.insert(s->AuthToken());
    secrets.insert(s->RefreshToken());
  };
  {
    BackendService service(mono.get(), nullptr, core.get(), nullptr, dispatcher.get(), server().Params(), true, false,
                           settings);
    AuthModule& auth = service.GetModule<AuthModule>();
    auth.AddNewSessionHandler([&](gs::SessionPtr s) {
      keep(s);
      return async::Completed();
    });
    auth.OnSessionRefreshed.Subscribe([&](gs::SessionPtr s) {
      keep(s);
      return async::Completed();
    });
    service.OnInit();
    ASSERT_TRUE(WaitFor([&] { return service.IsInitialized(); }));
    const std::string password = "canary-password-" + testing_support::RandomHex(8);
    secrets.insert(password);
    auth.LoginWithCustom("canary-custom-" + testing_support::RandomHex(8)).Wait();
    auth.LoginWithEmail("canary-" + testing_support::RandomHex(8) + "@isles.test", password).Wait();
    GameCenter::SignInInfo center;
    center.SetAll("https://keys.invalid/gc", "1", "canary-signature-wrong",
                  "canary-salt-" + testing_support::RandomHex(8), "canary-player", "org.isles.game");
    secrets.insert(center.Signature);
    secrets.insert(center.Salt);
    EXPECT_ANY_THROW(auth.LinkWithGameCenter(AuthenticationData(AuthenticationProvider::GameCenter,
                                                                AuthenticationStatus::Success, center))
                         .Wait());
    const std::string fbToken = "fb:canary-" + testing_support::RandomHex(8);
    secrets.insert(fbToken);
    auth.LinkWithFacebook(AuthenticationData(AuthenticationProvider::Facebook, AuthenticationStatus::Success,
                                             FacebookAccessToken{"fb-user", fbToken, 0}))
        .Wait();
    clientClock = auth.GetSession()->ExpireTime() + 1;
    SetDelta(0.25);
    RunFrames(9);
    ASSERT_TRUE(WaitFor([&] { return RequestsOf("session/refresh").size() == 1 && !auth.IsRefreshingSession(); }));
    clientClock = gs::SystemClock();
    service.GetModule<backend::TimeModule>().Reset();
    ASSERT_TRUE(FramesUntil([&] { return service.GetModule<backend::TimeModule>().IsTimeSynced(); }, 20));
    auth.Logout().Wait();
    service.OnDestroy();
  }
  const std::string deviceSecret = core->GetValue(AuthModule::DeviceSecretKey, json("")).get<std::string>();
  ASSERT_EQ(deviceSecret.size(), 32u);
  secrets.insert(deviceSecret);
  std::vector<std::string> sinks = log.texts();
  sinks.push_back(server().Output());
  ASSERT_GT(sinks.size(), 20u) << "the run wrote its lines";
  for (const std::string& secret : secrets) {
    ASSERT_GE(secret.size(), 16u);
    for (const std::string& line : sinks) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
}

}  // namespace
