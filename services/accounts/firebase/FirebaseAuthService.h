#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/services/AbstractService.h"
#include "framework/utils/DateTime.h"
#include "framework/utils/Event.h"
#include "framework/utils/Json.h"
#include "platform/cloud/Task.h"
#include "services/accounts/firebase/FirebaseAuthTypes.h"

class FirebaseService;
class IAnalyticsService;
class ICorePersistenceService;
class IMonoService;
class ITimeService;
class IUserService;
class ThreadDispatcherService;

namespace signin {
class AppleAuthManager;
class GoogleSignIn;
struct GoogleSignInConfiguration;
struct GoogleSignInResult;
struct AppleLoginResult;
}  // namespace signin

namespace cloud {
class AuthClient;
class CloudClient;
struct AuthUser;
}  // namespace cloud

// The player's cloud account. Once the cloud platform is ready it signs the
// player in anonymously unless the player logged out before (a user left
// from an earlier installation is logged out first), keeps a flag for each
// provider the game supports, reloads the user every 600 s and at every
// resume, and logs out when the cloud no longer knows the user. Every
// callback and event runs later on the main thread, through the thread
// dispatcher, never inside the call that caused it.
//
// Without readiness (a failed check, or none within 10 s) the service still
// reports INITIALIZED, in the state Waiting: IsInitialized stays false and
// every guard gives FirebaseNotInitialized, so start-up never waits on the
// cloud. A readiness that comes later goes on as usual.
class FirebaseAuthService final : public AbstractService {
 public:
  using SuccessCallback = std::function<void()>;
  using FailureCallback = std::function<void(FirebaseAuthError, const std::string&)>;
  using SignInFailureCallback =
      std::function<void(FirebaseAuthError, const std::string&, const std::optional<FirebaseCredential>&)>;

  struct ErrorMessage {
    FirebaseAuthError error = FirebaseAuthError::None;
    std::string message;
    std::optional<FirebaseCredential> credential;
  };

  static constexpr const char* LogColor = "7FFFD4";
  static constexpr const char* FirebaseAuthEventId = "firebase_auth";
  static constexpr const char* FirebaseAuthIsLoggedOutKey = "firebase_auth_is_logged_out";
  static constexpr double UserRefreshInterval = 600;
  static constexpr double SendEmailInterval = 600;
  // How long start-up waits for the cloud platform before going on without it.
  static constexpr double ReadinessWaitSeconds = 10;
  // The current user's session, in the data folder.
  static constexpr const char* SessionFileName = "cloud_session.json";

  FirebaseAuthService(IMonoService* monoService, ICorePersistenceService* corePersistence, IUserService* userService,
                      ITimeService* timeService, IAnalyticsService* analyticsService, FirebaseService* firebaseService,
                      ThreadDispatcherService* threadDispatcher, bool verbose);
  ~FirebaseAuthService() override;

  void OnInit() override;
  void OnDestroy() override;

  // Subscribing after initialisation also calls the handler at once; it stays
  // subscribed and runs again at every later raise.
  void SubscribeOnInitialized(const Event<>::Handler& handler);
  void UnsubscribeOnInitialized(const Event<>::Handler& handler);
  Event<> OnLoggedInToNewAccount;
  Event<> OnLinkedToNewAccount;
  Event<> OnUserRefreshed;

  bool IsInitialized() const { return isInitialized; }
  // The cloud client (null until the cloud platform is ready) and the
  // account whose session the storage and the realtime database call as.
  cloud::CloudClient* CloudClient() const;
  const cloud::AuthClient* Account() const { return auth.get(); }
  cloud::AuthClient* CloudAuth() const { return auth.get(); }
  bool IsLoggedIn() const { return isLoggedIn; }
  bool IsLoggedOut() const { return isLoggedOut; }
  bool IsEmailLoggedIn() const { return isEmailLoggedIn; }
  bool IsGoogleLoggedIn() const { return isGoogleLoggedIn; }
  bool IsAppleLoggedIn() const { return isAppleLoggedIn; }
  const std::optional<DateTime>& LastUserRefreshTimeUtc() const { return lastUserRefreshTimeUtc; }
  const std::optional<DateTime>& LastEmailSentTimeUtc() const { return lastEmailSentTimeUtc; }

  // Empty when the platform is not ready or nobody is signed in.
  std::string GetUserId() const;
  std::string GetUserEmail() const;
  std::string GetUserDisplayName() const;
  bool GetIsEmailVerified() const;
  bool IsAnyProviderLinked() const { return isEmailLoggedIn || isGoogleLoggedIn || isAppleLoggedIn; }
  bool IsOnlyEmailLinkedAndNotVerified() const;

  FirebaseAuthError CanLogOut(bool force) const;
  void LogOut(bool force, SuccessCallback handleOnSuccess, FailureCallback handleOnFailure);

  FirebaseAuthError CanSendVerificationEmail(bool force) const;
  void SendVerificationEmail(bool force, SuccessCallback handleOnSuccess, FailureCallback handleOnFailure);
  FirebaseAuthError CanSendPasswordResetEmail(bool force) const;
  void SendPasswordResetEmail(bool force, SuccessCallback handleOnSuccess, FailureCallback handleOnFailure);
  FirebaseAuthError CanDeleteUser() const;
  void DeleteUser(SuccessCallback handleOnSuccess, FailureCallback handleOnFailure);

  // The sign-ins with providers. A login replaces the current account with
  // the one that owns the sign-in; a link adds it to the current one. Every
  // outcome comes through the callbacks on a later dispatcher turn; a
  // credential from a failed link logs in without a new interactive sign-in.
  FirebaseAuthError CanLoginWithEmail() const;
  FirebaseAuthError CanLinkWithEmail() const;
  FirebaseAuthError CanLoginWithGoogle() const;
  FirebaseAuthError CanLinkWithGoogle() const;
  FirebaseAuthError CanLoginWithApple() const;
  FirebaseAuthError CanLinkWithApple() const;
  FirebaseAuthError CanUnlink(const FirebaseProviderId& provider) const;
  void LoginWithEmail(const std::string& email, const std::string& password,
                      const std::optional<FirebaseCredential>& credential, SuccessCallback handleOnSuccess,
                      SignInFailureCallback handleOnFailure);
  void LinkWithEmail(const std::string& email, const std::string& password, SuccessCallback handleOnSuccess,
                     SignInFailureCallback handleOnFailure);
  void SignUpWithEmail(const std::string& email, const std::string& password,
                       const std::optional<FirebaseCredential>& credential, SuccessCallback handleOnSuccess,
                       SignInFailureCallback handleOnFailure);
  void LoginWithGoogle(const std::optional<FirebaseCredential>& credential, SuccessCallback handleOnSuccess,
                       SignInFailureCallback handleOnFailure);
  void LinkWithGoogle(SuccessCallback handleOnSuccess, SignInFailureCallback handleOnFailure);
  void LoginWithApple(const std::optional<FirebaseCredential>& credential, SuccessCallback handleOnSuccess,
                      SignInFailureCallback handleOnFailure);
  void LinkWithApple(SuccessCallback handleOnSuccess, SignInFailureCallback handleOnFailure);
  // Clears the flag and calls success once the cloud has answered.
  void Unlink(const FirebaseProviderId& provider, SuccessCallback handleOnSuccess, FailureCallback handleOnFailure);

  // The platform the Apple sign-in follows ("iOS", "Android"; anything else
  // has none); set before start.
  void SetPlatform(std::string name) { platform = std::move(name); }
  // The Google account the desktop's sign-in takes; empty: the host's default.
  void SetGoogleAccount(std::string email) { googleAccount = std::move(email); }
  // Where the cloud's configuration file is read; empty: the resources.
  void SetAssetsFolder(std::filesystem::path folder) { assetsFolder = std::move(folder); }
  bool HasGoogleSignInConfiguration() const;
  // The web client id in the text of the cloud's configuration file; none,
  // with an error line, when it has none.
  static std::optional<std::string> ExtractClientIdFromJson(const std::string& text);
  void OnWebClientIdRead(const std::optional<std::string>& webClientId);

  // Maps a failure of the cloud account to the service's code and text.
  static ErrorMessage GetErrorMessage(const FirebaseAuthException& exception);
  // The failure a faulted task carries.
  static FirebaseAuthException ExceptionOf(const cloud::TaskResult& task);

  void SendFirebaseAuthEvent(FirebaseAuthEventType type, FirebaseAuthEventStep step, const Json& customData);

  // The result handling of every sign-in and link: the login form, and the
  // form with a ready credential, which always counts as a login.
  void HandleSignInWithUser(bool login, const FirebaseProviderId& provider,
                            const std::optional<FirebaseCredential>& credential, const cloud::TaskResult& task,
                            SuccessCallback handleOnSuccess, SignInFailureCallback handleOnFailure);
  void HandleSignInWithUser(const FirebaseProviderId& provider, const FirebaseCredential& credential,
                            const cloud::TaskResult& task, SuccessCallback handleOnSuccess,
                            SignInFailureCallback handleOnFailure);

  // The pause listener and the per-frame listener.
  void OnPause(bool isPaused);
  void OnUpdate();
  void RefreshFirebaseUser(bool force);

 private:
  void Info(const std::string& line) const;
  void Verbose(const std::string& line) const;
  void SetIsLoggedOut(bool value);
  void Queue(std::function<void()> action);
  void RaiseInitialized();

  void OnFirebaseServiceReady();
  void OnFirebaseServiceReadyFailed();
  void OnPlatformReady();
  void ContinueInitialization();
  void UpdateProviderDataStatus(const std::vector<std::string>& providerIds);
  void LoginAnonymously();
  void HandleSignInAnonymously(const std::string& displayName, const std::string& userId,
                               const std::vector<std::string>& providerIds, SuccessCallback handleOnSuccess);
  void HandleSignInAnonymouslyFailure(FirebaseAuthError error, const std::string& message,
                                      const std::optional<FirebaseCredential>& credential);
  void OnServiceInitialized();
  void LogUserLine() const;
  void ClearSignIn();
  const cloud::AuthUser* CurrentUser() const;

  enum class Operation {
    LoginWithEmail,
    LinkWithEmail,
    LoginWithGoogle,
    LinkWithGoogle,
    LoginWithApple,
    LinkWithApple
  };
  // The common course of the six: guard, refusal, or the flow with a
  // success that raises the operation's event first.
  void RunOperation(Operation operation, std::function<void(SuccessCallback)> flow, SuccessCallback handleOnSuccess,
                    SignInFailureCallback handleOnFailure);
  void SignInWithEmail(bool login, const std::string& email, const std::string& password,
                       const std::optional<FirebaseCredential>& credential, SuccessCallback handleOnSuccess,
                       SignInFailureCallback handleOnFailure);
  void SignInWithGoogle(bool login, const std::optional<FirebaseCredential>& credential,
                        SuccessCallback handleOnSuccess, SignInFailureCallback handleOnFailure);
  void OnGoogleSignInResult(bool login, const signin::GoogleSignInResult& result, SuccessCallback handleOnSuccess,
                            SignInFailureCallback handleOnFailure);
  void SignInWithApple(bool login, const std::optional<FirebaseCredential>& credential, SuccessCallback handleOnSuccess,
                       SignInFailureCallback handleOnFailure);
  void SignInWithAppleOnIOS(bool login, const std::optional<FirebaseCredential>& credential,
                            SuccessCallback handleOnSuccess, SignInFailureCallback handleOnFailure);
  void SignInWithAppleOnAndroid(bool login, SuccessCallback handleOnSuccess, SignInFailureCallback handleOnFailure);
  // The cloud's answer to a sign-in or link of the provider: form B with a
  // caller's credential, else form A.
  cloud::Completion ResultHandler(bool login, const FirebaseProviderId& provider,
                                  std::optional<FirebaseCredential> credential, bool formB,
                                  SuccessCallback handleOnSuccess, SignInFailureCallback handleOnFailure);
  void HandleSignInWithProvider(const FirebaseProviderId& provider, const cloud::AuthUser& user,
                                SuccessCallback handleOnSuccess);

  IMonoService* monoService;
  ICorePersistenceService* corePersistenceService;
  IUserService* userService;
  ITimeService* timeService;
  IAnalyticsService* analyticsService;
  FirebaseService* firebaseService;
  ThreadDispatcherService* threadDispatcher;
  std::unique_ptr<cloud::AuthClient> auth;
  bool verbose;
  bool isInitialized = false;
  Event<> OnInitializedLocal;
  bool isLoggedIn = false;
  bool isLoggedOut = false;
  std::optional<DateTime> lastUserRefreshTimeUtc;
  bool isAppleLoggedIn = false;
  bool isEmailLoggedIn = false;
  std::optional<DateTime> lastEmailSentTimeUtc;
  bool isGoogleLoggedIn = false;

  std::unique_ptr<signin::GoogleSignIn> googleSignIn;
  std::unique_ptr<signin::GoogleSignInConfiguration> googleSignInConfiguration;
  std::unique_ptr<signin::AppleAuthManager> appleAuthManager;
  std::string platform = "Linux";
  std::string googleAccount;
  std::filesystem::path assetsFolder;

  bool listening = false;
  std::optional<DateTime> waitingSince;
  // Queued work and client completions check it, so none runs after destroy.
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};
