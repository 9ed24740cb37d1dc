/*
 * Connects three events of the saved-games sync, and the platform sign-in, to popups, a restart
 * and further sync calls. A sign-in is passed on to the sync service; its later recover decision
 * comes back as an event and is turned into one popup by status. Pressing the recover button calls
 * StartRecover on the same sync service, whose reload event then ends in reloadGame. Subscriptions
 * last from OnInit to OnDestroy, and the two collaborators are looked up once, in the constructor.
 */
#include "services/accounts/cloud_save/SaveSyncHandlerService.h"

#include <stdexcept>

#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "platform/engine/Engine.h"
#include "save/SaveService.h"
#include "services/accounts/cloud_save/SaveSyncService.h"
#include "services/accounts/cloud_save/SaveSyncUtils.h"
#include "services/accounts/signin/AuthenticationHandlerService.h"
#include "services/accounts/social/SocialAuthService.h"
#include "services/accounts/social/SocialSaveService.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/popups/RecoverResultPopupProperties.h"
#include "ui/registry/UIViews.h"

SaveSyncHandlerService::SaveSyncHandlerService(SocialAuthService* socialAuth, SocialSaveService* socialSave)
    : authenticationHandlerService(socialAuth != nullptr ? socialAuth->GetAuthenticationHandlerService() : nullptr),
      saveSyncService(socialSave != nullptr ? socialSave->GetSaveSyncService() : nullptr) {}

// A missing sync service still leaves this service INITIALIZED, just with nothing connected.
void SaveSyncHandlerService::OnInit() {
  if (saveSyncService != nullptr) {
    saveSyncService->OnRecoverResult +=
        Event<const RecoverData&>::Handler(this, &SaveSyncHandlerService::ShowRecoverResultPopup);
    saveSyncService->OnSaveToCloudStarted +=
        Event<double>::Handler(this, &SaveSyncHandlerService::OnSaveToCloudStarted);
    saveSyncService->OnStartReload += Event<>::Handler(this, &SaveSyncHandlerService::StartReloadGame);
  }
  // OnSocialSignIn uses saveSyncService without a null check, so this condition is what keeps it
  // from running with none. Keep both halves if the subscription moves.
  if (authenticationHandlerService != nullptr && saveSyncService != nullptr) {
    Dbg::Log("authenticationHandlerService.OnSocialSignIn += saveSyncService.OnSocialSignIn",
             SaveSyncConstants::LogColor);
    authenticationHandlerService->OnSocialSignIn +=
        Event<const AuthenticationData&>::Handler(this, &SaveSyncHandlerService::OnSocialSignIn);
  }
  Status = ServiceStatus::INITIALIZED;
}

// Each handler is rebuilt from the same object and method as in OnInit, so a subscription added
// there needs its counterpart here, or the event keeps a handler bound to a destroyed service.
void SaveSyncHandlerService::OnDestroy() {
  if (saveSyncService != nullptr) {
    saveSyncService->OnRecoverResult -=
        Event<const RecoverData&>::Handler(this, &SaveSyncHandlerService::ShowRecoverResultPopup);
    saveSyncService->OnSaveToCloudStarted -=
        Event<double>::Handler(this, &SaveSyncHandlerService::OnSaveToCloudStarted);
    saveSyncService->OnStartReload -= Event<>::Handler(this, &SaveSyncHandlerService::StartReloadGame);
  }
  if (authenticationHandlerService != nullptr)
    authenticationHandlerService->OnSocialSignIn -=
        Event<const AuthenticationData&>::Handler(this, &SaveSyncHandlerService::OnSocialSignIn);
  Status = ServiceStatus::DESTROYED;
}

void SaveSyncHandlerService::OnSocialSignIn(const AuthenticationData& data) { saveSyncService->OnSocialSignIn(data); }

void SaveSyncHandlerService::StartReloadGame() {
  // The newer cloud save reports its own recover; this path sends nothing more.
  if (reloadGame) reloadGame([] {});
}

// The timer is filled first, so a write request that the save sets off already finds it full. In
// the other order that request could still be held back.
void SaveSyncHandlerService::ForceSync() {
  if (saveSyncService != nullptr) saveSyncService->ResetTimer();
  if (saveService != nullptr) saveService->SaveAll();
}

void SaveSyncHandlerService::OnSaveToCloudStarted(double /*eventIndex*/) {}

void SaveSyncHandlerService::ShowRecoverResultPopup(const RecoverData& data) {
  switch (data.Status) {
    case RecoverStatus::AccountSwitchWithData:
    case RecoverStatus::AccountSwitchWithoutData:
    case RecoverStatus::UserRecover:
    case RecoverStatus::ProgressRecover: return ShowRecoverPopup(data);
    case RecoverStatus::NotAvailable: return ShowRecoverNotAvailablePopup();
    // A copy without a version becomes an empty string, and the popup then reads "Data Version:
    // .".
    case RecoverStatus::AppVersionMissMatch: return ShowAppVersionMissMatchPopup(data.AppVersion.value_or(""));
  }
  // Reached only by a value that no case handles, since every case returns. A status of 6 gives
  // "RecoverStatus 6 is not a recover decision".
  throw std::out_of_range("RecoverStatus " + std::to_string(static_cast<int32_t>(data.Status)) +
                          " is not a recover decision");
}

void SaveSyncHandlerService::ShowRecoverPopup(const RecoverData& data) {
  SaveSyncService* sync = saveSyncService;
  // The data is captured by value, so the popup's setup does not depend on the caller's reference.
  // The button passes on the record the popup hands it, which need not be this one.
  UIViews::Popup::RecoverResult.Show([data, sync](RecoverResultPopupProperties& popup) {
    popup.Data = data;
    popup.OnRecoverBtn = [sync](const RecoverData& chosen) {
      if (sync != nullptr) sync->StartRecover(chosen);
    };
  });
}

void SaveSyncHandlerService::ShowRecoverNotAvailablePopup() {
  UIViews::Popup::Generic.Show([](GenericPopupProperties& popup) {
    popup.text = "There is nothing to recover.";
    popup.title = "Recover";
    popup.buttonText = "Ok";
  });
}

void SaveSyncHandlerService::ShowAppVersionMissMatchPopup(const std::string& cloudAppVersion) {
  const std::string running = engine::Engine::Current().application().version;
  UIViews::Popup::Generic.Show([running, cloudAppVersion](GenericPopupProperties& popup) {
    popup.text =
        "Please update your game to recover. \n App Version: " + running + ".\n Data Version: " + cloudAppVersion + ".";
    popup.title = "Recover";
    popup.buttonText = "Ok";
  });
}

std::optional<std::string> SaveSyncHandlerService::GetAppVersionFallback(const DatabaseItems& items) {
  const Json record = SaveSyncUtils::GetFromPersistence<Json>(items, "tutorial", Json());
  // A missing record arrives as the null Json default and stops here, as does one that is not an
  // object. After that only a string counts: {"appVersion": "1.4"} gives "1.4", while
  // {"appVersion": 14} gives none instead of a failed conversion.
  if (!record.is_object()) return std::nullopt;
  auto version = record.find("appVersion");
  if (version == record.end() || !version->is_string()) return std::nullopt;
  return version->get<std::string>();
}
