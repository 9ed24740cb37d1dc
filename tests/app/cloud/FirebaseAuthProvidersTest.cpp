// The account service's sign-ins with e-mail, Google and Apple against the
// real cloud server and its identity providers on loopback: guards and
// refusals, the Google outcomes, a provider owned by another account turned
// into a login, the verification e-mail of an e-mail sign-in, unlinking, and
// the web client id read at start.
#include <fstream>

#include "app/cloud/FirebaseAuthFixture.h"
#include "framework/utils/CryptographicUtils.h"
#include "platform/cloud/Auth.h"
#include "platform/engine/WholeFile.h"
#include "platform/signin/IdentityProviders.h"

namespace {

using Credential = std::optional<FirebaseCredential>;
using FirebaseAuthErrorExtensions::GetDescription;

// The result of one sign-in call. Unlike the fixture's Outcome it also keeps the credential that a
// failure may hand back, so a test can pass that credential to a later login.
struct SignIn {
  std::optional<Error> error;
  std::string message;
  Credential credential;
  bool succeeded = false;
  // Judged by whether an error was stored, not by which one, so a failure callback that delivered
  // Error::None would still end the wait.
  bool done() const { return succeeded || error.has_value(); }
};

class FirebaseAuthProvidersTest : public FirebaseAuthServiceTest {
 protected:
  // The callback holds a reference, so the record must outlive the operation. Tests that pass
  // their own record wait for done() before it leaves scope.
  FirebaseAuthService::SuccessCallback Ok(SignIn& o) {
    return [&o] { o.succeeded = true; };
  }
  FirebaseAuthService::SignInFailureCallback Failed(SignIn& o) {
    return [&o](Error e, const std::string& m, const Credential& c) {
      o.error = e;
      o.message = m;
      o.credential = c;
    };
  }
  // The sign-in counterpart of Run. It first checks that the answer does not arrive inside the
  // call, then runs frames until one does. The closing Quiet lets follow-up requests and analytics
  // arrive, so a test can compare the whole event list straight afterwards.
  SignIn Do(const std::function<void(SignIn&)>& operation) {
    SignIn o;
    operation(o);
    EXPECT_FALSE(o.done()) << "a callback ran inside the call";
    EXPECT_TRUE(Until([&] { return o.done(); }));
    Quiet();
    return o;
  }
  // Reaching INITIALIZED is not enough for the Google tests, because the Google configuration is
  // awaited separately and the guards refuse without it. Clearing the events drops the anonymous
  // login of the start-up, so later counts begin at zero.
  void StartReady() {
    StartAndSettle();
    ASSERT_TRUE(Until([&] { return auth->HasGoogleSignInConfiguration(); }));
    events.clear();
  }
  // The provider's next sign-in ends the given way.
  void NextGoogle(const nlohmann::json& outcome) { server->SetNextIdentityOutcome("google", outcome); }
  // Leaves out the serviceInitialized mark, so a test can compare the full sequence of payloads in
  // one check. An extra, missing or reordered event then fails the comparison.
  std::vector<Json> Steps() {
    std::vector<Json> steps;
    for (const AuthEvent& e : events) steps.push_back(e.data);
    return steps;
  }
  // Another player's account that owns the Google account `email`, made over
  // the wire by a client of its own.
  std::string OtherAccountWithGoogle(const std::string& email) {
    // A second AuthClient over the same connection has its own current user, so the account the
    // service is signed in to stays as it is.
    cloud::AuthClient other(client.get(), {});
    bool done = false;
    // A failed sign-in leaves done false, so it shows up as a failed wait on the next line.
    other.SignInAnonymously([&](const cloud::TaskResult& r) { done = r.IsCompleted(); });
    EXPECT_TRUE(Settle([&] { return done; }));
    signin::GoogleSignIn google(client->url(), main.poster());
    google.SetAccount(email);
    std::string token;
    google.SignIn([&](const signin::GoogleSignInResult& r) { token = r.idToken; });
    EXPECT_TRUE(Settle([&] { return !token.empty(); }));
    // The flag is reused for the second request. Without this reset the wait after the link would
    // end at once, on the result of the sign-in.
    done = false;
    other.LinkWithCredential(cloud::Credential::Google(token), [&](const cloud::TaskResult& r) {
      EXPECT_TRUE(r.IsCompleted());
      done = true;
    });
    EXPECT_TRUE(Settle([&] { return done; }));
    return other.CurrentUser()->uid;
  }

 public:
  void LoggedIn() { order.push_back("event"); }
  // Notes how many e-mails the server held at the moment the event was raised. "linked:1"
  // therefore proves that the verification had reached the server before the subscribers ran.
  void Linked() { order.push_back("linked:" + std::to_string(server->Outbox().size())); }

 protected:
  std::vector<std::string> order;
};

// The steps build on one another in a single launch: Google is linked first, then e-mail, and each
// repeat is refused because of the link before it. Reordering them changes which guard answers.
TEST_F(FirebaseAuthProvidersTest, RefusalsGiveTheirCodeMessageAndAnalytics) {
  StartReady();
  EXPECT_EQ(auth->CanLoginWithGoogle(), Error::None);

  const SignIn linked = Do([&](SignIn& o) { auth->LinkWithGoogle(Ok(o), Failed(o)); });
  ASSERT_TRUE(linked.succeeded) << linked.message;
  EXPECT_TRUE(auth->IsGoogleLoggedIn());
  events.clear();
  const SignIn again = Do([&](SignIn& o) { auth->LinkWithGoogle(Ok(o), Failed(o)); });
  EXPECT_EQ(again.error, Error::UserAlreadyLoggedInWithProvider);
  EXPECT_EQ(again.message, "User is not authorized to link with Google");
  // The guard's refusal gives exactly one event. A second one would mean the operation went on
  // past the guard.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].data, (Json{{"type", "Link"},
                                  {"step", "GoogleSignInNotAuthorized"},
                                  {"error", "UserAlreadyLoggedInWithProvider"},
                                  {"description", "User is already logged in with this provider."}}));

  const SignIn email =
      Do([&](SignIn& o) { auth->LinkWithEmail("pat@example.test", "pat-password", Ok(o), Failed(o)); });
  ASSERT_TRUE(email.succeeded) << email.message;
  events.clear();
  const SignIn twice =
      Do([&](SignIn& o) { auth->LinkWithEmail("pat@example.test", "pat-password", Ok(o), Failed(o)); });
  EXPECT_EQ(twice.error, Error::UserAlreadyLoggedInWithProvider);
  EXPECT_EQ(twice.message, "User is not authorized to link with email.");
  // A refused e-mail link reports nothing to analytics, unlike the refused Google link above.
  EXPECT_TRUE(events.empty());

  // The fixture launches as "Linux" unless a test changes platformName, so this login is refused
  // for its platform.
  const SignIn apple = Do([&](SignIn& o) { auth->LoginWithApple(std::nullopt, Ok(o), Failed(o)); });
  EXPECT_EQ(apple.error, Error::AppleSignInPlatformNotSupported);
  EXPECT_EQ(apple.message, "Apple sign in is not supported on this platform.");
  EXPECT_TRUE(events.empty());

  const SignIn signUp =
      Do([&](SignIn& o) { auth->SignUpWithEmail("x@example.test", "secret1", {}, Ok(o), Failed(o)); });
  EXPECT_EQ(signUp.error, Error::UserAlreadyLoggedIn);
}

TEST_F(FirebaseAuthProvidersTest, CanUnlinkKeepsTheLastProvider) {
  StartReady();
  // The account is still anonymous, so there is no Google link to remove.
  EXPECT_EQ(auth->CanUnlink(FirebaseProviderId::Google), Error::UserNotLoggedInWithProvider);
  const SignIn email =
      Do([&](SignIn& o) { auth->LinkWithEmail("pat@example.test", "pat-password", Ok(o), Failed(o)); });
  ASSERT_TRUE(email.succeeded) << email.message;
  // E-mail is the one linked provider here. Removing it would leave the account without a way to
  // sign in, so the guard refuses although the provider is linked.
  EXPECT_EQ(auth->CanUnlink(FirebaseProviderId::Email), Error::UserNotLoggedInWithAnyProvider);
  // The link is made on the server behind the service's back, so the service learns of it only
  // from a reload. The AttachEmail call that follows supplies the resume and waits for that
  // reload.
  ASSERT_EQ(server->LinkProvider(auth->GetUserId(), "apple.com"), 0);
  AttachEmail(false);
  EXPECT_TRUE(auth->IsAppleLoggedIn());
  EXPECT_EQ(auth->CanUnlink(FirebaseProviderId::Email), Error::None);
  // Phone is not linked either, yet the answer is None, where the unlinked Google gave
  // UserNotLoggedInWithProvider at the top of this test.
  EXPECT_EQ(auth->CanUnlink(FirebaseProviderId::Phone), Error::None);
  EXPECT_TRUE(Run([&](Outcome& o) { auth->LogOut(true, Success(o), Failure(o)); }).succeeded);
  // With nobody signed in, the missing user is reported ahead of any check on the provider.
  EXPECT_EQ(auth->CanUnlink(FirebaseProviderId::Email), Error::UserNotLoggedIn);
}

TEST_F(FirebaseAuthProvidersTest, GoogleOutcomesMapToCodesAndSteps) {
  struct Case {
    nlohmann::json outcome;
    Error error;
    std::string message;
    Json step;
  };
  // A plain cancel and an error with status 8 both count as the player cancelling, but only the
  // second puts its status and message in the event. Status 10 is a real failure whose own message
  // is passed on. A fault carries no message, so the service supplies its own text in both the
  // callback and the event.
  const std::vector<Case> cases = {
      {{{"outcome", "cancelled"}},
       Error::Cancelled,
       "User cancelled the operation.",
       {{"type", "Link"}, {"step", "GoogleSignInCancelled"}}},
      {{{"outcome", "error"}, {"status", 8}, {"message", "closed"}},
       Error::Cancelled,
       "User cancelled the operation.",
       {{"type", "Link"}, {"step", "GoogleSignInCancelled"}, {"status", 8}, {"message", "closed"}}},
      {{{"outcome", "error"}, {"status", 10}, {"message", "developer error"}},
       Error::GoogleSignInFailed,
       "developer error",
       {{"type", "Link"}, {"step", "GoogleSignInFailed"}, {"message", "developer error"}}},
      {{{"outcome", "fault"}},
       Error::GoogleSignInFailed,
       "Google sign in failed. Exception is null",
       {{"type", "Link"}, {"step", "GoogleSignInFailed"}, {"message", "Google sign in failed. Exception is null"}}},
  };
  StartReady();
  // The cases can share one launch because a failed sign-in links nothing. If one of them set the
  // Google flag, the next would be refused by the already-linked guard and never reach the
  // provider.
  for (const Case& c : cases) {
    NextGoogle(c.outcome);
    events.clear();
    const SignIn o = Do([&](SignIn& s) { auth->LinkWithGoogle(Ok(s), Failed(s)); });
    EXPECT_EQ(o.error, c.error) << c.outcome;
    EXPECT_EQ(o.message, c.message);
    // No usable token came back from the provider, so there is no credential to offer for a later
    // login.
    EXPECT_FALSE(o.credential.has_value());
    EXPECT_EQ(Steps(), std::vector<Json>{c.step});
    EXPECT_FALSE(auth->IsGoogleLoggedIn());
  }
}

TEST_F(FirebaseAuthProvidersTest, AGoogleAccountOfAnotherUidBecomesALoginWithoutASecondSignIn) {
  StartReady();
  const std::string owner = OtherAccountWithGoogle("sam@example.test");
  const std::string mine = auth->GetUserId();
  ASSERT_NE(owner, mine);
  // The service's own Google sign-in now yields the account that the other player has already
  // linked, which makes the server refuse the link.
  auth->SetGoogleAccount("sam@example.test");
  const SignIn link = Do([&](SignIn& o) { auth->LinkWithGoogle(Ok(o), Failed(o)); });
  EXPECT_EQ(link.error, Error::ProviderAlreadyLinkedToAnotherAccount);
  // The failure hands back the credential it tried to link. This is what lets the player switch to
  // the owning account without facing the Google prompt again.
  ASSERT_TRUE(link.credential && link.credential->IsValid());
  EXPECT_FALSE(auth->IsGoogleLoggedIn());
  // Taken after the failed link, which needed a sign-in of its own. Any increase from here on can
  // only come from the login below.
  const int signIns = server->IdentitySignIns("google");

  auth->OnLoggedInToNewAccount.Subscribe(Event<>::Handler(this, &FirebaseAuthProvidersTest::LoggedIn));
  SignIn login;
  // Called directly and not through Do, because the success callback must also write into order.
  // That shows the event is raised before the caller is told.
  auth->LoginWithGoogle(
      link.credential,
      [&] {
        order.push_back("success");
        login.succeeded = true;
      },
      Failed(login));
  ASSERT_TRUE(Until([&] { return login.done(); })) << login.message;
  EXPECT_EQ(order, (std::vector<std::string>{"event", "success"}));
  EXPECT_EQ(auth->GetUserId(), owner);
  EXPECT_TRUE(auth->IsGoogleLoggedIn());
  EXPECT_EQ(server->IdentitySignIns("google"), signIns) << "no second interactive sign-in";
  auth->OnLoggedInToNewAccount.Unsubscribe(Event<>::Handler(this, &FirebaseAuthProvidersTest::LoggedIn));
}

TEST_F(FirebaseAuthProvidersTest, AnEmailLinkSendsItsVerificationAtOnceAndRaisesAfterIt) {
  StartReady();
  // The handler records the outbox size when the link event is raised, and the success callback
  // adds its own entry, so order shows mail, event and callback in sequence.
  auth->OnLinkedToNewAccount.Subscribe(Event<>::Handler(this, &FirebaseAuthProvidersTest::Linked));
  SignIn first;
  auth->LinkWithEmail(
      "pat@example.test", "pat-password",
      [&] {
        order.push_back("success");
        first.succeeded = true;
      },
      Failed(first));
  ASSERT_TRUE(Until([&] { return first.done(); })) << first.message;
  EXPECT_EQ(order, (std::vector<std::string>{"linked:1", "success"}));
  EXPECT_TRUE(auth->IsEmailLoggedIn());

  // A minute later, through Google and back: the second link's e-mail goes too.
  engine().wallClock().Advance(60);
  // A second provider has to be in place before the e-mail is unlinked, since the guard refuses to
  // remove the last one.
  ASSERT_TRUE(Do([&](SignIn& o) { auth->LinkWithGoogle(Ok(o), Failed(o)); }).succeeded);
  bool unlinked = false;
  // With no failure callback given, a refused unlink would show up only as the wait below running
  // out.
  auth->Unlink(
      FirebaseProviderId::Email, [&] { unlinked = true; }, nullptr);
  EXPECT_TRUE(auth->IsEmailLoggedIn()) << "the flag waits for the cloud";
  ASSERT_TRUE(Until([&] { return unlinked; }));
  EXPECT_FALSE(auth->IsEmailLoggedIn());
  // Drops the entries of the first link, and anything the Google link recorded, so that only the
  // second e-mail link is judged.
  order.clear();
  const SignIn second =
      Do([&](SignIn& o) { auth->LinkWithEmail("pat@example.test", "pat-password", Ok(o), Failed(o)); });
  ASSERT_TRUE(second.succeeded) << second.message;
  // Ok does not write to order, so the event's entry stands alone here. The 2 shows that the
  // second e-mail was already out when the event was raised.
  EXPECT_EQ(order, std::vector<std::string>{"linked:2"});
  ASSERT_EQ(server->Outbox().size(), 2u);
  EXPECT_EQ(server->Outbox()[1]["kind"], "verify_email");
  auth->OnLinkedToNewAccount.Unsubscribe(Event<>::Handler(this, &FirebaseAuthProvidersTest::Linked));
}

TEST_F(FirebaseAuthProvidersTest, EmailPasswordsAreCheckedAndALoginReplacesTheAccount) {
  StartReady();
  const SignIn weak = Do([&](SignIn& o) { auth->LinkWithEmail("pat@example.test", "abc", Ok(o), Failed(o)); });
  // The server's refusal comes back under the general FirebaseException code, so only the message
  // tells a weak password from a wrong one.
  EXPECT_EQ(weak.error, Error::FirebaseException);
  EXPECT_EQ(weak.message, "The password is weak");

  // Another account with an e-mail sign-in.
  const std::string anonymous = auth->GetUserId();
  // Sets the Google flag on the account that is about to be left, so the last check of this test
  // can show that the flag does not follow the player.
  ASSERT_TRUE(Do([&](SignIn& o) { auth->LinkWithGoogle(Ok(o), Failed(o)); }).succeeded);
  std::string other;
  {
    // The callback reads second, so the wait must finish inside this block while the client is
    // alive. A failed sign-in stores "-", which ends the wait too and then makes AttachEmail below
    // fail.
    cloud::AuthClient second(client.get(), {});
    second.SignInAnonymously(
        [&](const cloud::TaskResult& r) { other = r.IsCompleted() ? second.CurrentUser()->uid : "-"; });
    ASSERT_TRUE(Settle([&] { return !other.empty(); }));
  }
  ASSERT_EQ(server->AttachEmail(other, "kim@example.test", "kim-password", true), 0);

  const SignIn wrong =
      Do([&](SignIn& o) { auth->LoginWithEmail("kim@example.test", "not-it", std::nullopt, Ok(o), Failed(o)); });
  EXPECT_EQ(wrong.error, Error::FirebaseException);
  EXPECT_EQ(wrong.message, "The password is incorrect");
  // A refused login must leave the current session untouched, not sign the player out first.
  EXPECT_EQ(auth->GetUserId(), anonymous);

  const SignIn login =
      Do([&](SignIn& o) { auth->LoginWithEmail("kim@example.test", "kim-password", std::nullopt, Ok(o), Failed(o)); });
  ASSERT_TRUE(login.succeeded) << login.message;
  EXPECT_EQ(auth->GetUserId(), other);
  EXPECT_TRUE(auth->IsEmailLoggedIn());
  // The account logged in to has only an e-mail sign-in. The provider flags have to be replaced by
  // those of the new account, not added to the old ones.
  EXPECT_FALSE(auth->IsGoogleLoggedIn()) << "the account left behind keeps its flag";
}

TEST_F(FirebaseAuthProvidersTest, ForeignOrExpiredTokensAndADownServerLinkNothing) {
  StartReady();
  // A ready-made credential skips the interactive sign-in, so it is the server that has to reject
  // the token.
  const SignIn foreign =
      Do([&](SignIn& o) { auth->LoginWithGoogle(cloud::Credential::Google("made-up-token"), Ok(o), Failed(o)); });
  EXPECT_EQ(foreign.error, Error::FirebaseException);
  EXPECT_FALSE(auth->IsGoogleLoggedIn());

  // A token the provider issued, past its time.
  signin::GoogleSignIn google(client->url(), main.poster());
  std::string token;
  google.SignIn([&](const signin::GoogleSignInResult& r) { token = r.idToken; });
  ASSERT_TRUE(Settle([&] { return !token.empty(); }));
  server->ExpireIdentityTokens();
  const std::string uid = auth->GetUserId();
  const SignIn expired =
      Do([&](SignIn& o) { auth->LoginWithGoogle(cloud::Credential::Google(token), Ok(o), Failed(o)); });
  EXPECT_EQ(expired.error, Error::FirebaseException);
  EXPECT_EQ(auth->GetUserId(), uid);

  server->RefuseFor(3);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const SignIn down = Do([&](SignIn& o) { auth->LinkWithEmail("pat@example.test", "pat-password", Ok(o), Failed(o)); });
  // An unreachable server has a code of its own, distinct from the FirebaseException given for the
  // refused tokens above.
  EXPECT_EQ(down.error, Error::NetworkRequestFailed);
  EXPECT_FALSE(auth->IsEmailLoggedIn());
  EXPECT_EQ(auth->GetUserId(), uid);
  // Local flags alone could hide a link that succeeded remotely, so the accounts on the server are
  // checked for providers as well.
  for (const nlohmann::json& u : server->Users()) EXPECT_TRUE(u["providers"].empty()) << u;
}

TEST_F(FirebaseAuthProvidersTest, ARefusedUnlinkKeepsTheFlag) {
  StartReady();
  ASSERT_TRUE(Do([&](SignIn& o) { auth->LinkWithGoogle(Ok(o), Failed(o)); }).succeeded);
  // Google must not be the last provider, or the guard would refuse the unlink locally and the
  // failure prepared below would never be met.
  ASSERT_TRUE(
      Do([&](SignIn& o) { auth->LinkWithEmail("pat@example.test", "pat-password", Ok(o), Failed(o)); }).succeeded);
  // The failure applies to the next unlink request only, so the same call can be repeated below
  // and succeed.
  server->FailNext("accounts/unlink", 52, /*aggregate=*/true);
  const Outcome refused = Run([&](Outcome& o) { auth->Unlink(FirebaseProviderId::Google, Success(o), Failure(o)); });
  EXPECT_EQ(refused.error, Error::FirebaseException);
  EXPECT_TRUE(auth->IsGoogleLoggedIn());
  const Outcome unlinked = Run([&](Outcome& o) { auth->Unlink(FirebaseProviderId::Google, Success(o), Failure(o)); });
  EXPECT_TRUE(unlinked.succeeded);
  EXPECT_FALSE(auth->IsGoogleLoggedIn());
  // The order of the server's accounts is not relied on: the entry is picked by uid. "password" is
  // the provider id of the e-mail sign-in, the one that should remain.
  const nlohmann::json me = server->Users()[0]["uid"] == auth->GetUserId() ? server->Users()[0] : server->Users()[1];
  EXPECT_EQ(me["providers"], nlohmann::json::array({"password"}));
}

TEST_F(FirebaseAuthProvidersTest, TwoOperationsAtOnceBothRunAndAnswerSeparately) {
  StartReady();
  // Holds back the first link request to arrive, so the two operations overlap. Each has its own
  // record, so an answer sent to the wrong callback would leave the other waiting.
  server->DelayNext("accounts/link", 150);
  SignIn email;
  SignIn google;
  auth->LinkWithEmail("pat@example.test", "pat-password", Ok(email), Failed(email));
  auth->LinkWithGoogle(Ok(google), Failed(google));
  ASSERT_TRUE(Until([&] { return email.done() && google.done(); }));
  EXPECT_TRUE(email.succeeded) << email.message;
  EXPECT_TRUE(google.succeeded) << google.message;
  Quiet();
  EXPECT_TRUE(auth->IsEmailLoggedIn());
  EXPECT_TRUE(auth->IsGoogleLoggedIn());
  EXPECT_EQ(server->CallCount("accounts/link"), 2);
}

// The platform is handed to the service during Launch, so each of these tests must set
// platformName before it calls StartReady.
class AppleOnPhonesTest : public FirebaseAuthProvidersTest {};

TEST_F(AppleOnPhonesTest, OnIOSTheNonceIsHashedAndAReplayWithAnotherNonceFails) {
  platformName = "iOS";
  StartReady();
  const SignIn linked = Do([&](SignIn& o) { auth->LinkWithApple(Ok(o), Failed(o)); });
  ASSERT_TRUE(linked.succeeded) << linked.message;
  EXPECT_TRUE(auth->IsAppleLoggedIn());
  const std::string nonce = server->LastAppleNonce();
  // A SHA-256 digest is 32 bytes, which makes 64 hexadecimal digits. The length and the lower-case
  // alphabet show that the provider was given the hash and not the raw nonce.
  EXPECT_EQ(nonce.size(), 64u);
  EXPECT_EQ(nonce.find_first_not_of("0123456789abcdef"), std::string::npos) << nonce;

  // A token bound to one nonce, offered with another.
  signin::AppleAuthManager apple(client->url(), main.poster());
  // The provider receives only the hash of this value and binds the token to it. The raw value is
  // presented later with the credential, where it must hash to the same digest.
  const std::string raw = CryptographicUtils::GenerateRandomCryptographicString(32);
  std::string token;
  apple.LoginWithAppleId(
      signin::AppleAuthManager::Email, CryptographicUtils::GenerateSHA256NonceFromRawNonce(raw),
      [&](const signin::AppleLoginResult& r) { token.assign(r.identityToken.begin(), r.identityToken.end()); });
  ASSERT_TRUE(Settle([&] { return !token.empty(); }));
  events.clear();
  // Appending one character gives a different hash, so the nonce no longer matches the token
  // although the token itself is genuine.
  const SignIn replay = Do([&](SignIn& o) {
    auth->LoginWithApple(cloud::Credential::OAuth("apple.com", token, raw + "x", ""), Ok(o), Failed(o));
  });
  EXPECT_EQ(replay.error, Error::FirebaseException);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().data["step"], "LoginFailed");
  // The same token with its true nonce is accepted. The refusal above was therefore due to the
  // nonce alone, and the failed attempt did not use the token up.
  const SignIn good = Do([&](SignIn& o) {
    auth->LoginWithApple(cloud::Credential::OAuth("apple.com", token, raw, ""), Ok(o), Failed(o));
  });
  EXPECT_TRUE(good.succeeded) << good.message;

  server->SetNextIdentityOutcome(
      "apple", {{"outcome", "error"}, {"code", 1001}, {"description", "Stopped."}, {"reason", "user"}});
  events.clear();
  const SignIn failed = Do([&](SignIn& o) { auth->LoginWithApple(std::nullopt, Ok(o), Failed(o)); });
  EXPECT_EQ(failed.error, Error::AppleSignInFailed);
  EXPECT_EQ(failed.message, "Stopped.");
  // The event carries the provider's code, description and reason, while the callback above
  // receives only the description as its message.
  EXPECT_EQ(Steps(), std::vector<Json>{(Json{{"type", "Login"},
                                             {"step", "AppleSignInFailed"},
                                             {"error_code", 1001},
                                             {"error_description", "Stopped."},
                                             {"error_reason", "user"}})});
}

TEST_F(AppleOnPhonesTest, OnIOSACredentialOfAnotherKindFails) {
  platformName = "iOS";
  StartReady();
  server->SetNextIdentityOutcome("apple", {{"outcome", "other_credential"}});
  const SignIn o = Do([&](SignIn& s) { auth->LinkWithApple(Ok(s), Failed(s)); });
  EXPECT_EQ(o.error, Error::AppleSignInFailed);
  EXPECT_EQ(o.message, "Apple ID Credential is null.");
  // This failure is found by the service itself, so the event has the service's error name and
  // message in place of a provider's code, description and reason.
  EXPECT_EQ(Steps(), std::vector<Json>{(Json{{"type", "Link"},
                                             {"step", "AppleSignInFailed"},
                                             {"error", "AppleSignInFailed"},
                                             {"message", "Apple ID Credential is null."}})});
  EXPECT_FALSE(auth->IsAppleLoggedIn());
}

TEST_F(AppleOnPhonesTest, OnAndroidTheProviderPageAsksForEmailThenName) {
  platformName = "Android";
  StartReady();
  const SignIn login = Do([&](SignIn& o) { auth->LoginWithApple(std::nullopt, Ok(o), Failed(o)); });
  ASSERT_TRUE(login.succeeded) << login.message;
  // The arrays are compared in order, so asking for the name before the e-mail would fail.
  EXPECT_EQ(server->LastProviderScopes(), nlohmann::json::array({"email", "name"}));
  EXPECT_TRUE(auth->IsAppleLoggedIn());
}

TEST(WebClientId, TheFileGivesTheFirstWebEntryOrNone) {
  struct Case {
    const char* text;
    std::optional<std::string> id;
  };
  // In the first case the entry of type 1 is passed over and type 3 gives "b". In the second, an
  // entry without a type ends the search, even though a matching one follows. A type written as
  // the string "3" does not match, and an id that is a number is not accepted.
  const std::vector<Case> cases = {
      {R"({"client":[{"oauth_client":[{"client_type":1,"client_id":"a"},{"client_type":3,"client_id":"b"}]}]})", "b"},
      {R"({"client":[{"oauth_client":[{"client_id":"a"},{"client_type":3,"client_id":"b"}]}]})", std::nullopt},
      {R"({"client":[]})", std::nullopt},
      {R"({"client":[{"oauth_client":[{"client_type":"3","client_id":"b"}]}]})", std::nullopt},
      {R"({"client":[{"oauth_client":[{"client_type":3,"client_id":4}]}]})", std::nullopt},
      {R"({"client":[{"oauth_client":[{"client_type":1,"client_id":"a"}]}]})", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(FirebaseAuthService::ExtractClientIdFromJson(c.text), c.id) << c.text;
  // The same file serves the launches of the fixture, so this ties the parser to the input the
  // other tests run on.
  EXPECT_EQ(FirebaseAuthService::ExtractClientIdFromJson(engine::ReadWholeFile(cloud_testing::ProjectFile())),
            "000000000000-local.web.client");
}

TEST_F(FirebaseAuthProvidersTest, AMissingFileStillConfiguresAndOneThatIsNotJsonNever) {
  // The folder exists but holds no file yet, which separates a missing file from a missing folder.
  assetsFolder = std::filesystem::path(engine().config().dataDir) / "assets";
  std::filesystem::create_directories(assetsFolder);
  StartAndSettle();
  EXPECT_TRUE(Until([&] { return auth->HasGoogleSignInConfiguration(); })) << "no file still configures";
  EXPECT_EQ(auth->CanLinkWithGoogle(), Error::None);
  // The file is read at start, so the services are stopped before it is written and started again
  // after it.
  StopServices();
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the next launch reads it.
  std::ofstream(assetsFolder / "google-services.json") << "{not json";
  // StartReady cannot be used here, as it waits for the configuration that must not appear in this
  // case.
  StartAndSettle();
  RunFrames(5);
  EXPECT_FALSE(auth->HasGoogleSignInConfiguration());
  // As before the file is read: the Google guards refuse.
  events.clear();
  const SignIn refused = Do([&](SignIn& o) { auth->LoginWithGoogle(std::nullopt, Ok(o), Failed(o)); });
  EXPECT_EQ(refused.error, Error::GoogleSignInNotConfigured);
  EXPECT_EQ(refused.message, "User is not authorized to login with Google");
  EXPECT_EQ(Steps(), std::vector<Json>{(Json{{"type", "Login"},
                                             {"step", "GoogleSignInNotAuthorized"},
                                             {"error", "GoogleSignInNotConfigured"},
                                             {"description", GetDescription(Error::GoogleSignInNotConfigured)}})});
  EXPECT_EQ(auth->CanLinkWithGoogle(), Error::GoogleSignInNotConfigured);
}

}  // namespace
