// The account service's sign-ins with e-mail, Google and Apple: the guards,
// the six login and link operations, unlinking, and the Google web client id
// read at start.
#include <utility>

#include "framework/utils/CryptographicUtils.h"
#include "framework/utils/Dbg.h"
#include "platform/cloud/Auth.h"
#include "platform/cloud/CloudClient.h"
#include "platform/signin/IdentityProviders.h"
#include "services/accounts/firebase/FirebaseAuthService.h"
#include "services/accounts/firebase/FirebaseService.h"

using FirebaseAuthErrorExtensions::GetDescription;

namespace {

constexpr const char* kProviderCancelledMessage = "User cancelled the operation.";
constexpr const char* kGoogleNullException = "Google sign in failed. Exception is null";
constexpr const char* kAppleNotSupported = "Apple sign in is not supported on this platform.";
// A faulted Google result with this status is handled as the user's cancellation, so the caller
// gets Cancelled and not GoogleSignInFailed.
constexpr int kGoogleCancelledStatus = 8;

// The wording and event data for one operation. Without a refusalStep, as in both e-mail rows, a
// refusal is logged and reported to the caller but sends no auth event, and refusalTextKey is not
// read. The key differs by provider: Google's events carry the error's description under
// "description", Apple's under "message".
struct OperationText {
  const char* name;
  const char* refusalLine;
  const char* refusalMessage;
  const char* information;
  bool login;
  std::optional<FirebaseAuthEventStep> refusalStep;
  const char* refusalTextKey;
};

// The row is picked by the operation's numeric value with no range check, so the rows must stay in
// the order of the Operation enum. A new operation needs a row here and a case in RunOperation's
// switch.
const OperationText& TextOf(int operation) {
  static const OperationText texts[] = {
      {"LoginWithEmail", "User is not authorized to login with email. Error: ",
       "User is not authorized to login with email.", "Logging in with email.", true, std::nullopt, ""},
      {"LinkWithEmail", "User is not authorized to link with email. Error: ",
       "User is not authorized to link with email.", "Linking with email.", false, std::nullopt, ""},
      {"LoginWithGoogle.",
       "User is not authorized to login with Google: ", "User is not authorized to login with Google",
       "Logging in with Google.", true, FirebaseAuthEventStep::GoogleSignInNotAuthorized, "description"},
      {"LinkWithGoogle.", "User is not authorized to link with Google: ", "User is not authorized to link with Google",
       "Linking with Google.", false, FirebaseAuthEventStep::GoogleSignInNotAuthorized, "description"},
      {"LoginWithApple", "User is not authorized to login with Apple: ", "User is not authorized to login with Apple",
       "Logging in with Apple.", true, FirebaseAuthEventStep::AppleSignInNotAuthorized, "message"},
      {"LinkWithApple", "User is not authorized to link with Apple: ", "User is not authorized to link with Apple",
       "Linking with Apple.", false, FirebaseAuthEventStep::AppleSignInNotAuthorized, "message"},
  };
  return texts[operation];
}

// Copies the bytes one for one without checking that they are valid UTF-8; an empty vector gives
// an empty string.
std::string BytesAsUtf8(const std::vector<unsigned char>& bytes) { return {bytes.begin(), bytes.end()}; }

}  // namespace

// ---- guards ----------------------------------------------------------------

FirebaseAuthError FirebaseAuthService::CanLoginWithEmail() const {
  // A user who is already logged in is not refused here, unlike in SignUpWithEmail.
  return auth ? FirebaseAuthError::None : FirebaseAuthError::FirebaseNotInitialized;
}

// Linking adds a provider to the current account, so it needs a logged-in user who does not have
// this provider yet. The first failing check decides the error.
FirebaseAuthError FirebaseAuthService::CanLinkWithEmail() const {
  if (!auth) return FirebaseAuthError::FirebaseNotInitialized;
  if (!isLoggedIn) return FirebaseAuthError::UserNotLoggedIn;
  if (isEmailLoggedIn) return FirebaseAuthError::UserAlreadyLoggedInWithProvider;
  return FirebaseAuthError::None;
}

FirebaseAuthError FirebaseAuthService::CanLoginWithGoogle() const {
  if (!auth) return FirebaseAuthError::FirebaseNotInitialized;
  // OnWebClientIdRead sets the configuration, so a Google login is refused until that has run.
  // SignInWithGoogle dereferences the pointer and relies on this check.
  if (!googleSignInConfiguration) return FirebaseAuthError::GoogleSignInNotConfigured;
  return FirebaseAuthError::None;
}

FirebaseAuthError FirebaseAuthService::CanLinkWithGoogle() const {
  if (!auth) return FirebaseAuthError::FirebaseNotInitialized;
  if (!isLoggedIn) return FirebaseAuthError::UserNotLoggedIn;
  if (isGoogleLoggedIn) return FirebaseAuthError::UserAlreadyLoggedInWithProvider;
  // Tested last, so a user who already has Google linked gets UserAlreadyLoggedInWithProvider even
  // when there is no configuration.
  if (!googleSignInConfiguration) return FirebaseAuthError::GoogleSignInNotConfigured;
  return FirebaseAuthError::None;
}

// The platform is not looked at here. SignInWithApple does that later, so on an unsupported
// platform this guard passes and the refusal comes from there.
FirebaseAuthError FirebaseAuthService::CanLoginWithApple() const {
  return auth ? FirebaseAuthError::None : FirebaseAuthError::FirebaseNotInitialized;
}

FirebaseAuthError FirebaseAuthService::CanLinkWithApple() const {
  if (!auth) return FirebaseAuthError::FirebaseNotInitialized;
  if (!isLoggedIn) return FirebaseAuthError::UserNotLoggedIn;
  if (isAppleLoggedIn) return FirebaseAuthError::UserAlreadyLoggedInWithProvider;
  return FirebaseAuthError::None;
}

// Allows an unlink only when the provider is linked and another one remains. With Google alone,
// own is 1, flags[2] and flags[0] are both false, and the answer is
// UserNotLoggedInWithAnyProvider; with Google and Apple, flags[2] is true and the answer is None.
FirebaseAuthError FirebaseAuthService::CanUnlink(const FirebaseProviderId& provider) const {
  if (!auth) return FirebaseAuthError::FirebaseNotInitialized;
  if (!isLoggedIn) return FirebaseAuthError::UserNotLoggedIn;
  // The positions 0, 1 and 2 must match the values given to own below, and the modulo steps
  // further down count on exactly three flags.
  const bool flags[] = {isEmailLoggedIn, isGoogleLoggedIn, isAppleLoggedIn};
  int own = -1;
  // Providers are compared by address, not by id text, so callers must pass the shared
  // FirebaseProviderId objects. A copy would match none of the three.
  if (&provider == &FirebaseProviderId::Email) own = 0;
  if (&provider == &FirebaseProviderId::Google) own = 1;
  if (&provider == &FirebaseProviderId::Apple) own = 2;
  // A provider outside these three has no flag to test, so the unlink is left for the cloud to
  // decide.
  if (own < 0) return FirebaseAuthError::None;
  if (!flags[own]) return FirebaseAuthError::UserNotLoggedInWithProvider;
  // The last linked provider stays: the account would have no way back in.
  if (!flags[(own + 1) % 3] && !flags[(own + 2) % 3]) return FirebaseAuthError::UserNotLoggedInWithAnyProvider;
  return FirebaseAuthError::None;
}

bool FirebaseAuthService::HasGoogleSignInConfiguration() const { return googleSignInConfiguration != nullptr; }

// ---- the common course -----------------------------------------------------

void FirebaseAuthService::RunOperation(Operation operation, std::function<void(SuccessCallback)> flow,
                                       SuccessCallback handleOnSuccess, SignInFailureCallback handleOnFailure) {
  // The shared course of the six login and link operations: pick the texts, ask the matching
  // guard, then either refuse or run the flow. The flow receives only the wrapped success; each
  // caller binds its failure handler into the flow itself, and the handler passed here serves
  // refusals alone.
  const OperationText& text = TextOf(static_cast<int>(operation));
  Verbose(text.name);
  FirebaseAuthError code = FirebaseAuthError::None;
  switch (operation) {
    case Operation::LoginWithEmail: code = CanLoginWithEmail(); break;
    case Operation::LinkWithEmail: code = CanLinkWithEmail(); break;
    case Operation::LoginWithGoogle: code = CanLoginWithGoogle(); break;
    case Operation::LinkWithGoogle: code = CanLinkWithGoogle(); break;
    case Operation::LoginWithApple: code = CanLoginWithApple(); break;
    case Operation::LinkWithApple: code = CanLinkWithApple(); break;
  }
  // A refusal ends the operation before the flow runs, so no provider or cloud sign-in is started.
  if (code != FirebaseAuthError::None) {
    Dbg::LogError(text.refusalLine + ToString(code));
    // Only the Google and Apple rows have a step, so the dereference below is covered by this
    // test.
    if (text.refusalStep) {
      Json data;
      data["error"] = ToString(code);
      data[text.refusalTextKey] = GetDescription(code);
      SendFirebaseAuthEvent(text.login ? FirebaseAuthEventType::Login : FirebaseAuthEventType::Link, *text.refusalStep,
                            data);
    }
    // The handler and the message are copied into the queued call, because it can run after this
    // method's parameters are gone. An empty handler is skipped, and the refusal then shows only
    // in the log and the event.
    if (handleOnFailure)
      Queue([handleOnFailure, code, message = std::string(text.refusalMessage)] {
        handleOnFailure(code, message, std::nullopt);
      });
    return;
  }
  Info(text.information);
  // Refers to a member event, not a local, so the queued lambda can hold the reference after this
  // method returns. It stays valid only as long as the service does.
  Event<>& raised = text.login ? OnLoggedInToNewAccount : OnLinkedToNewAccount;
  // The event's handlers first, the caller's success right after them.
  SuccessCallback wrapped = [this, &raised, handleOnSuccess = std::move(handleOnSuccess)] {
    Queue([&raised] { raised.Raise(); });
    Queue(handleOnSuccess);
  };
  flow(std::move(wrapped));
}

// Turns a sign-in's outcome into a call of one of the two HandleSignInWithUser overloads. The
// e-mail, Google and Apple paths all end here, whether they log in or link. The provider is kept
// by reference, so it must be one of the long-lived FirebaseProviderId objects and not a
// temporary.
cloud::Completion FirebaseAuthService::ResultHandler(bool login, const FirebaseProviderId& provider,
                                                     std::optional<FirebaseCredential> credential, bool formB,
                                                     SuccessCallback handleOnSuccess,
                                                     SignInFailureCallback handleOnFailure) {
  return [this, weak = std::weak_ptr<int>(alive), login, &provider, credential = std::move(credential), formB,
          handleOnSuccess = std::move(handleOnSuccess),
          handleOnFailure = std::move(handleOnFailure)](const cloud::TaskResult& task) {
    // The completion can arrive after the service is gone. The token is tested before any member
    // is touched, since `this` would then dangle.
    if (!weak.lock()) return;
    // The shorter overload needs a credential to pass on. With formB set but no credential, the
    // call falls to the other overload, which takes an optional one.
    if (formB && credential) {
      HandleSignInWithUser(provider, *credential, task, handleOnSuccess, handleOnFailure);
    } else {
      HandleSignInWithUser(login, provider, credential, task, handleOnSuccess, handleOnFailure);
    }
  };
}

// ---- e-mail ----------------------------------------------------------------

void FirebaseAuthService::LoginWithEmail(const std::string& email, const std::string& password,
                                         const std::optional<FirebaseCredential>& credential,
                                         SuccessCallback handleOnSuccess, SignInFailureCallback handleOnFailure) {
  // The failure handler is copied into the flow and also passed on: the flow's copy reports
  // sign-in errors, the other reports a refusal by the guard. Moving it into either would leave
  // the other empty.
  RunOperation(
      Operation::LoginWithEmail,
      [this, email, password, credential, handleOnFailure](SuccessCallback success) {
        SignInWithEmail(true, email, password, credential, std::move(success), handleOnFailure);
      },
      std::move(handleOnSuccess), handleOnFailure);
}

// Passes no credential on purpose: SignInWithEmail answers a given credential with a sign-in, not
// a link, whatever its login flag says.
void FirebaseAuthService::LinkWithEmail(const std::string& email, const std::string& password,
                                        SuccessCallback handleOnSuccess, SignInFailureCallback handleOnFailure) {
  RunOperation(
      Operation::LinkWithEmail,
      [this, email, password, handleOnFailure](SuccessCallback success) {
        SignInWithEmail(false, email, password, std::nullopt, std::move(success), handleOnFailure);
      },
      std::move(handleOnSuccess), handleOnFailure);
}

// Does not go through RunOperation: it has its own checks, which also refuse a user who is already
// logged in, and it sends no auth event on refusal. After that it takes the same path as an e-mail
// login and raises the same OnLoggedInToNewAccount event before the caller's success.
void FirebaseAuthService::SignUpWithEmail(const std::string& email, const std::string& password,
                                          const std::optional<FirebaseCredential>& credential,
                                          SuccessCallback handleOnSuccess, SignInFailureCallback handleOnFailure) {
  // Holds the handler by reference, which works because refuse is only called before this method
  // returns. The queued lambda inside takes its own copy.
  const auto refuse = [this, &handleOnFailure](FirebaseAuthError code, const char* message) {
    if (handleOnFailure)
      Queue([handleOnFailure, code, text = std::string(message)] { handleOnFailure(code, text, std::nullopt); });
  };
  if (!auth) {
    Dbg::LogError("FirebaseAuth is null.");
    return refuse(FirebaseAuthError::FirebaseNotInitialized, "Firebase is not initialized.");
  }
  if (isLoggedIn) {
    Dbg::LogError("User is already logged in.");
    return refuse(FirebaseAuthError::UserAlreadyLoggedIn, "User is already logged in.");
  }
  Info("Signing up with email.");
  SuccessCallback wrapped = [this, handleOnSuccess = std::move(handleOnSuccess)] {
    Queue([this] { OnLoggedInToNewAccount.Raise(); });
    Queue(handleOnSuccess);
  };
  // The handler can be moved here because both uses of refuse lie on paths that have already
  // returned.
  SignInWithEmail(true, email, password, credential, std::move(wrapped), std::move(handleOnFailure));
}

// Runs the e-mail sign-in once the caller's checks have passed; auth is used without a null test,
// so those checks must come first.
void FirebaseAuthService::SignInWithEmail(bool login, const std::string& email, const std::string& password,
                                          const std::optional<FirebaseCredential>& credential,
                                          SuccessCallback handleOnSuccess, SignInFailureCallback handleOnFailure) {
  const FirebaseProviderId& provider = FirebaseProviderId::Email;
  // A ready credential wins: the e-mail, the password and the login flag are then ignored, and the
  // result is handled as a login.
  if (credential) {
    auth->SignInWithCredential(*credential, ResultHandler(true, provider, credential, true, std::move(handleOnSuccess),
                                                          std::move(handleOnFailure)));
    return;
  }
  const FirebaseCredential made = cloud::Credential::Email(email, password);
  if (login) {
    // Form B: a login with the credential just made.
    auth->SignInWithCredential(
        made, ResultHandler(true, provider, made, true, std::move(handleOnSuccess), std::move(handleOnFailure)));
  } else {
    // A link attaches the credential to the current user. Both the login flag and formB are false,
    // so the result goes to the overload that is told it was a link.
    auth->LinkWithCredential(
        made, ResultHandler(false, provider, made, false, std::move(handleOnSuccess), std::move(handleOnFailure)));
  }
}

// ---- Google ----------------------------------------------------------------

void FirebaseAuthService::LoginWithGoogle(const std::optional<FirebaseCredential>& credential,
                                          SuccessCallback handleOnSuccess, SignInFailureCallback handleOnFailure) {
  // With a credential the flow skips Google's own sign-in and goes straight to the cloud; without
  // one the user is asked first.
  RunOperation(
      Operation::LoginWithGoogle,
      [this, credential, handleOnFailure](SuccessCallback success) {
        SignInWithGoogle(true, credential, std::move(success), handleOnFailure);
      },
      std::move(handleOnSuccess), handleOnFailure);
}

void FirebaseAuthService::LinkWithGoogle(SuccessCallback handleOnSuccess, SignInFailureCallback handleOnFailure) {
  RunOperation(
      Operation::LinkWithGoogle,
      [this, handleOnFailure](SuccessCallback success) {
        SignInWithGoogle(false, std::nullopt, std::move(success), handleOnFailure);
      },
      std::move(handleOnSuccess), handleOnFailure);
}

// Two stages when no credential is given: Google's sign-in yields an ID token, then
// OnGoogleSignInResult trades it for a cloud sign-in or link. The success handler waits for the
// second stage, while a failure can come from either.
void FirebaseAuthService::SignInWithGoogle(bool login, const std::optional<FirebaseCredential>& credential,
                                           SuccessCallback handleOnSuccess, SignInFailureCallback handleOnFailure) {
  // This branch comes before the googleSignIn test, so a ready credential works even where
  // Google's own sign-in is not available. It can only come from a login, as LinkWithGoogle passes
  // none.
  if (credential) {
    auth->SignInWithCredential(*credential, ResultHandler(true, FirebaseProviderId::Google, credential, true,
                                                          std::move(handleOnSuccess), std::move(handleOnFailure)));
    return;
  }
  if (!googleSignIn) {
    // Nothing to start the sign-in with: written, and no callback.
    Dbg::LogError("SignInWithGoogle could not start: the Google sign-in is not available.");
    return;
  }
  // The configuration and account are set again for each attempt, before SignIn. The dereference
  // relies on the Google guards having refused a missing configuration.
  googleSignIn->SetConfiguration(*googleSignInConfiguration);
  googleSignIn->SetAccount(googleAccount);
  Verbose("GoogleSignIn.DefaultInstance: True. GoogleSignIn.Configuration: True. WebClientId: " +
          googleSignInConfiguration->webClientId.value_or("") + " GoogleSignInConfiguration: True. ");
  googleSignIn->SignIn([this, weak = std::weak_ptr<int>(alive), login, handleOnSuccess = std::move(handleOnSuccess),
                        handleOnFailure = std::move(handleOnFailure)](const signin::GoogleSignInResult& result) {
    if (weak.lock()) OnGoogleSignInResult(login, result, handleOnSuccess, handleOnFailure);
  });
}

// Sorts Google's answer into cancelled, failed or successful and sends the matching auth event
// each time. Both failure outcomes queue the caller's handler and stop; success builds a
// credential and goes on to the cloud, so GoogleSignInSuccess marks the end of Google's stage and
// not of the whole login.
void FirebaseAuthService::OnGoogleSignInResult(bool login, const signin::GoogleSignInResult& result,
                                               SuccessCallback handleOnSuccess, SignInFailureCallback handleOnFailure) {
  using Kind = signin::GoogleSignInResult::Kind;
  Verbose("Continuing with SignInWithGoogle.");
  const FirebaseAuthEventType type = login ? FirebaseAuthEventType::Login : FirebaseAuthEventType::Link;
  // Used only before this method returns, so the handler may be held by reference; the queued call
  // gets its own copy. No credential is passed on, hence the nullopt.
  const auto fail = [this, &handleOnFailure](FirebaseAuthError code, std::string message) {
    if (handleOnFailure)
      Queue([handleOnFailure, code, message = std::move(message)] { handleOnFailure(code, message, std::nullopt); });
  };
  if (result.kind == Kind::Cancelled) {
    Info("SignInWithGoogle was canceled.");
    SendFirebaseAuthEvent(type, FirebaseAuthEventStep::GoogleSignInCancelled, Json::object());
    return fail(FirebaseAuthError::Cancelled, kProviderCancelledMessage);
  }
  if (result.kind == Kind::Faulted) {
    // Without error details the status and message are not read; a fixed text takes the message's
    // place in the event and in the failure.
    if (!result.hasError) {
      Info("SignInWithGoogle encountered an error but Exception is null.");
      SendFirebaseAuthEvent(type, FirebaseAuthEventStep::GoogleSignInFailed, Json{{"message", kGoogleNullException}});
      return fail(FirebaseAuthError::GoogleSignInFailed, kGoogleNullException);
    }
    Info("SignInWithGoogle encountered an error: " + std::to_string(result.status) + " " + result.message);
    // Google can also report a cancellation as a fault. Status 8 ends as Cancelled with the fixed
    // cancel text, and its event keeps the status and message; a status of 10, say, goes on to
    // GoogleSignInFailed with Google's own message.
    if (result.status == kGoogleCancelledStatus) {
      Info("SignInWithGoogle was canceled.");
      SendFirebaseAuthEvent(type, FirebaseAuthEventStep::GoogleSignInCancelled,
                            Json{{"status", result.status}, {"message", result.message}});
      return fail(FirebaseAuthError::Cancelled, kProviderCancelledMessage);
    }
    Info("SignInWithGoogle encountered an error: " + result.message);
    Info("SignInWithGoogle encountered an error:  " + result.message);
    SendFirebaseAuthEvent(type, FirebaseAuthEventStep::GoogleSignInFailed, Json{{"message", result.message}});
    return fail(FirebaseAuthError::GoogleSignInFailed, result.message);
  }
  Info("SignInWithGoogle was successful.");
  SendFirebaseAuthEvent(type, FirebaseAuthEventStep::GoogleSignInSuccess, Json::object());
  const FirebaseCredential credential = cloud::Credential::Google(result.idToken);
  // The kind alone: the token is a secret.
  Verbose("GoogleSignInTaskResult: " + signin::ToString(result.kind));
  // From here the two modes differ: a login signs in as the credential's user, a link adds the
  // credential to the user already signed in. ResultHandler gets the same flag so the outcome is
  // handled to match.
  if (login) {
    auth->SignInWithCredential(credential, ResultHandler(true, FirebaseProviderId::Google, credential, true,
                                                         std::move(handleOnSuccess), std::move(handleOnFailure)));
  } else {
    auth->LinkWithCredential(credential, ResultHandler(false, FirebaseProviderId::Google, credential, false,
                                                       std::move(handleOnSuccess), std::move(handleOnFailure)));
  }
}

// ---- Apple -----------------------------------------------------------------

void FirebaseAuthService::LoginWithApple(const std::optional<FirebaseCredential>& credential,
                                         SuccessCallback handleOnSuccess, SignInFailureCallback handleOnFailure) {
  RunOperation(
      Operation::LoginWithApple,
      [this, credential, handleOnFailure](SuccessCallback success) {
        SignInWithApple(true, credential, std::move(success), handleOnFailure);
      },
      std::move(handleOnSuccess), handleOnFailure);
}

// Like the Google link, passes no credential, so the iOS path cannot turn the link into a sign-in.
void FirebaseAuthService::LinkWithApple(SuccessCallback handleOnSuccess, SignInFailureCallback handleOnFailure) {
  RunOperation(
      Operation::LinkWithApple,
      [this, handleOnFailure](SuccessCallback success) {
        SignInWithApple(false, std::nullopt, std::move(success), handleOnFailure);
      },
      std::move(handleOnSuccess), handleOnFailure);
}

// Chooses the Apple flow by platform. iOS uses the native manager and Android the cloud's provider
// sign-in; any other platform is refused, and so is iOS when there is no manager. That refusal is
// logged and reported to the caller but sends no auth event.
void FirebaseAuthService::SignInWithApple(bool login, const std::optional<FirebaseCredential>& credential,
                                          SuccessCallback handleOnSuccess, SignInFailureCallback handleOnFailure) {
  if (platform == "iOS" && appleAuthManager)
    return SignInWithAppleOnIOS(login, credential, std::move(handleOnSuccess), std::move(handleOnFailure));
  // The credential is not handed on, so a login that came with one still asks the user again on
  // Android.
  if (platform == "Android")
    return SignInWithAppleOnAndroid(login, std::move(handleOnSuccess), std::move(handleOnFailure));
  Dbg::LogError(kAppleNotSupported);
  if (handleOnFailure)
    Queue([handleOnFailure] {
      handleOnFailure(FirebaseAuthError::AppleSignInPlatformNotSupported, kAppleNotSupported, std::nullopt);
    });
}

void FirebaseAuthService::SignInWithAppleOnAndroid(bool login, SuccessCallback handleOnSuccess,
                                                   SignInFailureCallback handleOnFailure) {
  const std::string& id = FirebaseProviderId::Apple.Id();
  const std::vector<std::string> scopes = {"email", "name"};
  // A credential is no use here: the interactive sign-in runs again.
  auto done = ResultHandler(login, FirebaseProviderId::Apple, std::nullopt, false, std::move(handleOnSuccess),
                            std::move(handleOnFailure));
  // The auth client runs the provider's whole sign-in itself, so this path needs no nonce and no
  // token handling, and one completion covers the user's part and the cloud's.
  if (login) {
    auth->SignInWithProvider(id, scopes, std::move(done));
  } else {
    auth->LinkWithProvider(id, scopes, std::move(done));
  }
}

// Asks Apple's native dialog for an identity token, then signs in or links with it. A given
// credential skips the dialog and is always treated as a login.
void FirebaseAuthService::SignInWithAppleOnIOS(bool login, const std::optional<FirebaseCredential>& credential,
                                               SuccessCallback handleOnSuccess, SignInFailureCallback handleOnFailure) {
  if (credential) {
    auth->SignInWithCredential(*credential, ResultHandler(true, FirebaseProviderId::Apple, credential, true,
                                                          std::move(handleOnSuccess), std::move(handleOnFailure)));
    return;
  }
  // Apple receives only the hash, while the raw value is kept for the credential below. The
  // identity token carries the hash, so the cloud can hash the raw nonce and compare; giving both
  // sides the same form would make that check fail.
  const std::string rawNonce = CryptographicUtils::GenerateRandomCryptographicString(32);
  const std::string nonce = CryptographicUtils::GenerateSHA256NonceFromRawNonce(rawNonce);
  const FirebaseAuthEventType type = login ? FirebaseAuthEventType::Login : FirebaseAuthEventType::Link;
  appleAuthManager->LoginWithAppleId(
      signin::AppleAuthManager::FullName | signin::AppleAuthManager::Email, nonce,
      [this, weak = std::weak_ptr<int>(alive), login, type, rawNonce, handleOnSuccess = std::move(handleOnSuccess),
       handleOnFailure = std::move(handleOnFailure)](const signin::AppleLoginResult& result) {
        // The dialog can outlast the service, so the token is tested before any member is used.
        if (!weak.lock()) return;
        using Kind = signin::AppleLoginResult::Kind;
        // Whatever went wrong in Apple's stage, the caller gets the code AppleSignInFailed and
        // only the message differs. Unlike the Google path, there is no separate Cancelled outcome
        // here.
        const auto fail = [this, &handleOnFailure](std::string message) {
          if (handleOnFailure)
            Queue([handleOnFailure, message = std::move(message)] {
              handleOnFailure(FirebaseAuthError::AppleSignInFailed, message, std::nullopt);
            });
        };
        if (result.kind == Kind::Error) {
          Dbg::LogError("Apple sign in encountered an Code: " + std::to_string(result.errorCode) +
                        ". Description: " + result.localizedDescription + ". Reason: " + result.localizedFailureReason);
          SendFirebaseAuthEvent(type, FirebaseAuthEventStep::AppleSignInFailed,
                                Json{{"error_code", result.errorCode},
                                     {"error_description", result.localizedDescription},
                                     {"error_reason", result.localizedFailureReason}});
          return fail(result.localizedDescription);
        }
        // The sign-in finished but brought no Apple ID credential, so there is no identity token
        // to build a cloud credential from.
        if (result.kind == Kind::OtherCredential) {
          Dbg::LogError("Apple ID Credential is null.");
          SendFirebaseAuthEvent(type, FirebaseAuthEventStep::AppleSignInFailed,
                                Json{{"error", "AppleSignInFailed"}, {"message", "Apple ID Credential is null."}});
          return fail("Apple ID Credential is null.");
        }
        Info("SignInWithAppleOnIOS was successful.");
        SendFirebaseAuthEvent(type, FirebaseAuthEventStep::AppleSignInSuccess, Json::object());
        // Must use the raw nonce captured with this request; one from another attempt would not
        // match the hash inside the token.
        const FirebaseCredential apple =
            cloud::Credential::OAuth(FirebaseProviderId::Apple.Id(), BytesAsUtf8(result.identityToken), rawNonce,
                                     BytesAsUtf8(result.authorizationCode));
        // The handlers are copied and not moved: this lambda is not mutable, so its captures are
        // const.
        if (login) {
          auth->SignInWithCredential(
              apple, ResultHandler(true, FirebaseProviderId::Apple, apple, true, handleOnSuccess, handleOnFailure));
        } else {
          auth->LinkWithCredential(
              apple, ResultHandler(false, FirebaseProviderId::Apple, apple, false, handleOnSuccess, handleOnFailure));
        }
      });
}

// ---- success ---------------------------------------------------------------

void FirebaseAuthService::HandleSignInWithProvider(const FirebaseProviderId& provider, const cloud::AuthUser& user,
                                                   SuccessCallback handleOnSuccess) {
  // Compared by address, with e-mail as the fallback, so a provider object that is neither
  // Google's nor Apple's is logged as an e-mail sign-in.
  const char* how = &provider == &FirebaseProviderId::Google  ? "Firebase user signed with Google successfully: "
                    : &provider == &FirebaseProviderId::Apple ? "Firebase user signed in with Apple successfully: "
                                                              : "Firebase user signed in with Email successfully: ";
  Info(how + user.displayName + " (" + user.uid + ")");
  // The login state is updated before any success is queued, so the caller's handler already sees
  // the user as logged in.
  isLoggedIn = true;
  SetIsLoggedOut(false);
  UpdateProviderDataStatus(user.providerIds);
  // Set after the update from the user's provider list, so the flag for the provider just used is
  // true even if that list does not name it yet.
  if (&provider == &FirebaseProviderId::Google) isGoogleLoggedIn = true;
  if (&provider == &FirebaseProviderId::Apple) isAppleLoggedIn = true;
  // Google and Apple are finished here. Only an e-mail sign-in goes on to the verification mail.
  if (&provider != &FirebaseProviderId::Email) return Queue(std::move(handleOnSuccess));
  isEmailLoggedIn = true;
  const FirebaseAuthError code = CanSendVerificationEmail(true);
  // Not being allowed to send the mail does not undo the sign-in, so the caller still gets
  // success.
  if (code != FirebaseAuthError::None) {
    Info("User is not authorized to send verification email. Error: " + ToString(code));
    return Queue(std::move(handleOnSuccess));
  }
  // The caller's success follows once the e-mail's request has ended, either way.
  SendVerificationEmail(
      true, handleOnSuccess, [this, handleOnSuccess](FirebaseAuthError error, const std::string& message) {
        // A failed mail is only logged. The user is signed in by now, so the failure callback
        // queues the same success handler.
        Info("Failed to send verification email. AuthError: " + ToString(error) + " Message: " + message);
        Queue(handleOnSuccess);
      });
}

// ---- unlink ----------------------------------------------------------------

void FirebaseAuthService::Unlink(const FirebaseProviderId& provider, SuccessCallback handleOnSuccess,
                                 FailureCallback handleOnFailure) {
  // Checks the guard, asks the cloud, and changes the local flag only in the completion. The
  // provider is held by reference until then, so it must be one of the shared FirebaseProviderId
  // objects, which the address tests below need as well.
  Verbose("Unlink. ProviderId: " + provider.Id());
  const FirebaseAuthError code = CanUnlink(provider);
  if (code != FirebaseAuthError::None) {
    Info("User is not authorized to unlink: " + ToString(code));
    // The guard's error code is passed on unchanged, so the caller can tell a provider that is not
    // linked from one that is the last left.
    if (handleOnFailure) Queue([handleOnFailure, code] { handleOnFailure(code, "User is not authorized to unlink."); });
    return;
  }
  Verbose("Unlinking provider: " + provider.Id());
  // The flag clears once the cloud agrees, so a refused unlink leaves it set.
  auth->Unlink(
      provider.Id(), [this, weak = std::weak_ptr<int>(alive), &provider, handleOnSuccess = std::move(handleOnSuccess),
                      handleOnFailure = std::move(handleOnFailure)](const cloud::TaskResult& task) {
        if (!weak.lock()) return;
        // A cancelled task gets the fixed cancel text; other failures are mapped from the task's
        // exception. Either way the flags stay as they were and the caller's failure handler is
        // queued if there is one.
        if (!task.IsCompleted()) {
          const ErrorMessage mapped = task.IsCanceled()
                                          ? ErrorMessage{FirebaseAuthError::Cancelled, kProviderCancelledMessage, {}}
                                          : GetErrorMessage(ExceptionOf(task));
          Info("Unlinking failed: " + ToString(mapped.error) + ", " + mapped.message);
          if (handleOnFailure) Queue([handleOnFailure, mapped] { handleOnFailure(mapped.error, mapped.message); });
          return;
        }
        // Only the provider's own flag is cleared. isLoggedIn is left alone, because the guard has
        // made sure that another of the three providers remained when the unlink began.
        if (&provider == &FirebaseProviderId::Email) isEmailLoggedIn = false;
        if (&provider == &FirebaseProviderId::Google) isGoogleLoggedIn = false;
        if (&provider == &FirebaseProviderId::Apple) isAppleLoggedIn = false;
        Info("Provider unlinked successfully: " + provider.Id());
        Queue(handleOnSuccess);
      });
}

// ---- the web client id -----------------------------------------------------

std::optional<std::string> FirebaseAuthService::ExtractClientIdFromJson(const std::string& text) {
  // Logs why the search stopped and gives the empty result, so each check below can end in one
  // statement and leave its own line in the log.
  const auto none = [](const char* line) -> std::optional<std::string> {
    Dbg::LogError(line);
    return std::nullopt;
  };
  // Parsing without exceptions gives a discarded value for malformed text. That value is neither
  // null nor an object, so broken JSON ends at the missing "client" line, while empty text is
  // caught just below by its own test.
  const Json json = Json::parse(text, nullptr, false);
  if (text.empty() || json.is_null()) return none("google-services.json is empty.");
  if (!json.is_object() || !json.contains("client")) return none("google-services.json doesn't have client key.");
  const Json& client = json["client"];
  if (!client.is_array()) return none("google-services.json client key is not a JArray.");
  if (client.empty()) return none("google-services.json client key is empty.");
  // Only the first client entry is read; further entries in the array are ignored.
  if (!client[0].is_object()) return none("google-services.json client key is not a JObject.");
  if (!client[0].contains("oauth_client")) return none("google-services.json doesn't have oauth_client key.");
  const Json& oauth = client[0]["oauth_client"];
  if (!oauth.is_array()) return none("google-services.json oauth_client key is not a JArray.");
  if (oauth.empty()) return none("google-services.json oauth_client key is empty.");
  // Stops at the first entry of type 3. A malformed entry ahead of it ends the search with no id,
  // while one after it is never looked at.
  for (const Json& entry : oauth) {
    if (!entry.is_object()) return none("google-services.json oauth_client is not a JObject.");
    if (!entry.contains("client_type")) return none("google-services.json oauth_client doesn't have client_type key.");
    // Only a JSON integer passes: the string "3" and the fraction 3.0 are both refused.
    if (!entry["client_type"].is_number_integer())
      return none("google-services.json oauth_client client_type is not a long.");
    // Entries of other types are skipped before their client_id is checked. With types 1 and 3 in
    // that order, the first is passed over even without an id, and the second one's client_id is
    // returned.
    if (entry["client_type"].get<long long>() != 3) continue;
    if (!entry.contains("client_id")) return none("google-services.json oauth_client doesn't have client_id key.");
    if (!entry["client_id"].is_string()) return none("google-services.json oauth_client client_id is not a string.");
    return entry["client_id"].get<std::string>();
  }
  return none("google-services.json doesn't have web client id.");
}

// Builds the configuration whether or not an id was found. After this call
// HasGoogleSignInConfiguration is true and the Google guards no longer refuse for that reason,
// even if webClientId is empty.
void FirebaseAuthService::OnWebClientIdRead(const std::optional<std::string>& webClientId) {
  Verbose("WebClientId Read");
  auto configuration = std::make_unique<signin::GoogleSignInConfiguration>();
  configuration->useGameSignIn = false;
  configuration->webClientId = webClientId;
  configuration->requestEmail = true;
  // OnGoogleSignInResult makes the cloud credential from the ID token alone, so the token has to
  // be requested here.
  configuration->requestIdToken = true;
  // Stored only once all its fields are filled in, replacing any earlier configuration.
  googleSignInConfiguration = std::move(configuration);
}
