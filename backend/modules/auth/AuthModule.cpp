/*
 * Logs the player in to the game server, links and unlinks sign-in identities, and keeps the
 * session alive. OnInitialized puts OnUpdate on the frame loop, where a timed check starts either
 * a refresh or a fresh device login in the background. Every login method hands its session to
 * AdoptSession, which stores it, lifts the logout pause and tells the new-session handlers. The
 * email, custom, Apple and Facebook logins fall back to linking the identity to the held session
 * when authentication fails. Two atomic flags, isRefreshingSession and loggedOut, hold the
 * periodic check back.
 */
#include "backend/modules/auth/AuthModule.h"

#include <any>
#include <exception>
#include <stdexcept>
#include <utility>

#include "backend/modules/auth/LoginParams.h"
#include "framework/services/IMonoService.h"
#include "framework/utils/CryptographicUtils.h"
#include "framework/utils/Dbg.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fault.h"
#include "save/persistence/ICorePersistenceService.h"
#include "services/backend_base/Country.h"

namespace backend {
namespace {

// HasCurrent is tested first, so Current is not asked for an engine that does not exist; without
// one the answer is simply false.
bool InternetReachable() {
  return engine::Engine::HasCurrent() &&
         engine::Engine::Current().application().internetReachability != engine::NetworkReachability::NotReachable;
}

std::string Describe(const std::exception_ptr& error) { return engine::DescribeFault(error); }

// Named after the calling member, not this helper.
void Info(const std::string& line, Dbg::Where where = Dbg::Where::current()) {
  Dbg::LogAsync(line, AbstractBackendModule::LogColor, where);
}

}  // namespace

AuthModule::AuthModule(IMonoService* monoService, IUserService* userService, ICorePersistenceService* corePersistence)
    : userService(userService), corePersistence(corePersistence) {
  // MonoService belongs to the base class, so it can't stand in the initialiser list above and is
  // assigned here.
  MonoService = monoService;
}

// A module let go without Destroy leaves no listener behind on the bridge.
AuthModule::~AuthModule() {
  if (MonoService) MonoService->RemoveUpdateListener(engine::Action(this, &AuthModule::OnUpdate));
}

// Subscribing comes before the look at the held session, so a session adopted between the two
// steps is not missed. The handler is used again after Subscribe, which is why it is not moved
// into it. The detached call means the id is returned without waiting for the handler's task to
// finish.
int64_t AuthModule::AddNewSessionHandler(SessionHandler handler) {
  const int64_t id = OnNewSessionLocal.Subscribe(handler);
  if (gs::SessionPtr held = GetSession()) handler(std::move(held)).Detach("new-session handler");
  return id;
}

void AuthModule::RemoveNewSessionHandler(int64_t id) { OnNewSessionLocal.Unsubscribe(id); }

std::string AuthModule::GetGameServerId() const {
  // One local copy of the pointer serves both the test and the read, so they concern the same
  // session even if another one is stored meanwhile.
  const gs::SessionPtr session = GetSession();
  return session ? session->UserId() : std::string();
}

async::Task<void> AuthModule::OnInitialized() {
  if (MonoService) MonoService->AddUpdateListener(engine::Action(this, &AuthModule::OnUpdate));
  // Id 0 stands for "not subscribed"; the test keeps a second initialisation from logging every
  // new session twice.
  if (logNewSessionId == 0)
    logNewSessionId = OnNewSessionLocal.Subscribe([this](gs::SessionPtr s) { return LogNewSession(std::move(s)); });
  co_return;
}

async::Task<void> AuthModule::OnDestroyed() {
  // The action is built from the same object and method as in OnInitialized, which is how the
  // bridge's listener is identified.
  if (MonoService) MonoService->RemoveUpdateListener(engine::Action(this, &AuthModule::OnUpdate));
  if (logNewSessionId != 0) OnNewSessionLocal.Unsubscribe(logNewSessionId);
  // Going back to 0 lets a later OnInitialized subscribe the logger again.
  logNewSessionId = 0;
  co_return;
}

async::Task<void> AuthModule::LogNewSession(gs::SessionPtr session) {
  if (session) Info("New session created for gameServerId: " + session->UserId());
  co_return;
}

void AuthModule::OnUpdate() {
  timer += engine::Engine::Current().time().deltaTime;
  if (timer < SessionExpireCheckDuration) return;
  timer = 0;
  if (!InternetReachable()) {
    Info("[RefreshSession] Won't refresh session: Internet not reachable...");
    return;
  }
  if (!Client) {
    Info("[RefreshSession] Won't refresh session: Client is null...");
    return;
  }
  // The flag stays set while a renewal or refresh is awaiting the server, which can outlast
  // several checks; without this test each of them would start another request.
  if (isRefreshingSession) {
    Info("[RefreshSession] Won't refresh session: Already refreshing...");
    return;
  }
  // A logged-out session is neither renewed nor reused until the player
  // logs in again.
  if (loggedOut) return;
  const gs::SessionPtr session = GetSession();
  // The refresh token is tested first because a refresh depends on it. If both tokens have
  // expired, the device login runs; if only the session has expired, RefreshSession is enough.
  // Having no session at all also leads to the device login, so this check can make the very first
  // login too.
  if (!session || session->IsRefreshExpired()) {
    Info("[RefreshSession] Refresh token expired.");
    RenewSession().Detach("session renewal");
  } else if (session->IsExpired()) {
    RefreshSession().Detach("session refresh");
  }
}

// Returns the same secret for the module's whole life: from memory if known, else from core
// persistence, else newly generated. The lock covers the whole sequence, so two simultaneous first
// calls can't generate two different secrets.
std::string AuthModule::DeviceSecret() {
  std::lock_guard lock(secretMutex);
  if (!deviceSecret.empty()) return deviceSecret;
  if (corePersistence) {
    const Json stored = corePersistence->GetValue(DeviceSecretKey, Json(""));
    // Only a text of exactly DeviceSecretLength characters is accepted. The default Json("") has
    // length 0, so a missing entry falls through to generation, as does a value of another type or
    // length.
    if (stored.is_string() && stored.get<std::string>().size() == DeviceSecretLength)
      deviceSecret = stored.get<std::string>();
  }
  if (deviceSecret.empty()) {
    deviceSecret = CryptographicUtils::GenerateRandomCryptographicString(DeviceSecretLength);
    // The new secret is saved before it is handed out, so the next start presents the same device
    // id. Without a persistence service it lasts only as long as this module.
    if (corePersistence) {
      corePersistence->SetValue(DeviceSecretKey, Json(deviceSecret));
      corePersistence->Save(true);
    }
  }
  return deviceSecret;
}

// Logs in again with the device secret, going through AdoptSession, so the new-session handlers
// run as well as OnSessionRefreshed. Failures end here: they are logged, the flag is cleared and
// the task completes normally, leaving a later check in OnUpdate to try again.
async::Task<void> AuthModule::RenewSession() {
  isRefreshingSession = true;
  Info("[RefreshSession] Renew session...");
  std::exception_ptr failure;
  try {
    co_await LoginWithDeviceId(DeviceSecret());
    // Cleared before the event is raised, so handlers that ask IsRefreshingSession see false.
    isRefreshingSession = false;
    OnSessionRefreshed.Raise(GetSession()).Detach("session-refreshed handlers");
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    Info("[RenewSessionException] " + Describe(failure));
    isRefreshingSession = false;
  }
}

// Exchanges the held session for a fresh one. Unlike RenewSession it stores the result directly
// and bypasses AdoptSession, so new-session handlers are not called and loggedOut is left as it
// was. A failure is logged and not passed on.
async::Task<void> AuthModule::RefreshSession() {
  isRefreshingSession = true;
  Info("[RefreshSession] Session expired. Refreshing...");
  std::exception_ptr failure;
  try {
    if (!Client) throw std::logic_error("The module is not initialised: it has no client");
    gs::SessionPtr fresh = co_await Client->SessionRefresh(GetSession());
    UpdateSession(fresh);
    isRefreshingSession = false;
    OnSessionRefreshed.Raise(std::move(fresh)).Detach("session-refreshed handlers");
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    Info("[RefreshSessionException] " + Describe(failure));
    isRefreshingSession = false;
  }
}

// The user id is read before the server call so that the closing log line can still name it. This
// method does not clear the held session itself; loggedOut is what stops OnUpdate from renewing
// it.
async::Task<void> AuthModule::Logout() {
  const gs::SessionPtr session = GetSession();
  const std::string id = session ? session->UserId() : std::string();
  if (!Client) throw std::logic_error("The module is not initialised: it has no client");
  co_await Client->SessionLogout(session);
  // Set only after the server call has succeeded: if SessionLogout throws, the session stays under
  // the periodic check and OnLogout is not raised.
  loggedOut = true;
  Info("Logged out from gameServerId: " + id);
  co_await OnLogout.Raise();
}

async::Task<void> AuthModule::AdoptSession(gs::SessionPtr session) {
  // The session is stored before the handlers run, so a handler that calls GetGameServerId gets
  // the new user's id.
  UpdateSession(session);
  loggedOut = false;
  co_await OnNewSessionLocal.Raise(std::move(session));
}

async::Task<void> AuthModule::LoginWithDeviceId(std::string deviceId) {
  if (!Client) throw std::logic_error("The module is not initialised: it has no client");
  const LoginParams params(backend_base::Country::GetCurrentTwoLetterISORegionName());
  gs::Vars vars = params.ToDictionary();
  // Passes true in the position where AuthenticateGooglePlay passes its create flag, while the
  // email, custom, Apple and Facebook logins pass false there. The country code travels along as a
  // session variable.
  gs::SessionPtr session =
      co_await Client->AuthenticateDevice(std::move(deviceId), std::nullopt, true, std::move(vars));
  co_await AdoptSession(session);
  Info("Logged in to gameServerId: " + session->UserId());
}

namespace {

// The caller's location is forwarded explicitly; otherwise Info's own default would name LogFound
// instead of the login method.
void LogFound(const gs::SessionPtr& session, Dbg::Where where = Dbg::Where::current()) {
  Info("Found User Session. Username: " + session->Username() + " gameServerId: " + session->UserId(), where);
}

}  // namespace

// Tries to log in and, if the server refuses, links the address to the session already held. Only
// gs::ApiResponseError leads to linking; any other failure leaves through the task. OnNewLink then
// carries no data, since there is no AuthenticationData here.
async::Task<void> AuthModule::LoginWithEmail(std::string email, std::string password) {
  if (!Client) throw std::logic_error("The module is not initialised: it has no client");
  std::optional<std::string> refusal;
  try {
    gs::SessionPtr session = co_await Client->AuthenticateEmail(email, password, std::nullopt, false);
    co_await AdoptSession(session);
    LogFound(session);
    co_return;
  } catch (const gs::ApiResponseError& e) {
    // The text is copied out because C++ does not allow co_await inside a catch block, so the
    // linking has to happen after it.
    refusal = e.what();
  }
  Info("Email authentication error: " + *refusal);
  co_await Client->LinkEmail(GetSession(), email, std::move(password));
  OnNewLink.Raise(std::nullopt);
  Info("Email " + email + " linked to gameServerId: " + GetGameServerId());
}

// Works like LoginWithEmail, except that any exception, not just a server refusal, leads to the
// link attempt. If the link fails too, that second exception is the one the caller gets.
async::Task<void> AuthModule::LoginWithCustom(std::string customId) {
  if (!Client) throw std::logic_error("The module is not initialised: it has no client");
  std::exception_ptr failure;
  try {
    gs::SessionPtr session = co_await Client->AuthenticateCustom(customId, std::nullopt, false);
    co_await AdoptSession(session);
    LogFound(session);
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  Info("Custom authentication error: " + Describe(failure));
  co_await Client->LinkCustom(GetSession(), customId);
  OnNewLink.Raise(std::nullopt);
  Info("Custom Id " + customId + " linked to gameServerId: " + GetGameServerId());
}

async::Task<void> AuthModule::LoginWithApple(std::string identityToken) {
  if (!Client) throw std::logic_error("The module is not initialised: it has no client");
  Info("LoginWithApple starts");
  bool failed = false;
  try {
    // The token is passed on without a move because LinkApple may need it below; only that last
    // use moves it.
    gs::SessionPtr session = co_await Client->AuthenticateApple(identityToken, std::nullopt, false);
    co_await AdoptSession(session);
    LogFound(session);
  } catch (...) {
    failed = true;
  }
  if (!failed) co_return;
  co_await Client->LinkApple(GetSession(), std::move(identityToken));
  OnNewLink.Raise(std::nullopt);
  Info("Apple identity linked to gameServerId: " + GetGameServerId());
}

// Follows LoginWithEmail: a gs::ApiResponseError turns into a link to the held session, and other
// exceptions reach the caller.
async::Task<void> AuthModule::LoginWithFacebook(FacebookAccessToken accessToken) {
  if (!Client) throw std::logic_error("The module is not initialised: it has no client");
  Info("Facebook Login Token: " + DescribeToken(accessToken));
  std::optional<std::string> refusal;
  try {
    gs::SessionPtr session = co_await Client->AuthenticateFacebook(accessToken.tokenString, std::nullopt, false, true);
    co_await AdoptSession(session);
    LogFound(session);
    co_return;
  } catch (const gs::ApiResponseError& e) {
    refusal = e.what();
  }
  Info("Facebook authentication error: " + *refusal);
  co_await Client->LinkFacebook(GetSession(), accessToken.tokenString, true);
  OnNewLink.Raise(std::nullopt);
  Info("Facebook id " + accessToken.userId + " linked to gameServerId: " + GetGameServerId());
}

// Takes its data by reference, so the caller must keep it alive until the task ends; the callers
// here await it while holding the data in their own frame.
async::Task<std::string> AuthModule::GoogleAuthCode(const AuthenticationData& data) {
  if (!data.GetGoogleAuthCode) throw std::invalid_argument("The sign-in data carries no Google auth-code getter");
  const std::any code = co_await data.GetGoogleAuthCode();
  // The pointer form of any_cast gives null on a type mismatch instead of throwing. Only a
  // std::string passes; a const char*, for instance, ends in the exception below.
  if (const auto* text = std::any_cast<std::string>(&code)) co_return *text;
  throw std::invalid_argument("The Google auth code is not a text");
}

// Does not test Client itself; LoginReportingMissing has done so before calling it through the
// member pointer.
async::Task<gs::SessionPtr> AuthModule::AuthenticateGooglePlay(const AuthenticationData& data, bool create) {
  const std::string code = co_await GoogleAuthCode(data);
  co_return co_await Client->AuthenticateGoogle(code, std::nullopt, create);
}

async::Task<gs::SessionPtr> AuthModule::AuthenticateGameCenter(const AuthenticationData& data, bool create) {
  if (!data.GameCenterSignInInfo) throw std::invalid_argument("The sign-in data carries no Game Center identity");
  const GameCenter::SignInInfo& info = *data.GameCenterSignInInfo;
  Info("LoginWithGameCenter starts for player " + info.PlayerId + ", bundle " + info.BundleId);
  gs::GameCenterData identity = ToGameCenterData(info);
  gs::SessionPtr session = co_await Client->AuthenticateGameCenter(std::move(identity), std::nullopt, create);
  Info("LoginWithGameCenter ends");
  co_return session;
}

// Shared by the Google Play and Game Center logins, which differ only in the authenticate step and
// the error prefix. Data is taken by value because the authenticators and the event use it by
// reference across awaits.
async::Task<void> AuthModule::LoginReportingMissing(AuthenticationData data, bool create, Authenticator authenticate,
                                                    std::string errorLine) {
  std::exception_ptr failure;
  try {
    if (!Client) throw std::logic_error("The module is not initialised: it has no client");
    gs::SessionPtr session = co_await (this->*authenticate)(data, create);
    co_await AdoptSession(session);
    LogFound(session);
    co_return;
  } catch (const gs::ApiResponseError& e) {
    // A 404 leaves failure empty, so the code below raises OnSocialAccountNotFound and the task
    // completes normally. A 401, say, is kept, logged and rethrown.
    if (e.statusCode != 404) failure = std::current_exception();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) {
    OnSocialAccountNotFound.Raise(data);
    co_return;
  }
  Dbg::LogErrorAsync(errorLine + Describe(failure));
  std::rethrow_exception(failure);
}

// Not a coroutine itself: it logs at once and returns the inner task, into which data is moved.
async::Task<void> AuthModule::LoginWithGooglePlay(AuthenticationData data, bool create) {
  Info("LoginWithGooglePlay");
  return LoginReportingMissing(std::move(data), create, &AuthModule::AuthenticateGooglePlay,
                               "GooglePlay Login error: ");
}

async::Task<void> AuthModule::LoginWithGameCenter(AuthenticationData data, bool create) {
  return LoginReportingMissing(std::move(data), create, &AuthModule::AuthenticateGameCenter,
                               "GameCenter Login error: ");
}

// Links to the held session and passes the full data to OnNewLink. The checks sit inside the try
// block, so a missing client or getter is logged like a server failure before being rethrown.
async::Task<void> AuthModule::LinkWithGooglePlay(AuthenticationData data) {
  Info("LinkWithGooglePlay");
  std::exception_ptr failure;
  try {
    if (!Client) throw std::logic_error("The module is not initialised: it has no client");
    const std::string code = co_await GoogleAuthCode(data);
    co_await Client->LinkGoogle(GetSession(), code);
    OnNewLink.Raise(data);
    Info("Google identity linked to gameServerId: " + GetGameServerId());
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  Dbg::LogErrorAsync("GooglePlay Link error: " + Describe(failure));
  std::rethrow_exception(failure);
}

async::Task<void> AuthModule::LinkWithGameCenter(AuthenticationData data) {
  std::exception_ptr failure;
  try {
    if (!Client) throw std::logic_error("The module is not initialised: it has no client");
    if (!data.GameCenterSignInInfo) throw std::invalid_argument("The sign-in data carries no Game Center identity");
    // Refers into the data parameter, which lives in the coroutine frame, so it is still valid for
    // the log line after the await.
    const GameCenter::SignInInfo& info = *data.GameCenterSignInInfo;
    Info("LinkWithGameCenter starts for player " + info.PlayerId + ", bundle " + info.BundleId);
    gs::GameCenterData identity = ToGameCenterData(info);
    co_await Client->LinkGameCenter(GetSession(), std::move(identity));
    Info("LinkWithGameCenter ends");
    OnNewLink.Raise(data);
    Info("GameCenter player " + info.PlayerId + " linked to gameServerId: " + GetGameServerId());
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  Dbg::LogErrorAsync("GameCenter Link error: " + Describe(failure));
  std::rethrow_exception(failure);
}

async::Task<void> AuthModule::LinkWithFacebook(AuthenticationData data, LinkHandler onSuccess,
                                               std::function<void()> onFailure) {
  if (!Client) throw std::logic_error("The module is not initialised: it has no client");
  if (!data.AccessToken) throw std::invalid_argument("The sign-in data carries no Facebook access token");
  const FacebookAccessToken token = *data.AccessToken;
  Info("LinkWithFacebook starts with: " + DescribeToken(token));
  std::optional<std::string> refusal;
  try {
    co_await Client->LinkFacebook(GetSession(), token.tokenString, false);
  } catch (const gs::ApiResponseError& e) {
    refusal = e.what();
  }
  if (refusal) {
    Dbg::LogErrorAsync("Facebook Link error: " + *refusal);
    // Both callbacks are optional and are tested first, because calling an empty std::function
    // throws.
    if (onFailure) onFailure();
    co_return;
  }
  Info("LinkWithFacebook ends");
  // OnNewLink comes before the caller's own onSuccess, so the general listeners have been told by
  // the time it runs.
  OnNewLink.Raise(data);
  Info("Facebook player " + token.userId + " linked to gameServerId: " + GetGameServerId());
  if (onSuccess) onSuccess(data);
}

// As in the other unlink methods, OnUnLink is raised only after the server call has returned; if
// that call throws, the event is skipped and the exception reaches the caller.
async::Task<void> AuthModule::UnLinkEmail(std::string email, std::string password) {
  if (!Client) throw std::logic_error("The module is not initialised: it has no client");
  co_await Client->UnlinkEmail(GetSession(), std::move(email), std::move(password));
  OnUnLink.Raise();
}

async::Task<void> AuthModule::UnLinkCustom(std::string customId) {
  if (!Client) throw std::logic_error("The module is not initialised: it has no client");
  co_await Client->UnlinkCustom(GetSession(), std::move(customId));
  OnUnLink.Raise();
}

async::Task<void> AuthModule::UnLinkGooglePlay(std::string code) {
  if (!Client) throw std::logic_error("The module is not initialised: it has no client");
  co_await Client->UnlinkGoogle(GetSession(), std::move(code));
  OnUnLink.Raise();
}

async::Task<void> AuthModule::UnLinkApple(std::string identityToken) {
  if (!Client) throw std::logic_error("The module is not initialised: it has no client");
  co_await Client->UnlinkApple(GetSession(), std::move(identityToken));
  OnUnLink.Raise();
}

async::Task<void> AuthModule::UnLinkGameCenter(GameCenter::SignInInfo info) {
  if (!Client) throw std::logic_error("The module is not initialised: it has no client");
  // Converted before the request, so a timestamp that can't be parsed fails the task without
  // contacting the server.
  gs::GameCenterData identity = ToGameCenterData(info);
  co_await Client->UnlinkGameCenter(GetSession(), std::move(identity));
  OnUnLink.Raise();
}

async::Task<void> AuthModule::UnLinkFacebook(AuthenticationData data) {
  if (!Client) throw std::logic_error("The module is not initialised: it has no client");
  if (!data.AccessToken) throw std::invalid_argument("The sign-in data carries no Facebook access token");
  co_await Client->UnlinkFacebook(GetSession(), data.AccessToken->tokenString);
  OnUnLink.Raise();
}

// The token's public part only: who and until when.
std::string AuthModule::DescribeToken(const FacebookAccessToken& token) {
  return "{user id: " + token.userId + ", expires: " + std::to_string(static_cast<int64_t>(token.expirationTime)) + "}";
}

gs::GameCenterData AuthModule::ToGameCenterData(const GameCenter::SignInInfo& info) {
  gs::GameCenterData data;
  data.bundleId = info.BundleId;
  data.playerId = info.PlayerId;
  data.publicKeyUrl = info.PublicKeyUrl;
  data.salt = info.Salt;
  data.signature = info.Signature;
  try {
    // The text "12" becomes 12 and an empty text becomes 0. Text without a leading number, or one
    // too large for the type, makes stoll throw; both exceptions derive from std::exception and
    // are turned into the single message below.
    data.timestamp = info.Timestamp.empty() ? 0 : std::stoll(info.Timestamp);
  } catch (const std::exception&) {
    throw std::invalid_argument("The Game Center timestamp is not a number");
  }
  return data;
}

}  // namespace backend
