// The social sign-in over the social SDK and the real platform stand-in: the
// login the device already holds, the cancelled login screen, the profile
// and its picture through the graph, the token's expiry and the sign-out.
#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/signin/PlatformAccountsFixture.h"
#include "framework/utils/Base64.h"
#include "platform/engine/ImageCodec.h"
#include "services/accounts/signin/AuthenticationHandlerService.h"
#include "services/accounts/signin/SignInServiceFacebook.h"
#include "services/ads/analytics/FacebookSDKAdapter.h"

namespace {

// One social sign-in stack per test: the SDK adapter, the sign-in over it and the handler over
// that. A test calls Start once, or once per round after destroying the previous round's handler
// and sign-in, and then reads the counters and lists that the subscribed events have filled.
class SocialSignInTest : public signin_testing::PlatformAccountsTest {
 protected:
  // Starts the SDK and the sign-in as the framework does, and waits for the
  // SDK to be ready.
  void Start(FacebookAppType type = FacebookAppType::None) {
    // Built from the bottom up, since each object is handed a raw pointer to the one before it.
    // Assigning adapter also destroys the adapter of an earlier Start, so the handler and sign-in
    // that were given it must be gone by then.
    adapter = std::make_unique<FacebookSDKAdapter>(mono.get(), AnalyticsEventType::None);
    signIn = std::make_unique<SignInServiceFacebook>(type, adapter.get());
    // Subscribed before anything is initialised, because a login the device already holds is
    // reported while Start runs: the first test finds signedIn at 1 as soon as Start returns.
    signIn->OnSignIn += Event<>::Handler::From([this] { ++signedIn; });
    signIn->OnSignInFailed += Event<>::Handler::From([this] { ++failed; });
    handler = std::make_unique<AuthenticationHandlerServiceFacebook>(mono.get(), signIn.get(), true);
    handler->OnSocialSignIn += Event<const AuthenticationData&>::Handler::From([this](const AuthenticationData& data) {
      // One entry per event in order of arrival, such as "Facebook/Success". An event without an
      // access token adds to results alone, so tokens can be the shorter list.
      results.push_back(std::string(ToString(data.Provider)) + "/" + ToString(data.Status));
      if (data.AccessToken) tokens.push_back(data.AccessToken->tokenString);
    });
    // Both services are initialised before the SDK is, so they are in place by the time it becomes
    // ready.
    signIn->OnInit();
    handler->OnInit();
    adapter->Initialize(nullptr);
    ASSERT_TRUE(Settle([&] { return adapter->IsFacebookInitialized(); }));
  }
  void TearDown() override {
    // The null checks cover tests that reset the handler and sign-in themselves at the end of a
    // round. The order is the reverse of Start, so the adapter goes after the two that were built
    // on it.
    if (handler) handler->OnDestroy();
    if (signIn) signIn->OnDestroy();
    handler.reset();
    signIn.reset();
    adapter.reset();
    PlatformAccountsTest::TearDown();
  }
  // The outcome of one profile request. Success fills profile, failure sets failed with its text
  // and map; if no answer came in time, neither is set.
  struct Profile {
    std::optional<FacebookProfile> profile;
    std::string error;
    nlohmann::json errorMap;
    bool failed = false;
  };
  Profile AskProfile() {
    Profile answer;
    bool done = false;
    // Turns the callback interface into a plain return value: the callbacks write into the locals,
    // and Settle runs until one of them has set done.
    signIn->GetProfile(
        [&](const FacebookProfile& p) {
          answer.profile.emplace(p);
          done = true;
        },
        [&](const std::string& error, const nlohmann::json& map) {
          answer.failed = true;
          answer.error = error;
          answer.errorMap = map;
          done = true;
        });
    EXPECT_TRUE(Settle([&] { return done; }));
    return answer;
  }

  // Members are destroyed in reverse order of declaration, so even without TearDown the handler
  // would go first and the adapter last.
  std::unique_ptr<FacebookSDKAdapter> adapter;
  std::unique_ptr<SignInServiceFacebook> signIn;
  std::unique_ptr<AuthenticationHandlerServiceFacebook> handler;
  // The counters add up over several calls of Start, so a test that starts more than once zeroes
  // them if it checks exact numbers.
  int signedIn = 0;
  int failed = 0;
  std::vector<std::string> results;
  std::vector<std::string> tokens;
};

TEST_F(SocialSignInTest, TheDevicesLoginIsPickedUpWhenTheSdkIsReadyAndASignInThenChangesNothing) {
  Start();
  EXPECT_EQ(signIn->GetSignInStatus(), SignInStatus::SignedIn);
  EXPECT_EQ(signedIn, 1);
  EXPECT_EQ(results, std::vector<std::string>{"Facebook/Success"});
  // Fatal on purpose: tokens.front() below needs an element.
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_TRUE(signIn->IsTokenValid());
  EXPECT_TRUE(handler->IsSocialSignedIn());

  signIn->SignIn();
  // Leaves a second sign-in time to report something. The counters must then still stand where
  // Start left them.
  SettleQuiet();
  EXPECT_TRUE(log.Contains("Already logged in or logging in"));
  EXPECT_EQ(signIn->GetSignInStatus(), SignInStatus::SignedIn);
  EXPECT_EQ(signedIn, 1);
  EXPECT_EQ(failed, 0);
  EXPECT_FALSE(log.Contains(tokens.front())) << "the access token never reaches the log";
}

TEST_F(SocialSignInTest, WithoutALoginTheLoginScreenIsCancelledWithThePermissionsOfTheAppType) {
  struct Case {
    FacebookAppType type;
    const char* permissions;
  };
  // The two types differ in the last permission only: gaming_profile takes the place of
  // public_profile.
  for (const Case& c : {Case{FacebookAppType::None, "(email,user_friends,public_profile)"},
                        Case{FacebookAppType::GamingServices, "(email,user_friends,gaming_profile)"}}) {
    SCOPED_TRACE(c.permissions);
    UseDevice("ada", "");
    // Start does not zero these, and the wait below is for failed to be exactly 1 in each round.
    signedIn = failed = 0;
    results.clear();
    Start(c.type);
    EXPECT_EQ(signIn->GetSignInStatus(), SignInStatus::NotFound);
    EXPECT_TRUE(log.Contains("User not logged in to Facebook before."));
    signIn->SignIn();
    // Read before any frame is settled, so it is the SignIn call itself that moves the status; the
    // cancellation arrives later.
    EXPECT_EQ(signIn->GetSignInStatus(), SignInStatus::SigningIn);
    ASSERT_TRUE(Settle([&] { return failed == 1; }));
    EXPECT_EQ(signIn->GetSignInStatus(), SignInStatus::Failed);
    EXPECT_TRUE(log.Contains(c.permissions));
    EXPECT_TRUE(log.Contains("User cancelled login"));
    EXPECT_EQ(results, std::vector<std::string>{"Facebook/Failed"});
    // Cancelling ends the attempt on the device, with no login request reaching the server.
    EXPECT_EQ(server->CallCount("social/login"), 0);
    // The next round's Start replaces the adapter, so everything that was handed a pointer to it
    // is taken down here first.
    handler->OnDestroy();
    signIn->OnDestroy();
    handler.reset();
    signIn.reset();
  }
}

TEST_F(SocialSignInTest, TheProfileReadsItsFieldsAndAnEmptyEmailWhenTheAccountHasNone) {
  server->SetSocialAccount("Ada Lovelace", std::nullopt);
  Start();
  const Profile answer = AskProfile();
  ASSERT_TRUE(answer.profile) << answer.error;
  EXPECT_EQ(answer.profile->Name, "Ada Lovelace");
  EXPECT_EQ(answer.profile->FirstName, "Ada");
  EXPECT_EQ(answer.profile->Email, "");
  EXPECT_EQ(answer.profile->Id, signIn->GetAccessToken()->userId);
  // With no email the text ends right after "Email: ", so a missing address shows up as an empty
  // value and not as a missing field.
  EXPECT_EQ(answer.profile->ToString(), "Id: " + answer.profile->Id + ", Name: Ada Lovelace, FirstName: Ada, Email: ");

  // The account changes while the user stays signed in. The second request must return the new
  // address, so a profile cached from the first would fail here.
  server->SetSocialAccount("Ada Lovelace", "ada@example.org");
  EXPECT_EQ(AskProfile().profile->Email, "ada@example.org");
}

TEST_F(SocialSignInTest, AGraphReplyThatIsNotJsonGivesTheParseErrorAndAnEmptyMap) {
  Start();
  server->GarbleNext("graph/me");
  const Profile answer = AskProfile();
  EXPECT_TRUE(answer.failed);
  EXPECT_FALSE(answer.profile);
  EXPECT_NE(answer.error.find("parse error"), std::string::npos) << answer.error;
  // A null JSON value also counts as empty, hence the separate check that the map is an object.
  EXPECT_TRUE(answer.errorMap.is_object() && answer.errorMap.empty());
}

TEST_F(SocialSignInTest, ThePictureComesAsA50By50PngInBase64AndABrokenOneOnlyFails) {
  Start();
  std::string text;
  std::string error;
  int successes = 0;
  int failures = 0;
  // Only starts a request. The counters run on over both calls, so the waits below look for a
  // total of 1 and then 2, and either outcome ends them.
  auto ask = [&] {
    signIn->GetProfilePicture(
        [&](const std::string& t) {
          text = t;
          ++successes;
        },
        [&](const std::string& e, const nlohmann::json&) {
          error = e;
          ++failures;
        });
  };
  ask();
  ASSERT_TRUE(Settle([&] { return successes + failures == 1; }));
  ASSERT_EQ(successes, 1) << error;
  // Undoes the two layers in turn: Base64 text to PNG bytes, then PNG bytes to pixels, whose size
  // is what counts.
  const std::vector<uint8_t> png = Base64Decode(text);
  engine::RgbaImage image;
  ASSERT_TRUE(engine::DecodeImage(std::span(png.data(), png.size()), image, error)) << error;
  EXPECT_EQ(image.width, 50);
  EXPECT_EQ(image.height, 50);

  server->GarbleNext("graph/picture");
  // Cleared so that a success callback wrongly called for the broken picture would leave a trace
  // in text.
  text.clear();
  ask();
  ASSERT_TRUE(Settle([&] { return successes + failures == 2; }));
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(successes, 1);
  EXPECT_TRUE(text.empty());
  EXPECT_NE(error.find("does not decode"), std::string::npos) << error;
}

TEST_F(SocialSignInTest, ThePictureAddressNeverCarriesTheToken) {
  for (FacebookAppType type : {FacebookAppType::None, FacebookAppType::GamingServices}) {
    Start(type);
    ASSERT_EQ(signIn->GetSignInStatus(), SignInStatus::SignedIn);
    const std::string url = signIn->GetProfilePictureUrl("1234");
    EXPECT_EQ(url, server.url() + "/graph/1234/picture?type=large");
    // The token is searched for as well, although the exact comparison above already fixes the
    // whole address.
    EXPECT_EQ(url.find(signIn->GetAccessToken()->tokenString), std::string::npos);
    handler->OnDestroy();
    signIn->OnDestroy();
    handler.reset();
    signIn.reset();
  }
}

TEST_F(SocialSignInTest, AnExpiredTokenIsNotValidAndIsNeverSent) {
  // Set before Start, because the token is obtained during it.
  server->SetTokenLifetime(60);
  Start();
  EXPECT_TRUE(signIn->IsTokenValid());
  // One second past the 60 the token lives, with no new login in between.
  engine().wallClock().Advance(61);
  EXPECT_FALSE(signIn->IsTokenValid());
  const Profile answer = AskProfile();
  EXPECT_TRUE(answer.failed);
  EXPECT_EQ(answer.error, "The access token has expired");
  // The expiry is noticed on the device: the request fails without a single call to the graph.
  EXPECT_EQ(server->CallCount("graph/me"), 0);
}

TEST_F(SocialSignInTest, SignOutKeepsTheTokenAsTheSignOutInfo) {
  Start();
  // Copied out as text before the sign-out, to compare with what the sign-out info holds
  // afterwards.
  const std::string token = signIn->GetAccessToken()->tokenString;
  int signedOut = 0;
  signIn->OnSignOut += Event<>::Handler::From([&] { ++signedOut; });
  signIn->SignOut();
  EXPECT_EQ(signedOut, 1);
  EXPECT_EQ(signIn->GetSignInStatus(), SignInStatus::NotFound);
  EXPECT_FALSE(signIn->IsFacebookLoggedIn());
  const std::any info = signIn->GetSignOutInfo();
  // The pointer form of any_cast gives null for another type, where the value form below would
  // throw.
  ASSERT_TRUE(std::any_cast<FacebookAccessToken>(&info));
  EXPECT_EQ(std::any_cast<FacebookAccessToken>(info).tokenString, token);

  signIn->SignOut();
  EXPECT_TRUE(log.Contains("Already logged out or logging out"));
  EXPECT_EQ(signedOut, 1);
  // The server hears of the sign-out some frames later, and once only although SignOut was called
  // twice.
  ASSERT_TRUE(Settle([&] { return server->CallCount("social/logout") == 1; }));
}

}  // namespace
