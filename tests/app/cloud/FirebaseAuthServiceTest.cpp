// The cloud account service against the real cloud server on loopback: the
// start-up cases, the reload rule and its failures, the guards, the error
// mapping, the e-mails and deletion. A restart is new services over the same
// data folder, after the save on quit.
#include "app/cloud/FirebaseAuthFixture.h"

namespace {

// Uses StartServices and not StartAndSettle, because the first checks concern the state before any
// frame has run.
TEST_F(FirebaseAuthServiceTest, AFirstStartSignsInAnonymouslyAndReportsTheEventBeforeItIsInitialised) {
  StartServices();
  EXPECT_EQ(auth->GetStatus(), ServiceStatus::INITIALIZING);
  // FlagText gives the stored JSON as text and nothing when the entry is absent, so "false" proves
  // that the entry exists.
  EXPECT_EQ(FlagText(), "false") << "the entry is created at start";
  EXPECT_EQ(auth->CanLogOut(true), Error::FirebaseNotInitialized) << "before readiness";
  ASSERT_TRUE(Until([&] { return auth->GetStatus() == ServiceStatus::INITIALIZED; }));
  EXPECT_TRUE(auth->IsInitialized());
  EXPECT_TRUE(auth->IsLoggedIn());
  EXPECT_FALSE(auth->IsAnyProviderLinked());
  const std::string uid = auth->GetUserId();
  ASSERT_FALSE(uid.empty());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].data, (Json{{"type", "Login"},
                                  {"step", "LoginSuccess"},
                                  {"provider_id", "anonymous"},
                                  {"firebase_id", uid},
                                  {"provider_ids", ""}}));
  // The mark was taken as the event was sent. The login is thus reported while the service is
  // still initialising, and a listener must not count on the finished status at that point.
  EXPECT_FALSE(events[0].serviceInitialized);
  EXPECT_EQ(server->CallCount("accounts/sign_up"), 1);

  // A late subscriber runs at once, and stays subscribed.
  auth->SubscribeOnInitialized(Event<>::Handler(this, &FirebaseAuthServiceTest::Initialized));
  // No frame runs between the subscription and this check, so the handler was called from inside
  // SubscribeOnInitialized.
  EXPECT_EQ(initializedCalls, std::vector<std::string>{uid});
}

TEST_F(FirebaseAuthServiceTest, ARestartOfTheSameInstallKeepsTheUidWithoutASignUp) {
  StartAndSettle();
  // Records that the install is known. Without it the restart would count as a new install, and
  // the stored session would be logged out.
  AcceptConsent();
  const std::string uid = auth->GetUserId();
  Restart();
  ASSERT_TRUE(Until([&] { return auth->GetStatus() == ServiceStatus::INITIALIZED; }));
  EXPECT_FALSE(user->IsNewInstall());
  EXPECT_EQ(auth->GetUserId(), uid);
  EXPECT_TRUE(auth->IsLoggedIn());
  // Restart emptied the list before starting, so this shows that a restored session sends no login
  // event of its own.
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(server->CallCount("accounts/sign_up"), 1);
}

// The counterpart of the restart test above: the same stored session, but with the install record
// gone, must not be carried over.
TEST_F(FirebaseAuthServiceTest, AStoredSessionOnANewInstallIsLoggedOutForANewAnonymousAccount) {
  StartAndSettle();
  const std::string old = auth->GetUserId();
  // The game's data went (its deletion on a refused consent) but the
  // session file stayed: the next launch is a new install.
  persistence->Clear();
  Restart();
  EXPECT_TRUE(user->IsNewInstall());
  ASSERT_TRUE(Until([&] { return auth->GetStatus() == ServiceStatus::INITIALIZED; }));
  EXPECT_TRUE(log.Contains("User is logged in and it is a new install. Logging out."));
  EXPECT_TRUE(auth->IsLoggedIn());
  EXPECT_FALSE(auth->GetUserId().empty());
  EXPECT_NE(auth->GetUserId(), old);
  // This log-out is the service's own and must not be remembered as the player's choice. A flag
  // left at "true" would keep the player signed out on later starts and resumes.
  EXPECT_EQ(FlagText(), "false");
  EXPECT_EQ(server->CallCount("accounts/sign_up"), 2);
}

TEST_F(FirebaseAuthServiceTest, ALoggedOutPlayerStaysSignedOutAcrossARestartAndAResume) {
  StartAndSettle();
  AcceptConsent();
  // The e-mail has to be verified, because the log-out below passes false and would be refused for
  // an account with only an unverified one.
  AttachEmail(/*verified=*/true);
  const Outcome out = Run([&](Outcome& o) { auth->LogOut(false, Success(o), Failure(o)); });
  ASSERT_TRUE(out.succeeded);
  EXPECT_FALSE(auth->IsLoggedIn());
  EXPECT_FALSE(auth->IsEmailLoggedIn());
  // The stored flag is what carries the player's choice over the restart and keeps both the start
  // and the resume from making a new anonymous account.
  EXPECT_EQ(FlagText(), "true");

  Restart();
  ASSERT_TRUE(Until([&] { return auth->GetStatus() == ServiceStatus::INITIALIZED; }));
  // Initialised means that the cloud is ready, not that somebody is signed in. Callers need
  // IsLoggedIn as well.
  EXPECT_TRUE(auth->IsInitialized());
  EXPECT_FALSE(auth->IsLoggedIn());
  Resume();
  Quiet();
  EXPECT_FALSE(auth->IsLoggedIn());
  // The one sign-up is that of the first start. A second would mean that the restart or the resume
  // had ignored the log-out.
  EXPECT_EQ(server->CallCount("accounts/sign_up"), 1);
  EXPECT_EQ(auth->CanLogOut(true), Error::UserNotLoggedIn);
}

TEST_F(FirebaseAuthServiceTest, AReloadStartsEvery600SecondsFromTheLastStartAndAtEachResume) {
  StartAndSettle();
  // A baseline, so that reloads made during the start do not affect the counts below.
  const int start = server->CallCount("accounts/reload");
  engine().wallClock().Advance(599);
  RunFrames(3);
  Quiet();
  EXPECT_EQ(server->CallCount("accounts/reload"), start);
  // 599 and 1 make the full 600 seconds, so the reload is due exactly at the limit and not just
  // after it.
  engine().wallClock().Advance(1);
  RunFrames(3);
  Quiet();
  EXPECT_EQ(server->CallCount("accounts/reload"), start + 1);
  engine().wallClock().Advance(599);
  RunFrames(3);
  Quiet();
  EXPECT_EQ(server->CallCount("accounts/reload"), start + 1) << "counted from the start of the last reload";
  // No time is added, and only 599 seconds have passed since the last reload, so the extra one can
  // come only from the resume.
  Resume(0);
  Quiet();
  EXPECT_EQ(server->CallCount("accounts/reload"), start + 2) << "a resume reloads at once";
}

TEST_F(FirebaseAuthServiceTest, AReloadThatLosesTheAccountSignsOutAndOneThatFailsChangesNothing) {
  // The trouble is applied to the server behind the service's back, and the line is the log text
  // that shows the next reload has noticed it.
  struct Case {
    const char* name;
    std::function<void(const std::string& uid)> trouble;
    const char* line;
    bool signedOut;
  };
  // Each case has an install of its own: the first two leave the player signed out.
  for (const Case& c : {
           // The case that stops the server comes last, because nothing in the loop starts it
           // again and a later case could not sign in.
           Case{"deleted", [&](const std::string& uid) { ASSERT_EQ(server->DeleteUser(uid), 0); },
                "User not found. Logging out.", true},
           Case{"revoked", [&](const std::string& uid) { ASSERT_EQ(server->RevokeSessions(uid), 0); },
                "User token is invalid. Logging out.", true},
           Case{"down", [&](const std::string&) { server.Stop(); },
                "RefreshFirebaseUser failed: NetworkRequestFailed, Network request failed.", false},
       }) {
    SCOPED_TRACE(c.name);
    StartAndSettle();
    const std::string uid = auth->GetUserId();
    ASSERT_FALSE(uid.empty());
    c.trouble(uid);
    Resume();
    // Waits on the log and not on the sign-in state, since the failed reload is meant to change no
    // state that could be waited for.
    ASSERT_TRUE(Until([&] { return log.Contains(c.line); }));
    Quiet();
    EXPECT_EQ(!auth->IsLoggedIn(), c.signedOut);
    // Losing the account is stored as a log-out, so no anonymous account replaces it, while a
    // network failure keeps the flag, the session and the uid.
    EXPECT_EQ(FlagText(), c.signedOut ? "true" : "false");
    EXPECT_EQ(auth->GetUserId(), c.signedOut ? "" : uid);
    // Cleared before the stop, so the save on quit writes no log-out flag that would stop the next
    // case from signing in. The log is emptied as well, or an old line could satisfy the next
    // wait.
    persistence->Clear();  // the next case is a fresh install
    StopServices();
    log.Clear();
  }
}

TEST_F(FirebaseAuthServiceTest, AServerDownAtStartHoldsNothingAndTheNextResumeSignsIn) {
  server.Stop();
  StartServices();
  // A failed sign-in must not hold up the start-up: the status still reaches INITIALIZED, only
  // without a user.
  ASSERT_TRUE(Until([&] { return auth->GetStatus() == ServiceStatus::INITIALIZED; }));
  EXPECT_TRUE(auth->IsInitialized());
  EXPECT_FALSE(auth->IsLoggedIn());
  EXPECT_TRUE(log.Contains("Firebase user signed in anonymously failed."));
  // The failed attempt is reported once, so it was not repeated before the resume below.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].data["step"], "LoginFailed");
  EXPECT_EQ(events[0].data["error_code"], 3);
  server.Start();
  // The log-out flag was not set by the failure, so the resume is free to try the anonymous
  // sign-in again.
  Resume();
  ASSERT_TRUE(Until([&] { return auth->IsLoggedIn(); }));
  EXPECT_EQ(server->Users().size(), 1u);
}

TEST_F(FirebaseAuthServiceTest, AReadinessLaterThanTenSecondsFindsStartUpGoneOnAndSignsIn) {
  cloud::CloudSettings settings = Settings();
  // Delays the readiness check in real time, while the ten seconds below pass at once on the
  // engine's clock. The service's wait therefore runs out first.
  settings.checkDelaySeconds = 1.5;
  Launch(std::make_unique<cloud::CloudClient>(std::move(settings)), /*verbose=*/false);
  RunFrames(1);
  EXPECT_EQ(auth->GetStatus(), ServiceStatus::INITIALIZING);
  engine().wallClock().Advance(10);
  RunFrames(1);
  // The status and IsInitialized part ways here. The status lets the start-up go on after the
  // wait, while IsInitialized stays false and the guards keep refusing until the cloud is ready.
  EXPECT_EQ(auth->GetStatus(), ServiceStatus::INITIALIZED) << "Waiting";
  EXPECT_FALSE(auth->IsInitialized());
  EXPECT_EQ(auth->CanDeleteUser(), Error::FirebaseNotInitialized);
  ASSERT_TRUE(Until([&] { return auth->IsInitialized(); }));
  EXPECT_TRUE(auth->IsLoggedIn());
}

TEST_F(FirebaseAuthServiceTest, AnUnverifiedEmailAloneIsSignedOutWhenTheServerDropsIt) {
  StartAndSettle();
  AttachEmail(/*verified=*/false);
  // Passing true lifts the need for a linked provider but not this rule, which protects an account
  // reachable only through an unconfirmed address.
  EXPECT_EQ(auth->CanLogOut(true), Error::NotAuthorizedToLogoutUserOnlyLoggedInWithEmailAndItIsNotVerified);
  ASSERT_EQ(server->RevokeSessions(auth->GetUserId()), 0);
  Resume();
  // The guard binds the player's own log-out only. When the server no longer accepts the session,
  // the service signs out regardless.
  ASSERT_TRUE(Until([&] { return log.Contains("User token is invalid. Logging out."); }));
  EXPECT_FALSE(auth->IsLoggedIn());
  EXPECT_FALSE(auth->IsEmailLoggedIn());
}

TEST_F(FirebaseAuthServiceTest, TheGuardsRefuseInTheirOrderAndAnswerOnALaterTurn) {
  StartAndSettle();
  // An anonymous account could not be reached again after a log-out, so false refuses it and true
  // is needed to go ahead.
  EXPECT_EQ(auth->CanLogOut(false), Error::UserNotLoggedInWithAnyProvider);
  EXPECT_EQ(auth->CanLogOut(true), Error::None);
  // Run fails if a callback arrives inside the call, so even a refusal decided locally must be
  // delivered on a later turn.
  const Outcome refused = Run([&](Outcome& o) { auth->LogOut(false, Success(o), Failure(o)); });
  EXPECT_EQ(refused.error, Error::UserNotLoggedInWithAnyProvider);
  EXPECT_EQ(refused.message, "Can not log out.");
  EXPECT_TRUE(auth->IsLoggedIn());

  AttachEmail(/*verified=*/false);
  EXPECT_EQ(auth->CanLogOut(false), Error::NotAuthorizedToLogoutUserOnlyLoggedInWithEmailAndItIsNotVerified);
  EXPECT_TRUE(auth->IsOnlyEmailLinkedAndNotVerified());
  // 22 has no description of its own and gets the fallback text.
  EXPECT_EQ(FirebaseAuthErrorExtensions::GetDescription(static_cast<Error>(22)), "Unrecognized error.");
  EXPECT_EQ(FirebaseAuthErrorExtensions::GetDescription(Error::UserNotFound), "User not found.");
}

TEST_F(FirebaseAuthServiceTest, WithoutTheCloudEveryGuardGivesNotInitialisedAndStartUpGoesOn) {
  Launch(nullptr, /*verbose=*/false);  // no cloud address: the check fails at once
  ASSERT_TRUE(Until([&] { return auth->GetStatus() == ServiceStatus::INITIALIZED; }));
  EXPECT_FALSE(auth->IsInitialized());
  EXPECT_FALSE(auth->IsLoggedIn());
  // Both values of the parameter are tried, as true must not get past a cloud that is not ready.
  for (Error e : {auth->CanLogOut(true), auth->CanLogOut(false), auth->CanDeleteUser(),
                  auth->CanSendVerificationEmail(true), auth->CanSendPasswordResetEmail(true)})
    EXPECT_EQ(e, Error::FirebaseNotInitialized);
  // The refusal still reaches the failure callback, and later than the call, although there is no
  // client to answer it.
  const Outcome deleted = Run([&](Outcome& o) { auth->DeleteUser(Success(o), Failure(o)); });
  EXPECT_EQ(deleted.error, Error::FirebaseNotInitialized);
}

TEST_F(FirebaseAuthServiceTest, ClientFailuresMapToTheServicesCodes) {
  using Exception = FirebaseAuthException;
  struct Case {
    const char* name;
    Exception exception;
    Error error;
    std::string message;  // empty: the inner message
  };
  // Builds a client failure inside an outer exception, the other form the mapping has to see
  // through. The unwrapped cases call Exception::Client directly.
  const auto inner = [](int code) { return Exception::Wrapping(Exception::Client(code, "inner text")); };
  // Carries only a message and no client code, so the mapping has nothing to look up and must
  // answer Unknown with the text unchanged.
  Exception other;
  other.message = "the disk is full";
  // Codes with an error of their own keep the inner text, except 19, which gets the service's
  // network message whether wrapped or not. The others share FirebaseException and have the
  // client's text replaced by the service's. 99 has no text of its own and falls back to the
  // general one.
  for (const Case& c : {
           Case{"inner 8", inner(8), Error::ProviderAlreadyLinkedToAnotherAccount, "inner text"},
           Case{"inner 17", inner(17), Error::InvalidUserToken, "inner text"},
           Case{"inner 18", inner(18), Error::InvalidUserToken, "inner text"},
           Case{"inner 14", inner(14), Error::UserNotFound, "inner text"},
           Case{"inner 19", inner(19), Error::NetworkRequestFailed, "Network request failed."},
           Case{"unwrapped 19", Exception::Client(19, "x"), Error::NetworkRequestFailed, "Network request failed."},
           Case{"unwrapped 12", Exception::Client(12, "x"), Error::FirebaseException, "The password is incorrect"},
           Case{"unwrapped 23", Exception::Client(23, "x"), Error::FirebaseException, "The password is weak"},
           Case{"unwrapped 99", Exception::Client(99, "x"), Error::FirebaseException, "An error occurred"},
           Case{"inner 37", inner(37), Error::FirebaseException, "Email is needed"},
           Case{"not the client's", other, Error::Unknown, "the disk is full"},
       }) {
    SCOPED_TRACE(c.name);
    const FirebaseAuthService::ErrorMessage mapped = FirebaseAuthService::GetErrorMessage(c.exception);
    EXPECT_EQ(mapped.error, c.error);
    EXPECT_EQ(mapped.message, c.message);
    EXPECT_FALSE(mapped.credential);
  }
}

TEST_F(FirebaseAuthServiceTest, FailuresOverTheWireReachTheCallbackMapped) {
  StartAndSettle();
  // The address must be linked and still unverified, or the guard would refuse to send and no
  // request would meet the prepared failures.
  AttachEmail(/*verified=*/false);
  struct Case {
    const char* name;
    std::function<void()> trouble;
    Error error;
    std::string message;
  };
  // Each trouble affects only the next request, so the cases can follow one another in one launch.
  // In the last, a delay of 2500 ms outlasts the 2-second timeout from Settings and is reported as
  // a network failure.
  for (const Case& c : {
           Case{"wrapped weak password", [&] { server->FailNext("accounts/send_verification", 23, true); },
                Error::FirebaseException, "The password is weak"},
           Case{"garbled", [&] { server->GarbleNext("accounts/send_verification"); }, Error::FirebaseException,
                "An error occurred"},
           Case{"cancelled", [&] { server->CancelNext("accounts/send_verification"); }, Error::Cancelled,
                "User cancelled the operation."},
           Case{"timed out", [&] { server->DelayNext("accounts/send_verification", 2500); },
                Error::NetworkRequestFailed, "Network request failed."},
       }) {
    SCOPED_TRACE(c.name);
    c.trouble();
    // Passing true sets the interval between e-mails aside, so the interval rule cannot refuse a
    // case.
    const Outcome o = Run([&](Outcome& out) { auth->SendVerificationEmail(true, Success(out), Failure(out)); });
    EXPECT_EQ(o.error, c.error);
    EXPECT_EQ(o.message, c.message);
    EXPECT_FALSE(auth->LastEmailSentTimeUtc()) << "a failed send leaves the time as it was";
  }
}

TEST_F(FirebaseAuthServiceTest, TheTwoEmailsShareOneIntervalThatARestartForgets) {
  StartAndSettle();
  // Needed for the restart further down, which must find the same account with its verified e-mail
  // and not begin a new install.
  AcceptConsent();
  EXPECT_EQ(auth->CanSendVerificationEmail(true), Error::UserNotLoggedInWithProvider) << "no e-mail yet";
  AttachEmail(/*verified=*/false);
  EXPECT_EQ(auth->CanSendPasswordResetEmail(true), Error::NotAuthorizedToSendPasswordResetEmailNotVerified);

  ASSERT_TRUE(Run([&](Outcome& o) { auth->SendVerificationEmail(false, Success(o), Failure(o)); }).succeeded);
  ASSERT_TRUE(auth->LastEmailSentTimeUtc());
  // Ten seconds is inside the interval, so the next send is refused when false is passed and
  // allowed when true is.
  engine().wallClock().Advance(10);
  const Outcome second = Run([&](Outcome& o) { auth->SendVerificationEmail(false, Success(o), Failure(o)); });
  EXPECT_EQ(second.error, Error::NotAuthorizedToSendEmailIntervalTooShort);
  EXPECT_EQ(second.message, "User is not authorized to send verification email.");
  // The number is checked only by its beginning, and the rest of the sentence separately, so any
  // digits after the 10 do not matter.
  EXPECT_TRUE(log.Contains("Send verification email is not allowed. 10"));
  EXPECT_TRUE(log.Contains(" seconds passed since last email sent."));
  ASSERT_TRUE(Run([&](Outcome& o) { auth->SendVerificationEmail(true, Success(o), Failure(o)); }).succeeded);
  // The first and the forced e-mail; the refused one never reached the server.
  ASSERT_EQ(server->Outbox().size(), 2u);

  // Verified now: the reset is allowed by the guards, but the interval is shared.
  ASSERT_EQ(server->ConfirmEmail(server->Outbox().back()["token"]), 0);
  // The address was confirmed on the server, so the service sees it only after the reload that a
  // resume starts.
  Resume();
  ASSERT_TRUE(Until([&] { return auth->GetIsEmailVerified(); }));
  EXPECT_EQ(auth->CanSendVerificationEmail(true), Error::NotAuthorizedToSendVerificationEmailAlreadyVerified);
  EXPECT_EQ(auth->CanSendVerificationEmail(false), Error::NotAuthorizedToSendVerificationEmailAlreadyVerified);
  // No reset e-mail has been sent yet. It is the verification e-mail that blocks it, because both
  // kinds share one last-sent time.
  EXPECT_EQ(auth->CanSendPasswordResetEmail(false), Error::NotAuthorizedToSendEmailIntervalTooShort);
  EXPECT_EQ(auth->CanSendPasswordResetEmail(true), Error::None);

  Restart();
  ASSERT_TRUE(Until([&] { return auth->GetStatus() == ServiceStatus::INITIALIZED; }));
  // The last-sent time is not restored at start, so the interval holds only within one run.
  EXPECT_FALSE(auth->LastEmailSentTimeUtc());
  const Outcome reset = Run([&](Outcome& o) { auth->SendPasswordResetEmail(false, Success(o), Failure(o)); });
  EXPECT_TRUE(reset.succeeded) << "the first e-mail of a run is allowed at once";
  EXPECT_EQ(server->Outbox().back()["kind"], "reset_password");
}

TEST_F(FirebaseAuthServiceTest, DeletingTheAccountLeavesNoAccountAndTheNextResumeSignsInAgain) {
  StartAndSettle();
  const std::string old = auth->GetUserId();
  auth->SubscribeOnInitialized(Event<>::Handler(this, &FirebaseAuthServiceTest::Initialized));
  // The service was already initialised, so subscribing made the first call. The second is
  // expected from the sign-in after the deletion.
  ASSERT_EQ(initializedCalls.size(), 1u);

  const Outcome deleted = Run([&](Outcome& o) { auth->DeleteUser(Success(o), Failure(o)); });
  ASSERT_TRUE(deleted.succeeded);
  EXPECT_FALSE(auth->IsLoggedIn());
  // A deletion is not remembered as a log-out, which is why the resume below may create a new
  // account.
  EXPECT_EQ(FlagText(), "false");
  EXPECT_TRUE(server->Users().empty());
  const Outcome again = Run([&](Outcome& o) { auth->DeleteUser(Success(o), Failure(o)); });
  EXPECT_EQ(again.error, Error::UserNotLoggedIn);
  EXPECT_EQ(again.message, "User is not authorized to delete.");

  Resume();
  // The handler stayed subscribed after its immediate call, and the new sign-in raises the event
  // again.
  ASSERT_TRUE(Until([&] { return initializedCalls.size() == 2; }));
  EXPECT_TRUE(auth->IsLoggedIn());
  EXPECT_NE(initializedCalls[1], old);
  EXPECT_EQ(initializedCalls[1], auth->GetUserId());
  ASSERT_EQ(server->Users().size(), 1u);
  EXPECT_EQ(server->Users()[0]["uid"], auth->GetUserId());
}

TEST_F(FirebaseAuthServiceTest, OnlyTheKnownProvidersSetFlags) {
  // Compares addresses: Get returns the shared entry itself and a null pointer for an unknown id.
  // The match is exact, so "Password" with a capital finds nothing.
  EXPECT_EQ(FirebaseProviderId::Get("password"), &FirebaseProviderId::Email);
  EXPECT_EQ(FirebaseProviderId::Get("anonymous"), &FirebaseProviderId::Anonymous);
  EXPECT_EQ(FirebaseProviderId::Get("Password"), nullptr);
  EXPECT_EQ(FirebaseProviderId::Get(""), nullptr);
  StartAndSettle();
  auth->OnUserRefreshed.Subscribe(Event<>::Handler(this, &FirebaseAuthServiceTest::Refreshed));
  // A provider outside the table, then one inside it, reach the service by reloads.
  ASSERT_EQ(server->LinkProvider(auth->GetUserId(), "carrier-pigeon.example"), 0);
  Resume();
  // The refresh counter shows that the reload with the unknown provider has been processed.
  // Without this wait the checks below could pass simply because nothing had arrived yet.
  ASSERT_TRUE(Until([&] { return refreshes == 1; }));
  EXPECT_FALSE(auth->IsAnyProviderLinked());
  // The unknown provider does not count as a way to sign in again, so the account is treated as if
  // it were still anonymous.
  EXPECT_EQ(auth->CanLogOut(false), Error::UserNotLoggedInWithAnyProvider);
  ASSERT_EQ(server->LinkProvider(auth->GetUserId(), FirebaseProviderId::Google.Id()), 0);
  Resume();
  ASSERT_TRUE(Until([&] { return refreshes == 2; }));
  EXPECT_TRUE(auth->IsGoogleLoggedIn());
  EXPECT_FALSE(auth->IsEmailLoggedIn());
  EXPECT_FALSE(auth->IsAppleLoggedIn());
  // The same guard now passes, as a provider from the table is linked.
  EXPECT_EQ(auth->CanLogOut(false), Error::None);
  auth->OnUserRefreshed.Unsubscribe(Event<>::Handler(this, &FirebaseAuthServiceTest::Refreshed));
}

}  // namespace
