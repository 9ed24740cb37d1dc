#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "backend/core/AbstractBackendModule.h"
#include "backend/core/ModuleEvents.h"
#include "framework/utils/Event.h"
#include "services/accounts/signin/AuthenticationData.h"

class IUserService;
class ICorePersistenceService;

namespace backend {

// Owns the player's game-server session: logins, links and unlinks over the
// client, logout, and a watchdog that refreshes an expired session or logs in
// again with the device once the refresh token is spent. Handlers and events
// run on the thread that finishes the call, never through the dispatcher.
// No credential reaches a log line: not the device secret, a token, a
// password, an auth code, a signature or a salt.
class AuthModule final : public AbstractBackendModule {
 public:
  static constexpr const char* ModuleId = "auth";
  // Seconds between two watchdog checks.
  static constexpr float SessionExpireCheckDuration = 2.0f;
  // The core-persistence key of the device login's secret.
  static constexpr const char* DeviceSecretKey = "game_server_device_secret";
  static constexpr int32_t DeviceSecretLength = 32;

  using SessionHandler = AsyncEvent<gs::SessionPtr>::Handler;
  using LinkHandler = std::function<void(const AuthenticationData&)>;

  // The user service stays with the module for hosts that read it; the
  // device login authenticates with the secret kept in core persistence.
  AuthModule(IMonoService* monoService, IUserService* userService, ICorePersistenceService* corePersistence);
  ~AuthModule() override;

  // Adds a handler of every new session; when one is held it is called at
  // once with it (its task runs on its own). The id removes it.
  int64_t AddNewSessionHandler(SessionHandler handler);
  void RemoveNewSessionHandler(int64_t id);

  // Raised after a refresh or a renewal; the raiser does not wait.
  AsyncEvent<gs::SessionPtr> OnSessionRefreshed;
  // Raised after a link; empty for the links of the login-or-link calls.
  Event<std::optional<AuthenticationData>> OnNewLink;
  // A Google Play or Game Center login that found no account.
  Event<AuthenticationData> OnSocialAccountNotFound;
  // Raised after a logout; awaited.
  AsyncEvent<> OnLogout;
  Event<> OnUnLink;

  std::string GetModuleId() override { return ModuleId; }
  using AbstractBackendModule::GetSession;
  // The held session's user id; empty when none is held.
  std::string GetGameServerId() const;
  IUserService* GetUserService() const { return userService; }
  bool IsRefreshingSession() const { return isRefreshingSession.load(); }
  // True from a logout until the next explicit login: nothing renews meanwhile.
  bool IsLoggedOut() const { return loggedOut.load(); }

  async::Task<void> RenewSession();
  async::Task<void> RefreshSession();
  async::Task<void> Logout();

  async::Task<void> LoginWithDeviceId(std::string deviceId);
  async::Task<void> LoginWithEmail(std::string email, std::string password);
  async::Task<void> LoginWithCustom(std::string customId);
  async::Task<void> LoginWithApple(std::string identityToken);
  async::Task<void> LoginWithFacebook(FacebookAccessToken accessToken);
  async::Task<void> LoginWithGooglePlay(AuthenticationData data, bool create = false);
  async::Task<void> LoginWithGameCenter(AuthenticationData data, bool create = false);

  async::Task<void> LinkWithGooglePlay(AuthenticationData data);
  // Fails its task when the link fails, as the Google Play link does.
  async::Task<void> LinkWithGameCenter(AuthenticationData data);
  // A refusal of the server ends in the failure handler and completes; any
  // other failure fails the task.
  async::Task<void> LinkWithFacebook(AuthenticationData data, LinkHandler onSuccess = {},
                                     std::function<void()> onFailure = {});

  async::Task<void> UnLinkEmail(std::string email, std::string password);
  async::Task<void> UnLinkCustom(std::string customId);
  async::Task<void> UnLinkGooglePlay(std::string code);
  async::Task<void> UnLinkApple(std::string identityToken);
  async::Task<void> UnLinkGameCenter(GameCenter::SignInInfo info);
  async::Task<void> UnLinkFacebook(AuthenticationData data);

  async::Task<void> OnInitialized() override;
  async::Task<void> OnDestroyed() override;
  // The watchdog; main thread, once per frame.
  void OnUpdate();

 private:
  // Stores the session, raises the new-session handlers and waits for the
  // last one. An explicit login ends a logout's pause.
  async::Task<void> AdoptSession(gs::SessionPtr session);
  async::Task<void> LogNewSession(gs::SessionPtr session);
  // The secret of the device login, made and stored on first use.
  std::string DeviceSecret();
  static std::string DescribeToken(const FacebookAccessToken& token);
  static gs::GameCenterData ToGameCenterData(const GameCenter::SignInInfo& info);
  static async::Task<std::string> GoogleAuthCode(const AuthenticationData& data);
  // A login that reports a missing account (404) instead of failing.
  using Authenticator = async::Task<gs::SessionPtr> (AuthModule::*)(const AuthenticationData&, bool);
  async::Task<gs::SessionPtr> AuthenticateGooglePlay(const AuthenticationData& data, bool create);
  async::Task<gs::SessionPtr> AuthenticateGameCenter(const AuthenticationData& data, bool create);
  async::Task<void> LoginReportingMissing(AuthenticationData data, bool create, Authenticator authenticate,
                                          std::string errorLine);

  IUserService* userService;
  ICorePersistenceService* corePersistence;
  AsyncEvent<gs::SessionPtr> OnNewSessionLocal;
  int64_t logNewSessionId = 0;
  float timer = SessionExpireCheckDuration;
  std::atomic<bool> isRefreshingSession{false};
  std::atomic<bool> loggedOut{false};
  std::mutex secretMutex;
  std::string deviceSecret;
};

}  // namespace backend
