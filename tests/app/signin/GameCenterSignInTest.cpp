// Game Center sign-in over a scripted identity plug-in: this build never
// registers it, yet its states, events and record follow the same rules.
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>

#include "framework/utils/Dbg.h"
#include "services/accounts/signin/SignInServiceGameCenter.h"
#include "support/EngineFixture.h"

namespace {

// Answers at once, as its script says.
class ScriptedIdentity final : public IGameCenterIdentity {
 public:
  bool authenticated = false;
  bool authenticates = true;
  bool generates = true;
  int authenticateCalls = 0;

  bool IsLocalUserAuthenticated() const override { return authenticated; }
  void Authenticate(Authenticated done) override {
    ++authenticateCalls;
    done(authenticates, authenticates ? "" : "the user declined");
  }
  void GenerateIdentity(Generated onSuccess, GenerateFailed onFailure) override {
    // The timestamp is 2^64 - 1, the largest unsigned 64-bit value, so a detour through a signed
    // or floating type would change its digits. Signature and salt both contain "secret", so that
    // one search word finds either of them.
    if (generates)
      onSuccess("https://keys.isles.test/gc.cer", 18446744073709551615ULL, "c2lnbmF0dXJl-secret", "salt-secret", "G:42",
                "Alias Ada", "org.isles.game");
    else
      onFailure("no signature today");
  }
};

// The scripted plug-in calls back before it returns, so a SignIn() has run to its end by the next
// line and no case has to wait or drain a queue. The two counters tell the service's success event
// from its failure event.
class GameCenterSignInTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    loggable_ = Dbg::isLoggable;
    Dbg::isLoggable = true;
    signIn.OnSignIn += Event<>::Handler::From([this] { ++signedIn; });
    signIn.OnSignInFailed += Event<>::Handler::From([this] { ++failed; });
    signIn.OnInit();
  }
  void TearDown() override {
    signIn.OnDestroy();
    Dbg::isLoggable = loggable_;
    EngineTest::TearDown();
  }
  GameCenter::SignInInfo Info() { return std::any_cast<GameCenter::SignInInfo>(signIn.GetSignInInfo().Wait()); }

  ScriptedIdentity identity;
  // Declared after the identity because it is built with its address: members are destroyed in
  // reverse order, so the identity outlives the service.
  SignInServiceGameCenter signIn{&identity};
  int signedIn = 0;
  int failed = 0;

 private:
  bool loggable_ = false;
};

TEST_F(GameCenterSignInTest, ASuccessKeepsTheIdentityWithTheTimestampAsTextAndDropsTheAlias) {
  // Without an authenticated user the service has to ask the plug-in once; with one it goes
  // straight to the signature. The log checks after the loop cover both passes together.
  for (bool alreadyAuthenticated : {false, true}) {
    SCOPED_TRACE(alreadyAuthenticated);
    identity.authenticated = alreadyAuthenticated;
    identity.authenticateCalls = 0;
    signedIn = 0;
    // The first pass leaves the status at SignedIn, and in that state SignIn() does nothing but
    // log, as the end of this case shows.
    signIn.SetSignInStatus(SignInStatus::NotFound);
    signIn.SignIn();
    EXPECT_EQ(signIn.GetSignInStatus(), SignInStatus::SignedIn);
    EXPECT_EQ(signedIn, 1);
    EXPECT_EQ(identity.authenticateCalls, alreadyAuthenticated ? 0 : 1);
    const GameCenter::SignInInfo info = Info();
    EXPECT_TRUE(info.IsSet);
    EXPECT_EQ(info.Timestamp, "18446744073709551615");
    EXPECT_EQ(info.PlayerId, "G:42");
    EXPECT_EQ(info.BundleId, "org.isles.game");
    EXPECT_EQ(info.PublicKeyUrl, "https://keys.isles.test/gc.cer");
    EXPECT_EQ(info.ToString().find("Alias"), std::string::npos);
    EXPECT_EQ(info.ToString().find("secret"), std::string::npos);
  }
  EXPECT_TRUE(log.Contains("User is already authenticated."));
  EXPECT_TRUE(log.Contains("Local Authenticate success!"));
  EXPECT_TRUE(log.Contains("Game Center login succeeded"));
  EXPECT_FALSE(log.Contains("c2lnbmF0dXJl-secret")) << "the signature never reaches the log";
  EXPECT_FALSE(log.Contains("salt-secret")) << "the salt never reaches the log";

  // The last pass left the service signed in, so this call must stop at the log line and leave the
  // event count at 1.
  signIn.SignIn();
  EXPECT_TRUE(log.Contains("Already logged in or logging in"));
  EXPECT_EQ(signedIn, 1);
}

TEST_F(GameCenterSignInTest, AFailedLocalAuthenticationFailsWithoutAnEvent) {
  identity.authenticates = false;
  signIn.SignIn();
  EXPECT_EQ(signIn.GetSignInStatus(), SignInStatus::Failed);
  // A listener hears nothing of this failure; only the status tells. The failed signature in the
  // next case does raise the event.
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(signedIn, 0);
  EXPECT_TRUE(log.Contains("Local Authenticate failed: $the user declined"));
  // Failed is not a final state: another attempt is allowed.
  EXPECT_TRUE(signIn.CanSignIn());
}

TEST_F(GameCenterSignInTest, AFailedSignatureFailsWithTheEvent) {
  // Authentication still succeeds here, so the failure comes from the second step.
  identity.generates = false;
  signIn.SignIn();
  EXPECT_EQ(signIn.GetSignInStatus(), SignInStatus::Failed);
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(log.Contains("Game Center login failed. Reason: no signature today"));
}

TEST_F(GameCenterSignInTest, SignOutIsNotSupported) {
  try {
    signIn.SignOut();
    FAIL() << "sign-out is not supported";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "Game Center does not support sign out");
  }
}

}  // namespace
