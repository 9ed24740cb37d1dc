/*
 * Keeps the player's cloud account in step with the game: it restores or creates a sign-in at
 * start-up, refreshes it while the game runs, and handles log-out, e-mails and deletion. Start-up
 * runs from OnInit through the readiness handlers to OnPlatformReady, which creates the auth
 * client, and ends in ContinueInitialization or an anonymous sign-in. Cloud replies are turned
 * into an error enum and message by ExceptionOf and GetErrorMessage, and callers hear the result
 * through Queue, which hands work to the thread dispatcher. Asynchronous work shares the alive
 * token, which OnDestroy resets so that late callbacks do nothing. The flags isLoggedIn and
 * isLoggedOut are separate: both false means that an anonymous sign-in may be tried.
 */
#include "services/accounts/firebase/FirebaseAuthService.h"

#include <utility>

#include "framework/services/IMonoService.h"
#include "framework/services/IUserService.h"
#include "framework/services/ThreadDispatcherService.h"
#include "framework/utils/Dbg.h"
#include "platform/cloud/Auth.h"
#include "platform/cloud/CloudClient.h"
#include "platform/engine/Engine.h"
#include "platform/engine/WholeFile.h"
#include "platform/signin/IdentityProviders.h"
#include "save/persistence/ICorePersistenceService.h"
#include "services/accounts/firebase/FirebaseService.h"
#include "services/ads/analytics/IAnalyticsService.h"
#include "services/engagement/time/ITimeService.h"

using FirebaseAuthErrorExtensions::GetDescription;

namespace {

constexpr const char* kCancelledMessage = "User cancelled the operation.";

std::string Bool(bool value) { return value ? "True" : "False"; }

// The comma depends on what is joined so far: {"a", "b"} gives "a,b", and an empty list gives an
// empty string. A leading empty id leaves no trace, so {"", "b"} gives just "b".
std::string JoinIds(const std::vector<std::string>& ids) {
  std::string joined;
  for (const std::string& id : ids) joined += (joined.empty() ? "" : ",") + id;
  return joined;
}

// Signed difference: from 100 to 160 gives 60, and a clock that has moved back gives a negative
// number, which the interval checks below treat as too little time passed.
double SecondsBetween(const DateTime& from, const DateTime& to) { return to.ToUnixSeconds() - from.ToUnixSeconds(); }

// Reads the cloud's configuration file from the read-only resources and
// hands over what it holds; text that is not JSON at all gives nothing.
engine::Routine ReadWebClientId(std::filesystem::path path,
                                std::function<void(const std::optional<std::string>&)> done) {
  // The path and the callback are parameters by value, so the coroutine frame owns them across
  // this suspension. References would dangle, since OnInit passes temporaries.
  co_await engine::NextFrame{};
  std::error_code ec;
  // The error_code overload does not throw; a path that cannot be examined gives false and is
  // handled like a missing file.
  if (!std::filesystem::exists(path, ec)) {
    Dbg::LogError("google-services.json file not found.");
    done(std::nullopt);
    co_return;
  }
  const std::string text = engine::ReadWholeFile(path);
  // With exceptions switched off by the last argument, a failed parse returns a discarded value
  // instead of throwing. An empty text skips this test and goes on to the extraction.
  if (!text.empty() && Json::parse(text, nullptr, false).is_discarded()) {
    Dbg::LogError("google-services.json is not valid JSON; Google sign-in stays unconfigured.");
    co_return;
  }
  done(FirebaseAuthService::ExtractClientIdFromJson(text));
}

}  // namespace

// Makes no call on the services it is given; their first use is in OnInit or later, so the
// constructor does not depend on how far they have started.
FirebaseAuthService::FirebaseAuthService(IMonoService* mono, ICorePersistenceService* persistence, IUserService* user,
                                         ITimeService* time, IAnalyticsService* analytics, FirebaseService* firebase,
                                         ThreadDispatcherService* dispatcher, bool isVerbose)
    : monoService(mono),
      corePersistenceService(persistence),
      userService(user),
      timeService(time),
      analyticsService(analytics),
      firebaseService(firebase),
      threadDispatcher(dispatcher),
      verbose(isVerbose) {
  // First of the handlers, so every later one sees the service initialised.
  OnInitializedLocal.Subscribe(Event<>::Handler(this, &FirebaseAuthService::OnServiceInitialized));
}

FirebaseAuthService::~FirebaseAuthService() = default;

cloud::CloudClient* FirebaseAuthService::CloudClient() const { return firebaseService->Client(); }

void FirebaseAuthService::Info(const std::string& line) const { Dbg::Log(line, LogColor); }

void FirebaseAuthService::Verbose(const std::string& line) const {
  if (verbose) Dbg::Log(line, LogColor);
}

// Every change after start-up goes through here so that memory and storage agree. OnInit reads the
// same key back, which is how a deliberate sign-out survives a restart and keeps
// ContinueInitialization from creating an anonymous account.
void FirebaseAuthService::SetIsLoggedOut(bool value) {
  corePersistenceService->Set(FirebaseAuthIsLoggedOutKey, value);
  isLoggedOut = value;
}

// Delivers callbacks through the dispatcher rather than from inside the code that produced them. A
// null action is dropped, so callers may pass an optional success callback straight in.
void FirebaseAuthService::Queue(std::function<void()> action) {
  if (!action) return;
  // The lambda holds only a weak reference to the token, and the check is made when the action
  // runs, not when it is queued. An action still waiting when OnDestroy resets the token is
  // therefore skipped.
  threadDispatcher->Enqueue([weak = std::weak_ptr<int>(alive), action = std::move(action)] {
    if (weak.lock()) action();
  });
}

// This event can be raised more than once in a run: after a failed anonymous sign-in, the retry in
// OnPause ends in another raise.
void FirebaseAuthService::RaiseInitialized() {
  Queue([this] { OnInitializedLocal.Raise(); });
}

// ---- start-up ----------------------------------------------------------

void FirebaseAuthService::OnInit() {
  // A folder set in assetsFolder takes the place of the engine's resource root.
  const std::filesystem::path assets =
      assetsFolder.empty() ? engine::Engine::Current().resources().root() : assetsFolder;
  // The routine can finish after this service is destroyed, so its callback tests the token before
  // it touches any member.
  monoService->AttachRoutine(ReadWebClientId(
      assets / "google-services.json", [this, weak = std::weak_ptr<int>(alive)](const std::optional<std::string>& id) {
        if (weak.lock()) OnWebClientIdRead(id);
      }));
  isLoggedIn = false;
  // With nothing stored the player counts as not logged out, so a first run goes on to the
  // anonymous sign-in.
  isLoggedOut = corePersistenceService->Get(FirebaseAuthIsLoggedOutKey, false);
  isGoogleLoggedIn = isAppleLoggedIn = isEmailLoggedIn = false;
  // Starts the readiness wait that OnUpdate measures. Clearing waitingSince, as several paths do,
  // switches that timeout off.
  waitingSince = timeService->UtcNow();
  if (firebaseService->ConfiguredClient() == nullptr) {
    // No cloud at all, the ordinary offline game: its check can only fail,
    // so start-up does not wait a frame for it.
    waitingSince.reset();
    // Only Status changes here. isInitialized stays false until the OnInitializedLocal event runs,
    // so SubscribeOnInitialized does not call a new handler at once and OnPause does not try to
    // sign in.
    Status = ServiceStatus::INITIALIZED;
  }
  // Subscribing comes after the flags and the wait time are set, so a handler finds them in their
  // starting state.
  firebaseService->SubscribeOnReady(FirebaseService::ReadyHandler(this, &FirebaseAuthService::OnFirebaseServiceReady));
  firebaseService->SubscribeOnReadyFailed(
      FirebaseService::FailedHandler::From([this](cloud::DependencyStatus) { OnFirebaseServiceReadyFailed(); }, this));
  // No Sign in with Apple manager on this platform.
  monoService->AddUpdateListener(IMonoService::Action(this, &FirebaseAuthService::OnUpdate));
  monoService->AddPauseListener(IMonoService::BoolAction(this, &FirebaseAuthService::OnPause));
  // Remembers that the update and pause listeners were attached, so OnDestroy does not try to
  // remove them when OnInit never ran.
  listening = true;
}

void FirebaseAuthService::OnDestroy() {
  firebaseService->UnsubscribeOnReady(
      FirebaseService::ReadyHandler(this, &FirebaseAuthService::OnFirebaseServiceReady));
  // This handler has an empty body and shares only the owner pointer with the one subscribed in
  // OnInit.
  firebaseService->UnsubscribeOnReadyFailed(FirebaseService::FailedHandler::From([](cloud::DependencyStatus) {}, this));
  // The mono service may have been torn down first; its listeners are then left alone.
  if (listening && monoService != nullptr && monoService->GetStatus() != ServiceStatus::DESTROYED) {
    monoService->RemoveUpdateListener(IMonoService::Action(this, &FirebaseAuthService::OnUpdate));
    monoService->RemovePauseListener(IMonoService::BoolAction(this, &FirebaseAuthService::OnPause));
  }
  listening = false;
  OnInitializedLocal.Unsubscribe(Event<>::Handler(this, &FirebaseAuthService::OnServiceInitialized));
  // Turns all waiting callbacks that check the token into no-ops. It comes before auth.reset(), so
  // a reply delivered while the client is being torn down would already find the token gone.
  alive.reset();
  auth.reset();
  Status = ServiceStatus::DESTROYED;
}

// May run on the readiness worker: everything else happens on the main thread.
void FirebaseAuthService::OnFirebaseServiceReady() {
  threadDispatcher->Enqueue([this, weak = std::weak_ptr<int>(alive)] {
    if (weak.lock()) OnPlatformReady();
  });
}

void FirebaseAuthService::OnFirebaseServiceReadyFailed() {
  threadDispatcher->Enqueue([this, weak = std::weak_ptr<int>(alive)] {
    // If the timeout in OnUpdate has already let the game go on, or the service is destroyed,
    // there is nothing left to report. As with the timeout, Status moves on but the initialized
    // event is not raised.
    if (!weak.lock() || Status != ServiceStatus::INITIALIZING) return;
    // The readiness service has said why already.
    Info("The cloud platform is not available; the game goes on without a cloud account");
    waitingSince.reset();
    Status = ServiceStatus::INITIALIZED;
  });
}

// The pointer leads into state held by the auth client, and null means no client or no user. Fetch
// it again after a sign-out or a cloud reply instead of keeping it.
const cloud::AuthUser* FirebaseAuthService::CurrentUser() const {
  return auth && auth->CurrentUser() ? &*auth->CurrentUser() : nullptr;
}

void FirebaseAuthService::LogUserLine() const {
  const cloud::AuthUser* user = CurrentUser();
  Info("Firebase UserIsNull: " + Bool(user == nullptr) + ". UserId: " + (user ? user->uid : std::string()));
}

void FirebaseAuthService::OnPlatformReady() {
  // A repeated readiness notice is ignored, so the client and its session are set up once. A late
  // first notice still does the full set-up, even when OnUpdate has already stopped waiting and
  // set Status.
  if (auth) return;
  waitingSince.reset();
  engine::Engine& engine = engine::Engine::Current();
  const std::filesystem::path dataDir = engine.config().dataDir;
  // An empty data folder is passed on as an empty path. Appending the file name to it would give a
  // bare relative name and put the session in the working directory.
  auth = std::make_unique<cloud::AuthClient>(firebaseService->Client(),
                                             dataDir.empty() ? dataDir : dataDir / SessionFileName);
  // A run on its own clock spins its frames far faster than the network
  // answers; it waits for each reply instead, so it repeats frame for frame.
  auth->SetAwaitReplies(engine.wallClock().manual());
  cloud::CloudClient* cloudClient = firebaseService->Client();
  // The poster captures the cloud client, not this service, so the providers built with it need
  // that client to stay alive for as long as they post.
  const signin::Poster poster = [cloudClient](std::function<void()> action) { cloudClient->Post(std::move(action)); };
  googleSignIn = std::make_unique<signin::GoogleSignIn>(cloudClient->url(), poster);
  if (platform == "iOS") appleAuthManager = std::make_unique<signin::AppleAuthManager>(cloudClient->url(), poster);
  // A user who is present straight after construction, before any sign-in has been started here,
  // counts as logged in.
  isLoggedIn = CurrentUser() != nullptr;
  LogUserLine();
  // A session found on a fresh install is ended rather than continued. The forced log-out passes
  // CanLogOut here: auth exists, isLoggedIn is true, and the provider flags are still false from
  // OnInit, so the unverified e-mail rule does not apply.
  if (isLoggedIn && userService->IsNewInstall()) {
    Info("User is logged in and it is a new install. Logging out.");
    LogOut(
        true,
        [this] {
          // ClearSignIn has just stored true. Without this reset ContinueInitialization would see
          // a deliberate sign-out and skip the anonymous sign-in that a new install should get.
          SetIsLoggedOut(false);
          ContinueInitialization();
        },
        [](FirebaseAuthError error, const std::string& message) {
          Dbg::LogError("Could not log out: " + ToString(error) + ", " + message);
        });
    // The log-out callback continues the start-up; falling through would run
    // ContinueInitialization twice.
    return;
  }
  ContinueInitialization();
}

void FirebaseAuthService::ContinueInitialization() {
  Verbose("ContinueInitialization");
  // The refresh interval counts from here, so OnUpdate does not reload the user straight after
  // start-up.
  lastUserRefreshTimeUtc = timeService->UtcNow();
  LogUserLine();
  if (isLoggedIn) {
    // CurrentUser() is used without a null check because isLoggedIn was set from it in
    // OnPlatformReady, and the log-out path arrives here with isLoggedIn false.
    UpdateProviderDataStatus(CurrentUser()->providerIds);
    RaiseInitialized();
  } else if (isLoggedOut) {
    // The player signed out on purpose, so no account is created, but the event is still raised
    // for those waiting on it.
    RaiseInitialized();
  } else {
    // Nothing is raised on this branch; the handlers for the sign-in result raise the event, on
    // success and on failure.
    LoginAnonymously();
  }
}

// Works on local values and assigns the members at the end, so the flags do not pass through a
// cleared state while the ids are read. An empty list sets all three to false.
void FirebaseAuthService::UpdateProviderDataStatus(const std::vector<std::string>& providerIds) {
  // Recomputed from the user's providers each time, so a provider the cloud
  // no longer lists does not stay linked here.
  bool email = false;
  bool google = false;
  bool apple = false;
  for (const std::string& id : providerIds) {
    // Known providers are compared by address, so a match needs the shared instance and not a
    // copy. An id that is not recognised gives null, is logged and matches none of the three.
    const FirebaseProviderId* provider = FirebaseProviderId::Get(id);
    Verbose("ProviderId: " + id + ", ProviderIdEnum: " + (provider ? provider->Id() : std::string("null")));
    if (provider == &FirebaseProviderId::Email) email = true;
    if (provider == &FirebaseProviderId::Google) google = true;
    if (provider == &FirebaseProviderId::Apple) apple = true;
  }
  isEmailLoggedIn = email;
  isGoogleLoggedIn = google;
  isAppleLoggedIn = apple;
}

void FirebaseAuthService::LoginAnonymously() {
  const cloud::AuthUser* user = CurrentUser();
  Info("Firebase Current AuthIsNull: " + Bool(auth == nullptr) + ". UserIsNull: " + Bool(user == nullptr) +
       ". UserId: " + (user ? user->uid : std::string()));
  if (!auth) {
    Dbg::LogError("FirebaseAuth is null.");
    return;
  }
  // Signing in over an existing user is refused, so a caller must have cleared isLoggedIn first.
  if (isLoggedIn) {
    Dbg::LogError("User is already logged in.");
    return;
  }
  // No success callback is needed: HandleSignInWithUser sends the anonymous provider to
  // HandleSignInAnonymously, which raises the event itself, and Queue drops the null.
  auth->SignInAnonymously([this](const cloud::TaskResult& task) {
    HandleSignInWithUser(true, FirebaseProviderId::Anonymous, std::nullopt, task, nullptr,
                         [this](FirebaseAuthError error, const std::string& message,
                                const std::optional<FirebaseCredential>& credential) {
                           HandleSignInAnonymouslyFailure(error, message, credential);
                         });
  });
}

void FirebaseAuthService::HandleSignInAnonymously(const std::string& displayName, const std::string& userId,
                                                  const std::vector<std::string>& providerIds,
                                                  SuccessCallback handleOnSuccess) {
  Verbose("Firebase user signed in successfully: " + displayName + " (" + userId + ")");
  // The state is settled before anything is queued, and the initialized event is queued ahead of
  // the caller's own callback.
  isLoggedIn = true;
  SetIsLoggedOut(false);
  RaiseInitialized();
  UpdateProviderDataStatus(providerIds);
  Queue(std::move(handleOnSuccess));
}

// A failed sign-in still completes start-up, so the game is not held up by the network. With both
// login flags false and isInitialized set by the event, the next resume in OnPause tries again.
void FirebaseAuthService::HandleSignInAnonymouslyFailure(FirebaseAuthError, const std::string&,
                                                         const std::optional<FirebaseCredential>&) {
  Info("Firebase user signed in anonymously failed.");
  isLoggedIn = false;
  SetIsLoggedOut(false);
  RaiseInitialized();
}

// Runs as the first handler of the event and may run again on a later raise, which only sets the
// same values once more.
void FirebaseAuthService::OnServiceInitialized() {
  isInitialized = true;
  waitingSince.reset();
  Status = ServiceStatus::INITIALIZED;
}

// A late subscriber is called at once, directly and not through the queue. It also stays
// subscribed, so handlers must cope with being called more than once.
void FirebaseAuthService::SubscribeOnInitialized(const Event<>::Handler& handler) {
  OnInitializedLocal.Subscribe(handler);
  if (isInitialized) handler();
}

void FirebaseAuthService::UnsubscribeOnInitialized(const Event<>::Handler& handler) {
  OnInitializedLocal.Unsubscribe(handler);
}

// ---- the user ------------------------------------------------------------

std::string FirebaseAuthService::GetUserId() const {
  // With nobody signed in this gives an empty string, as do the e-mail and display name getters
  // below.
  const cloud::AuthUser* user = CurrentUser();
  return user ? user->uid : std::string();
}

std::string FirebaseAuthService::GetUserEmail() const {
  const cloud::AuthUser* user = CurrentUser();
  return user ? user->email : std::string();
}

std::string FirebaseAuthService::GetUserDisplayName() const {
  const cloud::AuthUser* user = CurrentUser();
  return user ? user->displayName : std::string();
}

// False covers both an unverified address and no user at all; callers that need to tell them apart
// must check isLoggedIn first.
bool FirebaseAuthService::GetIsEmailVerified() const {
  const cloud::AuthUser* user = CurrentUser();
  return user != nullptr && user->emailVerified;
}

// With only e-mail linked and unverified this is true; linking Google or Apple as well makes it
// false. CanLogOut uses it to refuse a sign-out, even a forced one.
bool FirebaseAuthService::IsOnlyEmailLinkedAndNotVerified() const {
  return isEmailLoggedIn && !isGoogleLoggedIn && !isAppleLoggedIn && !GetIsEmailVerified();
}

// ---- sign-in results -------------------------------------------------------

void FirebaseAuthService::HandleSignInWithUser(bool login, const FirebaseProviderId& provider,
                                               const std::optional<FirebaseCredential>& credential,
                                               const cloud::TaskResult& task, SuccessCallback handleOnSuccess,
                                               SignInFailureCallback handleOnFailure) {
  Verbose("HandleSignInWithUser ProviderId: " + provider.Id() + ", Credential: " + Bool(!credential.has_value()));
  // The login flag changes only the analytics type and step; logins and links share the rest of
  // the handling.
  const FirebaseAuthEventType type = login ? FirebaseAuthEventType::Login : FirebaseAuthEventType::Link;
  // Holds its own copy of the failure callback and queues it, so the caller hears of the failure
  // through the dispatcher. A null callback is skipped.
  auto fail = [this, handleOnFailure](FirebaseAuthError error, std::string message,
                                      std::optional<FirebaseCredential> given) {
    if (handleOnFailure)
      Queue([handleOnFailure, error, message = std::move(message), given = std::move(given)] {
        handleOnFailure(error, message, given);
      });
  };
  if (task.IsCanceled()) {
    Info("SignInWithCredentialAsync was canceled.");
    SendFirebaseAuthEvent(type, login ? FirebaseAuthEventStep::LoginCancelled : FirebaseAuthEventStep::LinkCancelled,
                          Json{{"provider_id", provider.Id()}});
    fail(FirebaseAuthError::Cancelled, kCancelledMessage, credential);
    Info("SignInWithCredentialAsync cancelled.");
    return;
  }
  if (task.IsFaulted()) {
    const FirebaseAuthException exception = ExceptionOf(task);
    Info("SignInWithCredentialAsync encountered an error: " + exception.ToString());
    ErrorMessage mapped = GetErrorMessage(exception);
    Json data;
    data["provider_id"] = provider.Id();
    data["error_code"] = static_cast<int>(mapped.error);
    data["error_message"] = mapped.message;
    SendFirebaseAuthEvent(type, login ? FirebaseAuthEventStep::LoginFailed : FirebaseAuthEventStep::LinkFailed, data);
    // A valid credential that came with the error, as on an account-link conflict, replaces the
    // one the caller used. Otherwise the caller's own goes back, which is empty for an anonymous
    // sign-in.
    fail(mapped.error, mapped.message,
         mapped.credential && mapped.credential->IsValid() ? mapped.credential : credential);
    Info("SignInWithCredentialAsync failed.");
    return;
  }
  Verbose("SignInWithCredentialAsync completed successfully.");
  // The task result is used only for its outcome; the user's data is read from the auth client
  // once the task has succeeded.
  const cloud::AuthUser* user = CurrentUser();
  if (user == nullptr) return;
  Json data;
  data["provider_id"] = provider.Id();
  data["firebase_id"] = user->uid;
  data["provider_ids"] = JoinIds(user->providerIds);
  SendFirebaseAuthEvent(type, login ? FirebaseAuthEventStep::LoginSuccess : FirebaseAuthEventStep::LinkSuccess, data);
  // Anonymous sign-in takes its own path because it is part of start-up and has to raise the
  // initialized event.
  if (&provider == &FirebaseProviderId::Anonymous) {
    HandleSignInAnonymously(user->displayName, user->uid, user->providerIds, std::move(handleOnSuccess));
    return;
  }
  HandleSignInWithProvider(provider, *user, std::move(handleOnSuccess));
}

// Shorthand for a login with a credential; linking has to use the longer overload with login set
// to false.
void FirebaseAuthService::HandleSignInWithUser(const FirebaseProviderId& provider, const FirebaseCredential& credential,
                                               const cloud::TaskResult& task, SuccessCallback handleOnSuccess,
                                               SignInFailureCallback handleOnFailure) {
  HandleSignInWithUser(true, provider, credential, task, std::move(handleOnSuccess), std::move(handleOnFailure));
}

// ---- errors ----------------------------------------------------------------

FirebaseAuthException FirebaseAuthService::ExceptionOf(const cloud::TaskResult& task) {
  // Turns a failed task into the exception form GetErrorMessage works on. A task that failed
  // without an error object becomes a ServerError with a fixed text, so callers need no null
  // check.
  const cloud::CloudError* error = task.Error();
  FirebaseAuthException exception =
      FirebaseAuthException::Client(error ? error->code : cloud::ErrorCode::ServerError,
                                    error ? error->message : std::string("the task failed without an error"));
  // An account-link error also carries a credential, which HandleSignInWithUser can later pass to
  // the failure callback.
  if (error != nullptr && error->accountLink) {
    exception.kind = FirebaseAuthException::Kind::AccountLink;
    exception.updatedCredential = cloud::Credential::FromJson(error->credential);
  }
  // The wrapper matters: GetErrorMessage treats a wrapped exception differently from a bare one.
  return task.aggregate ? FirebaseAuthException::Wrapping(std::move(exception)) : exception;
}

// The same code can map in two ways. A bare EmailAlreadyInUse becomes FirebaseException with a
// fixed text, while a wrapped one becomes ProviderAlreadyLinkedToAnotherAccount with the inner
// message. UserNotFound and InvalidUserToken, on which RefreshFirebaseUser signs the player out,
// come only from wrapped errors.
FirebaseAuthService::ErrorMessage FirebaseAuthService::GetErrorMessage(const FirebaseAuthException& exception) {
  Dbg::Log(exception.ToString());
  using Kind = FirebaseAuthException::Kind;
  // Shared by bare client errors and by wrapped ones without a case of their own. A network
  // failure gets its own error value, so callers can tell it from a refusal by the cloud; codes
  // not listed in the switch keep the general text.
  const auto clientError = [](const FirebaseAuthException& e) -> ErrorMessage {
    if (e.code == cloud::AuthErrorCode::NetworkRequestFailed) {
      Dbg::Log("Network Request Failed Exception: " + std::to_string(e.code) + ", " + e.message);
      return {FirebaseAuthError::NetworkRequestFailed, GetDescription(FirebaseAuthError::NetworkRequestFailed), {}};
    }
    Dbg::Log("Firebase Exception: " + std::to_string(e.code) + ", " + e.message);
    const char* text = "An error occurred";
    switch (e.code) {
      case cloud::AuthErrorCode::AccountExistsWithDifferentCredentials:
        text = "The account already exists with different credentials";
        break;
      case cloud::AuthErrorCode::EmailAlreadyInUse: text = "The account with that email already exists"; break;
      case cloud::AuthErrorCode::InvalidEmail: text = "Invalid email"; break;
      case cloud::AuthErrorCode::WrongPassword: text = "The password is incorrect"; break;
      case cloud::AuthErrorCode::WeakPassword: text = "The password is weak"; break;
      case cloud::AuthErrorCode::MissingEmail: text = "Email is needed"; break;
      case cloud::AuthErrorCode::MissingPassword: text = "Password is needed"; break;
      default: break;
    }
    return {FirebaseAuthError::FirebaseException, text, {}};
  };
  if (exception.kind == Kind::Client) return clientError(exception);
  if (exception.inner && exception.inner->kind == Kind::Client) {
    const FirebaseAuthException& inner = *exception.inner;
    switch (inner.code) {
      case cloud::AuthErrorCode::EmailAlreadyInUse:
        Dbg::Log("Firebase Email Already In Use Exception: " + std::to_string(inner.code) + ", " + inner.message);
        return {FirebaseAuthError::ProviderAlreadyLinkedToAnotherAccount, inner.message, {}};
      case cloud::AuthErrorCode::InvalidUserToken:
      case cloud::AuthErrorCode::UserTokenExpired:
        Dbg::Log("Firebase Invalid User Token Exception: " + std::to_string(inner.code) + ", " + inner.message);
        return {FirebaseAuthError::InvalidUserToken, inner.message, {}};
      case cloud::AuthErrorCode::UserNotFound:
        Dbg::Log("Firebase User Not Found Exception: " + std::to_string(inner.code) + ", " + inner.message);
        return {FirebaseAuthError::UserNotFound, inner.message, {}};
      default: return clientError(inner);
    }
  }
  // The one mapping that passes a credential on; all the others leave it empty.
  if (exception.inner && exception.inner->kind == Kind::AccountLink) {
    const FirebaseAuthException& inner = *exception.inner;
    Dbg::Log("Firebase Account Link Exception: " + std::to_string(inner.code) + ", " + inner.message);
    return {FirebaseAuthError::ProviderAlreadyLinkedToAnotherAccount, inner.message, inner.updatedCredential};
  }
  // Reached by whatever is neither a bare client error nor a wrapped client or account-link error.
  Dbg::Log("Unknown Exception: " + exception.ToString());
  return {FirebaseAuthError::Unknown, exception.message, {}};
}

// ---- analytics -------------------------------------------------------------

void FirebaseAuthService::SendFirebaseAuthEvent(FirebaseAuthEventType type, FirebaseAuthEventStep step,
                                                const Json& customData) {
  Json data;
  data["type"] = ToString(type);
  data["step"] = ToString(step);
  // Custom fields are copied after type and step, so a field with either of those names would
  // replace it. Json that is not an object adds nothing.
  if (customData.is_object())
    for (auto it = customData.begin(); it != customData.end(); ++it) data[it.key()] = it.value();
  Verbose(std::string("Event: ") + FirebaseAuthEventId + ", event_data: " + data.dump());
  analyticsService->TrackCustomEvent(FirebaseAuthEventId, data, AnalyticsEventType::Framework);
  Verbose(std::string("Firebase Auth Event Sent. Event: ") + FirebaseAuthEventId + ", event_data: " + data.dump());
}

// ---- resume, refresh -------------------------------------------------------

void FirebaseAuthService::OnPause(bool isPaused) {
  if (isPaused) return;
  // Retries an anonymous sign-in that failed earlier. It waits for isInitialized so as not to
  // start a second attempt during start-up, and leaves a player who signed out alone.
  if (isInitialized && !isLoggedIn && !isLoggedOut) LoginAnonymously();
  // Forced, so a change made while the game was away, such as a verified e-mail, shows up without
  // waiting for the interval.
  RefreshFirebaseUser(true);
}

void FirebaseAuthService::OnUpdate() {
  // Ends the wait for the cloud once ReadinessWaitSeconds have passed, so the game does not hang
  // on it. This does not cancel anything: OnPlatformReady still signs in if the cloud turns up
  // later.
  if (waitingSince && Status == ServiceStatus::INITIALIZING &&
      SecondsBetween(*waitingSince, timeService->UtcNow()) >= ReadinessWaitSeconds) {
    Dbg::LogWarning("The cloud platform is not ready; the game goes on without a cloud account");
    waitingSince.reset();
    Status = ServiceStatus::INITIALIZED;
  }
  RefreshFirebaseUser(false);
}

void FirebaseAuthService::RefreshFirebaseUser(bool force) {
  if (!isLoggedIn || !auth || CurrentUser() == nullptr) return;
  const DateTime now = timeService->UtcNow();
  // Without an earlier time the elapsed value is 0, so only a forced call gets through.
  const double elapsed = lastUserRefreshTimeUtc ? SecondsBetween(*lastUserRefreshTimeUtc, now) : 0.0;
  if (!force && elapsed < UserRefreshInterval) return;
  // Stamped before the request goes out. OnUpdate calls this method again and again, and would
  // start a new reload on each call while the reply is pending; a failed reload also waits out a
  // full interval.
  lastUserRefreshTimeUtc = now;
  auth->Reload([this, weak = std::weak_ptr<int>(alive)](const cloud::TaskResult& task) {
    if (!weak.lock()) return;
    if (task.IsCanceled()) {
      Info("RefreshFirebaseUser was canceled.");
      return;
    }
    if (task.IsFaulted()) {
      const FirebaseAuthException exception = ExceptionOf(task);
      Info("RefreshFirebaseUser encountered an error: " + exception.ToString());
      const ErrorMessage mapped = GetErrorMessage(exception);
      // Only these two errors end the session. Any other failure, such as a lost network, is
      // logged and leaves the player signed in.
      if (mapped.error == FirebaseAuthError::UserNotFound || mapped.error == FirebaseAuthError::InvalidUserToken) {
        Info(mapped.error == FirebaseAuthError::UserNotFound ? "User not found. Logging out."
                                                             : "User token is invalid. Logging out.");
        // The account is gone or its session dead: it ends here whatever its
        // providers, so nobody stays signed in with a token that no longer works.
        ClearSignIn();
        return;
      }
      Info("RefreshFirebaseUser failed: " + ToString(mapped.error) + ", " + mapped.message);
      return;
    }
    const cloud::AuthUser* user = CurrentUser();
    Info("User refreshed successfully. IsEmailVerified = " + Bool(user != nullptr && user->emailVerified));
    // The provider flags are renewed before OnUserRefreshed is queued, so its listeners read
    // current values.
    if (user != nullptr) UpdateProviderDataStatus(user->providerIds);
    Queue([this] { OnUserRefreshed.Raise(); });
  });
}

// ---- log out ---------------------------------------------------------------

FirebaseAuthError FirebaseAuthService::CanLogOut(bool force) const {
  // The checks run from the most basic to the most specific, and the first that fails is reported.
  // Force skips only the provider check, which otherwise stops a player with no linked provider
  // from leaving an account that offers no way back in.
  if (!auth) return FirebaseAuthError::FirebaseNotInitialized;
  if (!isLoggedIn) return FirebaseAuthError::UserNotLoggedIn;
  if (!force && !IsAnyProviderLinked()) return FirebaseAuthError::UserNotLoggedInWithAnyProvider;
  if (IsOnlyEmailLinkedAndNotVerified())
    return FirebaseAuthError::NotAuthorizedToLogoutUserOnlyLoggedInWithEmailAndItIsNotVerified;
  return FirebaseAuthError::None;
}

// Needs auth to exist; LogOut ensures this through CanLogOut, and RefreshFirebaseUser before its
// reload. It asks no permission itself, so the refresh can end a dead session that CanLogOut would
// refuse to end.
void FirebaseAuthService::ClearSignIn() {
  Verbose("Signing out.");
  auth->SignOut();
  // Reads the Google flag, so it must stay ahead of the line that clears the provider flags.
  if (isGoogleLoggedIn) Verbose("Google SignOut.");
  isLoggedIn = false;
  // Stores the sign-out, after which neither a resume nor a restart creates an anonymous account
  // unless the flag is reset.
  SetIsLoggedOut(true);
  isGoogleLoggedIn = isAppleLoggedIn = isEmailLoggedIn = false;
  Verbose("User signed out successfully.");
}

// The sign-out is complete when this returns; only the outcome reaches the caller later, through
// the queue.
void FirebaseAuthService::LogOut(bool force, SuccessCallback handleOnSuccess, FailureCallback handleOnFailure) {
  Verbose("LogOut");
  const FirebaseAuthError error = CanLogOut(force);
  if (error != FirebaseAuthError::None) {
    if (handleOnFailure) Queue([handleOnFailure, error] { handleOnFailure(error, "Can not log out."); });
    return;
  }
  ClearSignIn();
  Queue(std::move(handleOnSuccess));
}

// ---- e-mails and deletion --------------------------------------------------

FirebaseAuthError FirebaseAuthService::CanSendVerificationEmail(bool force) const {
  Verbose("CanSendVerificationEmail");
  if (!auth) return FirebaseAuthError::FirebaseNotInitialized;
  if (!isLoggedIn) return FirebaseAuthError::UserNotLoggedIn;
  if (!isEmailLoggedIn) return FirebaseAuthError::UserNotLoggedInWithProvider;
  if (GetIsEmailVerified()) return FirebaseAuthError::NotAuthorizedToSendVerificationEmailAlreadyVerified;
  // The time of the last e-mail is shared with password resets, so sending one kind also holds
  // back the other. Before the first e-mail there is no limit, and force skips only this check.
  if (!force && lastEmailSentTimeUtc) {
    const double passed = SecondsBetween(*lastEmailSentTimeUtc, timeService->UtcNow());
    if (passed < SendEmailInterval) {
      Info("Send verification email is not allowed. " + std::to_string(passed) +
           " seconds passed since last email sent.");
      return FirebaseAuthError::NotAuthorizedToSendEmailIntervalTooShort;
    }
  }
  return FirebaseAuthError::None;
}

FirebaseAuthError FirebaseAuthService::CanSendPasswordResetEmail(bool force) const {
  Verbose("CanSendPasswordResetEmail");
  if (!auth) return FirebaseAuthError::FirebaseNotInitialized;
  if (!isLoggedIn) return FirebaseAuthError::UserNotLoggedIn;
  if (!isEmailLoggedIn) return FirebaseAuthError::UserNotLoggedInWithProvider;
  // The opposite of the verification check: a reset needs a verified address. For a given user at
  // most one of the two e-mails is therefore allowed, even with force.
  if (!GetIsEmailVerified()) return FirebaseAuthError::NotAuthorizedToSendPasswordResetEmailNotVerified;
  if (!force && lastEmailSentTimeUtc) {
    const double passed = SecondsBetween(*lastEmailSentTimeUtc, timeService->UtcNow());
    if (passed < SendEmailInterval) {
      Info("Send password reset email is not allowed. " + std::to_string(passed) +
           " seconds passed since last email sent.");
      return FirebaseAuthError::NotAuthorizedToSendEmailIntervalTooShort;
    }
  }
  return FirebaseAuthError::None;
}

// Asks for no linked provider, so an anonymous account can be deleted too.
FirebaseAuthError FirebaseAuthService::CanDeleteUser() const {
  Verbose("CanDeleteUser");
  if (!auth) return FirebaseAuthError::FirebaseNotInitialized;
  if (!isLoggedIn) return FirebaseAuthError::UserNotLoggedIn;
  return FirebaseAuthError::None;
}

void FirebaseAuthService::SendVerificationEmail(bool force, SuccessCallback handleOnSuccess,
                                                FailureCallback handleOnFailure) {
  Verbose("SendVerificationEmail");
  const FirebaseAuthError error = CanSendVerificationEmail(force);
  if (error != FirebaseAuthError::None) {
    Dbg::LogError("User is not authorized to send verification email. Error: " + ToString(error));
    if (handleOnFailure)
      Queue([handleOnFailure, error] { handleOnFailure(error, "User is not authorized to send verification email."); });
    return;
  }
  Info("Sending email verification.");
  // The callbacks move into the reply handler because the answer comes after this method may have
  // returned. The token is checked first, before the handler uses this service.
  auth->SendEmailVerification([this, weak = std::weak_ptr<int>(alive), handleOnSuccess = std::move(handleOnSuccess),
                               handleOnFailure = std::move(handleOnFailure)](const cloud::TaskResult& task) {
    if (!weak.lock()) return;
    if (task.IsCanceled()) {
      Info("SendEmailVerificationAsync was canceled.");
      if (handleOnFailure)
        Queue([handleOnFailure] { handleOnFailure(FirebaseAuthError::Cancelled, kCancelledMessage); });
      return;
    }
    if (task.IsFaulted()) {
      const FirebaseAuthException exception = ExceptionOf(task);
      Info("SendEmailVerificationAsync encountered an error: " + exception.ToString());
      const ErrorMessage mapped = GetErrorMessage(exception);
      if (handleOnFailure) Queue([handleOnFailure, mapped] { handleOnFailure(mapped.error, mapped.message); });
      return;
    }
    Info("Email verification sent successfully.");
    // Stamped only on success, so a cancelled or failed attempt can be repeated at once.
    lastEmailSentTimeUtc = timeService->UtcNow();
    Queue(handleOnSuccess);
  });
}

void FirebaseAuthService::SendPasswordResetEmail(bool force, SuccessCallback handleOnSuccess,
                                                 FailureCallback handleOnFailure) {
  Verbose("SendPasswordResetEmail");
  const FirebaseAuthError error = CanSendPasswordResetEmail(force);
  if (error != FirebaseAuthError::None) {
    Dbg::LogError("User is not authorized to send password reset email. Error: " + ToString(error));
    if (handleOnFailure)
      Queue(
          [handleOnFailure, error] { handleOnFailure(error, "User is not authorized to send password reset email."); });
    return;
  }
  Info("Sending password reset email.");
  // The address is read now from the signed-in user, not when the reply comes.
  auth->SendPasswordResetEmail(
      GetUserEmail(), [this, weak = std::weak_ptr<int>(alive), handleOnSuccess = std::move(handleOnSuccess),
                       handleOnFailure = std::move(handleOnFailure)](const cloud::TaskResult& task) {
        if (!weak.lock()) return;
        if (task.IsCanceled()) {
          Info("SendPasswordResetEmailAsync was canceled.");
          if (handleOnFailure)
            Queue([handleOnFailure] { handleOnFailure(FirebaseAuthError::Cancelled, kCancelledMessage); });
          return;
        }
        if (task.IsFaulted()) {
          const FirebaseAuthException exception = ExceptionOf(task);
          Info("SendPasswordResetEmailAsync encountered an error: " + exception.ToString());
          const ErrorMessage mapped = GetErrorMessage(exception);
          if (handleOnFailure) Queue([handleOnFailure, mapped] { handleOnFailure(mapped.error, mapped.message); });
          return;
        }
        Info("Password reset email sent successfully.");
        // Starts the same waiting time that verification e-mails use.
        lastEmailSentTimeUtc = timeService->UtcNow();
        Queue(handleOnSuccess);
      });
}

void FirebaseAuthService::DeleteUser(SuccessCallback handleOnSuccess, FailureCallback handleOnFailure) {
  Verbose("DeleteUser");
  const FirebaseAuthError error = CanDeleteUser();
  if (error != FirebaseAuthError::None) {
    Info("User is not authorized to delete: " + ToString(error));
    if (handleOnFailure)
      Queue([handleOnFailure, error] { handleOnFailure(error, "User is not authorized to delete."); });
    return;
  }
  Verbose("Deleting user.");
  // The login state changes only once the cloud confirms; a cancelled or failed deletion leaves
  // the player signed in.
  auth->Delete([this, weak = std::weak_ptr<int>(alive), handleOnSuccess = std::move(handleOnSuccess),
                handleOnFailure = std::move(handleOnFailure)](const cloud::TaskResult& task) {
    if (!weak.lock()) return;
    if (task.IsCanceled()) {
      Info("DeleteUser was canceled.");
      if (handleOnFailure)
        Queue([handleOnFailure] { handleOnFailure(FirebaseAuthError::Cancelled, kCancelledMessage); });
      return;
    }
    if (task.IsFaulted()) {
      const FirebaseAuthException exception = ExceptionOf(task);
      Info("DeleteUser encountered an error: " + exception.ToString());
      const ErrorMessage mapped = GetErrorMessage(exception);
      if (handleOnFailure) Queue([handleOnFailure, mapped] { handleOnFailure(mapped.error, mapped.message); });
      return;
    }
    Verbose("DeleteUser completed successfully.");
    isLoggedIn = false;
    // Unlike ClearSignIn, this stores false: a deleted account is not a wish to stay signed out,
    // so the next resume or start can create a new anonymous one.
    SetIsLoggedOut(false);
    isGoogleLoggedIn = isAppleLoggedIn = isEmailLoggedIn = false;
    Queue(handleOnSuccess);
  });
}
