// The platform sign-in and its handler against the real platform stand-in:
// the sign-in's states and events, the one-time server auth code, and when
// the handler signs in (start-up, resume, reachability).
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "app/signin/PlatformAccountsFixture.h"
#include "services/accounts/signin/AuthenticationHandlerService.h"
#include "services/accounts/signin/SignInServiceGooglePlay.h"

namespace {

using signin_testing::PlatformAccountsTest;

// The sign-in service is driven on its own first, then through the handler that the factory makes
// for it, and last comes the editor's handler, which has no real sign-in behind it. SignIn() only
// starts the work and its end arrives through the main queue, so cases use Settle() to wait for a
// result and SettleQuiet() to show that no further one comes. The event counters tell what
// listeners heard, and the server's call counts tell whether a request went out at all. The
// handler turns the service's outcome into OnSocialSignIn results, which the cases record as
// "provider/status" text.
class PlatformSignInTest : public PlatformAccountsTest {
 protected:
  void SetUp() override {
    PlatformAccountsTest::SetUp();
    signIn.OnSignIn += Event<>::Handler::From([this] { ++signedIn; });
    signIn.OnSignInFailed += Event<>::Handler::From([this] { ++failed; });
    signIn.OnInit();
  }
  void TearDown() override {
    signIn.OnDestroy();
    PlatformAccountsTest::TearDown();
  }
  bool Ended() {
    return signIn.GetSignInStatus() == SignInStatus::SignedIn || signIn.GetSignInStatus() == SignInStatus::Failed;
  }
  // The task's value as text, or its fault's message after "fault: ".
  std::string Outcome(const async::Task<std::any>& task) {
    // The queue is pumped until the task is done before Wait() is called. Blocking in Wait() first
    // would hold up the thread that has to drain the answer.
    EXPECT_TRUE(Settle([&] { return task.IsDone(); }));
    try {
      const std::any value = task.Wait();
      // An empty value becomes "none". A value of another type makes the cast throw, which the
      // handler below reports as a fault as well.
      return value.has_value() ? std::any_cast<std::string>(value) : std::string("none");
    } catch (const std::exception& error) {
      return std::string("fault: ") + error.what();
    }
  }

  SignInServiceGooglePlay signIn;
  int signedIn = 0;
  int failed = 0;
};

TEST_F(PlatformSignInTest, EveryWayASignInEnds) {
  struct Case {
    const char* name;
    // Runs after the loop has put back a working device and signed out, so each entry only has to
    // break what it is about.
    std::function<void(PlatformSignInTest&)> arrange;
    SignInStatus status;
    int signedIn;
    int failed;
  };
  const Case cases[] = {
      {"the device's account", [](PlatformSignInTest&) {}, SignInStatus::SignedIn, 1, 0},
      {"refused by the platform",
       [](PlatformSignInTest& t) { t.server->FailNext("games/authenticate", "AuthenticationError"); },
       SignInStatus::Failed, 0, 1},
      {"no account on the device", [](PlatformSignInTest& t) { t.UseDevice("", ""); }, SignInStatus::Failed, 0, 1},
      {"the platform down", [](PlatformSignInTest& t) { t.server.Stop(); }, SignInStatus::Failed, 0, 1},
  };
  // The last case stops the server.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    signin::GamesPlatform::Reset();
    UseDevice("ada", "");
    // The first case ends signed in, and a SignIn() in that state would be ignored.
    signIn.SignOut();
    signedIn = failed = 0;
    c.arrange(*this);
    signIn.SignIn();
    // The result waits for the main queue, so straight after the call the status can only be the
    // one in between.
    EXPECT_EQ(signIn.GetSignInStatus(), SignInStatus::SigningIn);
    ASSERT_TRUE(Settle([&] { return Ended(); }));
    EXPECT_EQ(signIn.GetSignInStatus(), c.status);
    EXPECT_EQ(signedIn, c.signedIn);
    EXPECT_EQ(failed, c.failed);
  }
  EXPECT_TRUE(log.Contains("Set SignInStatus: SigningIn"));
  EXPECT_TRUE(log.Contains("Local Authenticate failed"));
}

TEST_F(PlatformSignInTest, ASignInWhileSigningInOrSignedInIsIgnored) {
  signIn.SignIn();
  signIn.SignIn();  // while signing in
  ASSERT_TRUE(Settle([&] { return Ended(); }));
  signIn.SignIn();  // while signed in
  // Gives a wrongly started second sign-in time to show up in the counts below. Of the three calls
  // one went through, so two log lines, one request and one event are expected.
  SettleQuiet();
  EXPECT_EQ(signIn.GetSignInStatus(), SignInStatus::SignedIn);
  EXPECT_EQ(signedIn, 1);
  EXPECT_EQ(log.Count("Already logged in or logging in"), 2u);
  EXPECT_EQ(server->CallCount("games/authenticate"), 1);
  EXPECT_EQ(signIn.GetGoogleId(), server->PlayerId("ada"));
  EXPECT_FALSE(signIn.GetGoogleId().empty());
}

TEST_F(PlatformSignInTest, TheServerAuthCodeComesOnlyWhenSignedInAndNeverReachesTheLog) {
  // Asking too early is no fault: the task completes with an empty value and, as the call count
  // shows, the server is never asked.
  EXPECT_EQ(Outcome(signIn.GetSignInInfo()), "none");
  EXPECT_TRUE(log.Contains("Google Auth Code is not available. Google Play Games is not signed in."));
  EXPECT_EQ(server->CallCount("games/server_auth_code"), 0);

  signIn.SignIn();
  ASSERT_TRUE(Settle([&] { return Ended(); }));
  const std::string code = Outcome(signIn.GetSignInInfo());
  EXPECT_EQ(code.size(), 32u) << code;
  EXPECT_TRUE(log.Contains("Waiting for Google Auth Code..."));
  // The next answer comes without a code. While signed in that is a fault, unlike the empty value
  // given before the sign-in.
  server->BlankNext("games/server_auth_code");
  EXPECT_EQ(Outcome(signIn.GetSignInInfo()), "fault: Google Auth Code didn't returned.");
  EXPECT_FALSE(log.Contains(code));
}

// The platform handler over the platform sign-in, as the social sign-in makes it.
class PlatformHandlerTest : public PlatformSignInTest {
 protected:
  void Make(bool background) {
    handler = NewAuthenticationHandlerService(mono.get(), &signIn, background);
    // In the foreground this call already starts the sign-in, but the result comes through the
    // main queue, so a listener added after it still hears it.
    handler->OnInit();
    // Subscribed after the handler's own, as the game's listeners are.
    handler->OnSocialSignIn += Event<const AuthenticationData&>::Handler::From([this](const AuthenticationData& data) {
      results.push_back(std::string(ToString(data.Provider)) + "/" + ToString(data.Status));
      // Noted at the moment of the event, because a status read after the wait could not show what
      // a listener saw.
      statusWhenHeard.push_back(handler->GetStatus());
    });
  }
  void TearDown() override {
    // The handler holds a pointer to the sign-in service, so it is ended before the base fixture
    // ends that service. It is null when a case failed before making one.
    if (handler) handler->OnDestroy();
    handler.reset();
    PlatformSignInTest::TearDown();
  }
  std::unique_ptr<AuthenticationHandlerService> handler;
  std::vector<std::string> results;
  std::vector<ServiceStatus> statusWhenHeard;
};

TEST_F(PlatformHandlerTest, InTheBackgroundItWaitsForTheEndOfStartUpThenSignsIn) {
  Make(true);
  // In the background the handler counts as initialised without any result, so start-up does not
  // wait for the platform.
  EXPECT_EQ(handler->GetStatus(), ServiceStatus::INITIALIZED);
  SettleQuiet();
  EXPECT_EQ(server->CallCount("games/authenticate"), 0);
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(handler->GetSocialServiceName(), "Google Play");

  handler->ContinueInitialization();
  ASSERT_TRUE(Settle([&] { return !results.empty(); }));
  EXPECT_EQ(results, std::vector<std::string>{"GooglePlay/Success"});
  EXPECT_TRUE(handler->IsSocialSignedIn());
  EXPECT_TRUE(log.Contains("AUTH: InvokeOnSocialSignIn GooglePlay Success"));
}

TEST_F(PlatformHandlerTest, InTheForegroundStartUpWaitsForTheFirstResultAndContinuingDoesNothing) {
  UseDevice("", "");
  Make(false);
  // The foreground handler stays here until its first result, and a failure is enough to end the
  // wait, so a device without an account does not block start-up.
  EXPECT_EQ(handler->GetStatus(), ServiceStatus::INITIALIZING);
  ASSERT_TRUE(Settle([&] { return !results.empty(); }));
  EXPECT_EQ(results, std::vector<std::string>{"GooglePlay/Failed"});
  // The handler's own result handler ran first: later listeners see it initialised.
  EXPECT_EQ(statusWhenHeard, std::vector<ServiceStatus>{ServiceStatus::INITIALIZED});

  handler->ContinueInitialization();
  SettleQuiet();
  EXPECT_EQ(results.size(), 1u);
  EXPECT_EQ(server->CallCount("games/authenticate"), 0) << "the device has no account: nothing asked the server";
}

TEST_F(PlatformHandlerTest, WithoutReachabilityItFailsAtOnceAndTheNextResumeSignsIn) {
  Make(true);
  SetReachable(false);
  handler->ContinueInitialization();
  // Checked before the queue is drained or a frame is run, so the failure must have been raised
  // inside ContinueInitialization().
  EXPECT_EQ(results, std::vector<std::string>{"GooglePlay/Failed"}) << "at once, without the network";
  SettleQuiet();
  EXPECT_EQ(server->CallCount("games/authenticate"), 0);

  SetReachable(true);
  // Reachability alone starts nothing here; the pause and resume make the handler try again, now
  // with the network there.
  Resume();
  ASSERT_TRUE(Settle([&] { return results.size() == 2; }));
  EXPECT_EQ(results.back(), "GooglePlay/Success");

  Resume();  // signed in already: no new result
  SettleQuiet();
  EXPECT_EQ(results.size(), 2u);
  EXPECT_EQ(server->CallCount("games/authenticate"), 1);
}

TEST_F(PlatformHandlerTest, SignedInFollowsTheSignInServiceNotTheLastResult) {
  Make(true);
  handler->ContinueInitialization();
  ASSERT_TRUE(Settle([&] { return !results.empty(); }));
  ASSERT_EQ(results.back(), "GooglePlay/Success");
  // Signed out directly on the service, past the handler: the last result is still a success, yet
  // the handler must answer false.
  signIn.SignOut();
  EXPECT_FALSE(handler->IsSocialSignedIn());
}

TEST_F(PlatformHandlerTest, TheResultCarriesTheAuthCodeFunction) {
  std::optional<AuthenticationData> last;
  // Made without Make() because this case needs the whole data, including its function, where the
  // shared listener keeps only text.
  handler = NewAuthenticationHandlerService(mono.get(), &signIn, true);
  handler->OnSocialSignIn +=
      Event<const AuthenticationData&>::Handler::From([&](const AuthenticationData& data) { last = data; });
  handler->OnInit();
  handler->ContinueInitialization();
  ASSERT_TRUE(Settle([&] { return last.has_value(); }));
  ASSERT_TRUE(last->GetGoogleAuthCode);
  EXPECT_EQ(Outcome(last->GetGoogleAuthCode()).size(), 32u);
}

TEST(AuthenticationHandlerFactory, RefusesASignInServiceOfAnotherPlatform) {
  // A service of a type that the factory has no handler for; its methods are empty since only the
  // type matters.
  class Other final : public SignInService {
   public:
    void SignIn() override {}
    void SignOut() override {}
  } other;
  try {
    NewAuthenticationHandlerService(nullptr, &other, true);
    FAIL() << "no handler for another platform";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "SignInService - Unsupported platform");
  }
}

class EditorHandlerTest : public PlatformAccountsTest {};

TEST_F(EditorHandlerTest, NeverReportsASuccess) {
  for (bool fakeSignedIn : {false, true}) {
    SCOPED_TRACE(fakeSignedIn);
    // The provider asked for is GooglePlay, but the result below names Generic. The last argument
    // sets what IsSocialSignedIn() answers and has no effect on the reported result.
    AuthenticationHandlerServiceEditor editor(mono.get(), true, AuthenticationProvider::GooglePlay, fakeSignedIn);
    std::vector<std::string> results;
    editor.OnSocialSignIn += Event<const AuthenticationData&>::Handler::From([&](const AuthenticationData& data) {
      results.push_back(std::string(ToString(data.Provider)) + "/" + ToString(data.Status));
    });
    // The listener is already in place, so a result raised during initialisation would be recorded
    // too.
    editor.OnInit();
    editor.ContinueInitialization();
    SetReachable(false);
    Resume();
    SetReachable(true);
    Resume();
    SettleQuiet();
    // One failure in all, although two resumes follow, one without the network and one with it.
    EXPECT_EQ(results, std::vector<std::string>{"Generic/Failed"});
    EXPECT_EQ(editor.IsSocialSignedIn(), fakeSignedIn);
    EXPECT_EQ(editor.GetSocialServiceName(), "Editor");
    editor.OnDestroy();
  }
}

}  // namespace
