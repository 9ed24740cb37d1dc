#pragma once

#include <functional>
#include <optional>
#include <string>

#include "framework/services/AbstractService.h"
#include "save/database/DatabaseItem.h"
#include "services/accounts/cloud_save/SaveSyncTypes.h"

struct AuthenticationData;
class AuthenticationHandlerService;
class SaveService;
class SaveSyncService;
class SocialAuthService;
class SocialSaveService;

// The game's side of the saved-games sync: the platform sign-in starts the
// sync, each recover decision shows its popup, the recover popup's button
// starts the recover, and a finished recover restarts the game in place.
class SaveSyncHandlerService final : public AbstractService {
 public:
  // The restart in place, with what to run once it is done; the composition
  // root fills it, since only it reaches the scenes.
  using ReloadGame = std::function<void(const std::function<void()>&)>;

  SaveSyncHandlerService(SocialAuthService* socialAuthService, SocialSaveService* socialSaveService);

  void OnInit() override;
  void OnDestroy() override;

  // The settings' sync button: the timer no longer holds the next write
  // back, and everything is saved now.
  void ForceSync();
  // By status: 2 to 5 the recover offer, 0 nothing to recover, 1 the app
  // version is behind; any other throws std::out_of_range.
  void ShowRecoverResultPopup(const RecoverData& data);
  void ShowRecoverPopup(const RecoverData& data);
  void ShowRecoverNotAvailablePopup();
  void ShowAppVersionMissMatchPopup(const std::string& cloudAppVersion);
  void OnSaveToCloudStarted(double eventIndex);

  // The "appVersion" of the "tutorial" record in a database copy, or none.
  static std::optional<std::string> GetAppVersionFallback(const DatabaseItems& items);

  ReloadGame reloadGame;
  // The game's save service, for ForceSync; none: only the timer is reset.
  SaveService* saveService = nullptr;

 private:
  void StartReloadGame();
  void OnSocialSignIn(const AuthenticationData& data);

  AuthenticationHandlerService* authenticationHandlerService = nullptr;
  SaveSyncService* saveSyncService = nullptr;
};
