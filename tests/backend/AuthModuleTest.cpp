/*
 * Checks how the auth module obtains, links, renews and drops a session, against one test server
 * shared by the suite. Explicit logins and links are awaited directly. Renewal is driven by frames
 * instead: a watchdog checks on the first frame and then after every 2 s of frame time, and its
 * requests finish asynchronously, hence the pairs of RunFrames and WaitFor. Tests set the frame
 * length with SetDelta, age sessions through clientClock and read the outcome from event counters,
 * the log and the requests the server recorded.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/modules/auth/AuthModule.h"
#include "tests/backend/SessionFixture.h"

namespace {

using backend::AuthModule;
using backend_testing::json;
using backend_testing::SessionTest;
using engine::LogSeverity;

class AuthModuleTest : public SessionTest {
 protected:
  static void SetUpTestSuite() { StartServer(json::object()); }
  static void TearDownTestSuite() { StopServer(); }

  // Handlers are attached before Init, so nothing the module raises from its start is missed.
  void SetUp() override {
    SessionTest::SetUp();
    client = std::make_unique<gs::Client>(server().Params(), settings);
    auth = std::make_unique<AuthModule>(mono.get(), nullptr, core.get());
    newSessions = std::make_shared<std::atomic<int>>(0);
    // The handler holds its own share of the counter, so the counter lives as long as the handler
    // does.
    auto counter = newSessions;
    auth->AddNewSessionHandler([counter](gs::SessionPtr) {
      ++*counter;
      return async::Completed();
    });
    auth->OnSessionRefreshed.Subscribe([this](gs::SessionPtr) {
      ++refreshed;
      return async::Completed();
    });
    auth->OnNewLink.Subscribe(Event<std::optional<AuthenticationData>>::Handler::From(
        [this](std::optional<AuthenticationData> data) { links.push_back(data.has_value()); }));
    auth->OnSocialAccountNotFound.Subscribe(Event<AuthenticationData>::Handler::From([this](AuthenticationData data) {
      notFound.push_back(data.GameCenterSignInInfo ? data.GameCenterSignInInfo->PlayerId : "google");
    }));
    auth->Init(client.get(), nullptr, mono.get(), nullptr, dispatcher.get()).Wait();
  }
  // Destroy is asynchronous and is awaited before the module is freed; the base fixture, which
  // owns the objects the module was built on, goes last.
  void TearDown() override {
    client.reset();
    auth->Destroy().Wait();
    auth.reset();
    SessionTest::TearDown();
  }

  // Logs in as a new random device and forgets the requests that took, so later request checks see
  // just what the test causes. Kept void because ASSERT macros return from the function they stand
  // in.
  void LoginWithDevice() {
    auth->LoginWithDeviceId("device-" + testing_support::RandomHex(16)).Wait();
    ASSERT_NE(auth->GetSession(), nullptr);
    server().ClearRequests();
  }
  // Wait rethrows what the task failed with; any exception counts as a fault, whatever its type.
  static bool Faults(const async::Task<void>& task) {
    try {
      task.Wait();
      return false;
    } catch (...) {
      return true;
    }
  }
  size_t ErrorLines(const std::string& fragment) const {
    size_t n = 0;
    for (const auto& line : log.lines())
      n += line.severity == LogSeverity::Error && line.text.find(fragment) != std::string::npos;
    return n;
  }
  // The test server judges the signature: ok: followed by the player's id is accepted, as the 404
  // for an unknown player shows, while other text is refused with 401.
  static GameCenter::SignInInfo GameCenterInfo(const std::string& player, const std::string& signature) {
    GameCenter::SignInInfo info;
    info.SetAll("https://keys.invalid/gc", "1700000000", signature, "salt-" + player, player, "org.isles.game");
    return info;
  }

  std::unique_ptr<gs::Client> client;
  std::unique_ptr<AuthModule> auth;
  std::shared_ptr<std::atomic<int>> newSessions;
  std::atomic<int> refreshed{0};
  std::vector<bool> links;  // whether each link carried data
  std::vector<std::string> notFound;
};

TEST_F(AuthModuleTest, LoginsAndLinksAgainstTheServersAnswers) {
  const std::string otherEmail = "other-" + testing_support::RandomHex(8) + "@isles.test";
  server().Control("POST", "/control/fixtures",
                   {{"users", json::array({{{"email", otherEmail}, {"password", "right-password-1"}}})}});
  // One login or link and everything it may leave behind. The call receives its own row so that a
  // failure handler can mark it.
  struct Row {
    std::string name;
    bool loggedIn;
    std::function<async::Task<void>(AuthModule&, Row&)> call;
    bool faults;
    std::string errorLine;               // an error line that must be written
    std::vector<std::string> notFound;   // OnSocialAccountNotFound, in order
    std::vector<bool> links;             // OnNewLink, whether with data
    std::vector<std::string> requested;  // what the server saw and answered, in order
    bool failureHandler = false;
    bool failureHandlerRan = false;
  };
  // Random, so the server cannot know it yet and the first login answers 404.
  const std::string customId = "custom-" + testing_support::RandomHex(12);
  std::vector<Row> rows = {
      {"game center, no account",
       true,
       [&](AuthModule& a, Row&) {
         // A valid player with no account is reported through OnSocialAccountNotFound and ends
         // without a fault. Nothing is linked, unlike the custom id below.
         return a.LoginWithGameCenter(AuthenticationData(AuthenticationProvider::GameCenter,
                                                         AuthenticationStatus::Success,
                                                         GameCenterInfo("gc-nobody", "ok:gc-nobody")));
       },
       false,
       "",
       {"gc-nobody"},
       {},
       {"auth/gamecenter 404"}},
      {"google play, refused",
       true,
       [&](AuthModule& a, Row&) {
         // The token comes from a callback that returns a task, and the server refuses its value.
         // A 401 is an error and not a missing account, so notFound stays empty.
         return a.LoginWithGooglePlay(
             AuthenticationData(AuthenticationProvider::GooglePlay, AuthenticationStatus::Success,
                                [] { return async::FromResult(std::any(std::string("bad"))); }));
       },
       true,
       "GooglePlay Login error: ",
       {},
       {},
       {"auth/google 401"}},
      {"custom, unknown id",
       true,
       [&](AuthModule& a, Row&) { return a.LoginWithCustom(customId); },
       false,
       "",
       {},
       {false},
       {"auth/custom 404", "link/custom 200"}},
      {"e-mail of another account, wrong password",
       true,
       [&](AuthModule& a, Row&) { return a.LoginWithEmail(otherEmail, "wrong-password-1"); },
       true,
       "",
       {},
       {},
       {"auth/email 401", "link/email 409"}},
      {"facebook, connection dropped",
       true,
       [&](AuthModule& a, Row&) {
         // After a lost connection the module cannot know whether the account exists, so it must
         // fault without trying to link.
         server().Script("auth/facebook", json::array({{{"drop", true}}}));
         return a.LoginWithFacebook(FacebookAccessToken{"fb-user", "fb:dropped", 0});
       },
       true,
       "",
       {},
       {},
       {"auth/facebook 200"}},  // the scripted drop answers nothing
      {"apple, no session held",
       false,
       [&](AuthModule& a, Row&) { return a.LoginWithApple("apple:nobody"); },
       true,
       "",
       {},
       {},
       {"auth/apple 404"}},
      {"game center link, refused",
       true,
       [&](AuthModule& a, Row&) {
         // With no failure handler given, the refusal is logged and also faults the task; compare
         // the Facebook link below.
         return a.LinkWithGameCenter(AuthenticationData(
             AuthenticationProvider::GameCenter, AuthenticationStatus::Success, GameCenterInfo("gc-forged", "forged")));
       },
       true,
       "GameCenter Link error: ",
       {},
       {},
       {"link/gamecenter 401"}},
      {"facebook link, refused",
       true,
       [&](AuthModule& a, Row& row) {
         // Here a failure handler is passed: the refusal is logged and goes to the handler, and
         // the task completes without a fault.
         return a.LinkWithFacebook(AuthenticationData(AuthenticationProvider::Facebook, AuthenticationStatus::Success,
                                                      FacebookAccessToken{"fb-user", "not-a-token", 0}),
                                   {}, [&row] { row.failureHandlerRan = true; });
       },
       false,
       "Facebook Link error: ",
       {},
       {},
       {"link/facebook 401"},
       true},
  };
  for (Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row gets a new module, because a session held from the row before would turn a login
    // with none into one that can link. The events must be subscribed again, since they belong to
    // the module.
    auth->Destroy().Wait();
    auth = std::make_unique<AuthModule>(mono.get(), nullptr, core.get());
    auth->OnNewLink.Subscribe(Event<std::optional<AuthenticationData>>::Handler::From(
        [this](std::optional<AuthenticationData> data) { links.push_back(data.has_value()); }));
    auth->OnSocialAccountNotFound.Subscribe(Event<AuthenticationData>::Handler::From([this](AuthenticationData data) {
      notFound.push_back(data.GameCenterSignInInfo ? data.GameCenterSignInInfo->PlayerId : "google");
    }));
    auth->Init(client.get(), nullptr, mono.get(), nullptr, dispatcher.get()).Wait();
    links.clear();
    notFound.clear();
    log.Clear();
    if (row.loggedIn) LoginWithDevice();
    // Needed for the row without a device login too. No frames run in this test, so the watchdog
    // adds no requests of its own.
    server().ClearRequests();
    // Null in the row that is not logged in, and it must still be null afterwards.
    const gs::SessionPtr before = auth->GetSession();
    EXPECT_EQ(Faults(row.call(*auth, row)), row.faults);
    EXPECT_EQ(auth->GetSession(), before) << "a failed or linking login never replaces the session";
    if (!row.errorLine.empty()) {
      EXPECT_EQ(ErrorLines(row.errorLine), 1u);
    }
    EXPECT_EQ(notFound, row.notFound);
    EXPECT_EQ(links, row.links);
    EXPECT_EQ(row.failureHandlerRan, row.failureHandler);
    std::vector<std::string> seen;
    for (const json& r : server().Requests())
      seen.push_back(r.at("operation").get<std::string>() + " " + std::to_string(r.at("status").get<int>()));
    // Compares the complete list, so an unexpected follow-up request fails as well. For the custom
    // id, 404 on login leads to a link to the held session; for the e-mail, the refused login is
    // followed by a link that answers 409.
    EXPECT_EQ(seen, row.requested);
  }
  // The custom id now opens the account it was linked to.
  EXPECT_FALSE(client->AuthenticateCustom(customId, std::nullopt, false).Wait()->UserId().empty());
}

TEST_F(AuthModuleTest, AHeldSessionReachesALateNewSessionHandlerAtOnce) {
  int early = 0;
  auth->AddNewSessionHandler([&early](gs::SessionPtr) {
    ++early;
    return async::Completed();
  });
  EXPECT_EQ(early, 0);
  LoginWithDevice();
  EXPECT_EQ(early, 1);
  gs::SessionPtr seen;
  // With a session already held, the handler runs during registration, so seen is set by the time
  // the call returns and no frame or wait is needed.
  auth->AddNewSessionHandler([&seen](gs::SessionPtr s) {
    seen = s;
    return async::Completed();
  });
  EXPECT_EQ(seen, auth->GetSession());
  EXPECT_EQ(auth->GetGameServerId(), seen->UserId());
  EXPECT_TRUE(log.Contains("Logged in to gameServerId: " + seen->UserId()));
}

TEST_F(AuthModuleTest, WatchdogLogsInWithTheDeviceSecretOnTheFirstFrame) {
  const char* saved = std::getenv("LC_ALL");
  // Copied, because the setenv below may invalidate the text that getenv points to.
  const std::string savedText = saved ? saved : "";
  // The login sends a country code taken from the locale; the C locale has none, which makes the
  // expected vars the same on every machine.
  setenv("LC_ALL", "C", 1);
  SetDelta(0.25);
  RunFrames(1);
  // Starting with no session counts as an expired refresh token, so the watchdog logs in by
  // device. This raises both OnSessionRefreshed and the new-session handlers.
  ASSERT_TRUE(WaitFor([&] { return refreshed.load() == 1; }));
  if (saved)
    setenv("LC_ALL", savedText.c_str(), 1);
  else
    unsetenv("LC_ALL");
  EXPECT_TRUE(log.Contains("[RefreshSession] Refresh token expired."));
  EXPECT_EQ(*newSessions, 1);
  const json logins = RequestsOf("auth/device");
  ASSERT_EQ(logins.size(), 1u);
  const json body = json::parse(logins[0].at("body").get<std::string>());
  EXPECT_EQ(body.at("vars"), (json{{"country_code", ""}}));
  // The secret is the one kept in core persistence, 32 characters, and it
  // is in no line.
  const std::string secret = core->GetValue(AuthModule::DeviceSecretKey, json("")).get<std::string>();
  EXPECT_EQ(secret.size(), 32u);
  EXPECT_EQ(body.at("id"), secret);
  EXPECT_FALSE(log.Contains(secret));
  // The next check comes after 2 s of frames, and a valid session needs nothing.
  server().ClearRequests();
  // Eight frames of 0.25 s make the 2 s that bring the next check.
  RunFrames(8);
  EXPECT_TRUE(server().Requests().empty());
}

TEST_F(AuthModuleTest, WatchdogRefreshesAnExpiredSessionAndRetriesARefusedRefresh) {
  LoginWithDevice();
  const gs::SessionPtr old = auth->GetSession();
  SetDelta(0.25);
  RunFrames(1);  // the first check: the session holds
  // Past the access token's end but not the refresh token's, so the watchdog has to refresh and
  // not log in again.
  clientClock = old->ExpireTime() + 1;
  server().Script("session/refresh", json::array({{{"status", 401}, {"body", R"({"message":"refused"})"}}}));
  RunFrames(8);
  ASSERT_TRUE(WaitFor([&] { return log.Contains("[RefreshSessionException]"); }));
  // The log line can appear before the attempt has ended; the test goes on only once the module is
  // ready for another.
  ASSERT_TRUE(WaitFor([&] { return !auth->IsRefreshingSession(); }));
  EXPECT_EQ(auth->GetSession(), old);
  // The explicit device login did not count as a refresh, and neither does the refused attempt.
  EXPECT_EQ(refreshed, 0);
  // 7 x 0.25 s = 1.75 s, just short of the next check; the single frame further down completes the
  // 2 s.
  RunFrames(7);
  EXPECT_EQ(RequestsOf("session/refresh").size(), 1u) << "no check before 2 s";
  RunFrames(1);
  ASSERT_TRUE(WaitFor([&] { return refreshed.load() == 1; }));
  EXPECT_NE(auth->GetSession(), old);
  EXPECT_EQ(*newSessions, 1) << "a refresh is no new session";
  EXPECT_EQ(RequestsOf("session/refresh").size(), 2u);
}

TEST_F(AuthModuleTest, WatchdogSendsNothingWithoutInternet) {
  engine().application().internetReachability = engine::NetworkReachability::NotReachable;
  SetDelta(0.25);
  // One check on the first frame and one after each 8 more: frames 1, 9 and 17, hence three log
  // lines.
  RunFrames(17);
  EXPECT_EQ(log.Count("[RefreshSession] Won't refresh session: Internet not reachable..."), 3u);
  EXPECT_TRUE(server().Requests().empty());
}

TEST_F(AuthModuleTest, WatchdogRetriesEveryTwoSecondsWhileTheServerIsDown) {
  SetDelta(0.25);
  server().Stop();
  RunFrames(1);
  // Waits for the failed attempt to end before more frames run, so that each check starts its own
  // attempt.
  ASSERT_TRUE(WaitFor([&] { return log.Count("[RenewSessionException]") == 1; }));
  RunFrames(8);
  ASSERT_TRUE(WaitFor([&] { return log.Count("[RenewSessionException]") == 2; }));
  // Started again for the next check, and for the other tests, which use the same server.
  server().Start();
  RunFrames(8);
  ASSERT_TRUE(WaitFor([&] { return refreshed.load() == 1; }));
  EXPECT_NE(auth->GetSession(), nullptr);
}

TEST_F(AuthModuleTest, LogoutKeepsTheSessionObjectButTheServerRefusesItsTokens) {
  LoginWithDevice();
  const gs::SessionPtr old = auth->GetSession();
  // Left open so that the test decides when the logout handler finishes, and can look at the
  // logout while it is still waiting.
  async::Promise<void> logoutHandled;
  auth->OnLogout.Subscribe([&logoutHandled] { return logoutHandled.GetTask(); });
  const async::Task<void> logout = auth->Logout();
  ASSERT_TRUE(WaitFor([&] { return log.Contains("Logged out from gameServerId: " + old->UserId()); }));
  EXPECT_FALSE(logout.IsDone()) << "the logout waits for its handler";
  logoutHandled.SetDone();
  logout.Wait();
  EXPECT_EQ(auth->GetSession(), old);
  // Both the access token, through an RPC, and the refresh token must be refused. An exception of
  // another type is not caught here and fails the test.
  for (auto call : {std::function<void()>([&] { client->Rpc(old, "HealthCheck").Wait(); }),
                    std::function<void()>([&] { client->SessionRefresh(old).Wait(); })}) {
    try {
      call();
      ADD_FAILURE() << "a logged-out token was taken";
    } catch (const gs::ApiResponseError& e) {
      EXPECT_EQ(e.statusCode, 401);
    }
  }
  // Nothing renews the logged-out session, expired or not.
  server().ClearRequests();
  // With the refresh token expired, the watchdog would normally log in again by device, so silence
  // over three checks shows that the logout holds it back.
  clientClock = old->RefreshExpireTime() + 1;
  SetDelta(0.25);
  RunFrames(17);
  EXPECT_TRUE(server().Requests().empty());
  // Until the next explicit login.
  clientClock = gs::SystemClock();
  // The clock was put back first, or the new session would look expired from the start.
  LoginWithDevice();
  EXPECT_FALSE(auth->IsLoggedOut());
}

}  // namespace
