/*
 * Lets the player fetch a saved game from the cloud and shows a loading state meanwhile. The popup
 * subscribes to the sync service's completion event, StartRecover begins the download, and either
 * that event or a timeout checked in Update ends the loading. The services are looked up anew each
 * time, since they can be replaced while the popup exists.
 */
#include "screens/popups/RecoverPopup.h"

#include <stdexcept>

#include "framework/services/AppServices.h"
#include "framework/utils/Dbg.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/ui/Selectable.h"
#include "services/accounts/cloud_save/SaveSyncService.h"
#include "services/accounts/signin/AuthenticationHandlerService.h"
#include "services/accounts/social/SocialAuthService.h"
#include "services/accounts/social/SocialSaveService.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/utils/UIHelper.h"

const engine::FieldTable<RecoverPopup>& RecoverPopup::Fields() {
  using T = RecoverPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<UIPopupProperties>::Fields())
                                                 .Field("startRecoverBtn", &T::startRecoverBtn)
                                                 .Field("startRecoverTextContainer", &T::startRecoverTextContainer)
                                                 .Field("loadingIcon", &T::loadingIcon)
                                                 .Field("SaveFoundInfoText", &T::SaveFoundInfoText)
                                                 .Method("StartRecover", &T::StartRecover);
  return table;
}

namespace {

double Now() { return engine::GetTime().time; }

// Turns a missing locator or an out_of_range from the getter into null, so callers need just one
// check; other exceptions still pass through.
template <class T>
T* TryService(T* (*getter)()) {
  if (AppServices::GetLocator() == nullptr) return nullptr;
  try {
    return getter();
  } catch (const std::out_of_range&) {
    return nullptr;
  }
}

void CannotRecover() {
  FlyingObjectHelper::ShowFlyingTextOnClick(UIHelper::Translate("UI/general/floating_text/cannot_recover"),
                                            engine::Vec3{0, 1, 0});
}

}  // namespace

std::string RecoverPopup::SocialServiceName() {
  SocialAuthService* social = TryService(&AppServices::SocialAuth);
  AuthenticationHandlerService* handler = social ? social->GetAuthenticationHandlerService() : nullptr;
  return handler ? handler->GetSocialServiceName() : std::string();
}

SaveSyncService* RecoverPopup::Sync() {
  SocialSaveService* save = TryService(&AppServices::SocialSave);
  return save ? save->GetSaveSyncService() : nullptr;
}

void RecoverPopup::OnBeforeAppear() {
  SaveFoundInfoText = "A pre-existing " + SocialServiceName() + " save file  has been detected for your account.";
  OnPropertyChanged("SaveFoundInfoText");
  Subscribe(Sync());
}

// The same service returns early, so the handler isn't added twice; a different one replaces the
// old subscription.
void RecoverPopup::Subscribe(SaveSyncService* sync) {
  if (sync == subscribed) return;
  Unsubscribe();
  if (sync == nullptr) return;
  sync->OnDataDownloadCompleted += Event<>::Handler(this, &RecoverPopup::OnDataDownloadCompleted);
  subscribed = sync;
}

void RecoverPopup::Unsubscribe() {
  // A reload replaces the services: only one still registered is told.
  if (subscribed != nullptr && Sync() == subscribed)
    subscribed->OnDataDownloadCompleted -= Event<>::Handler(this, &RecoverPopup::OnDataDownloadCompleted);
  // Cleared even when the old service is gone, so the next Subscribe starts fresh.
  subscribed = nullptr;
}

void RecoverPopup::OnDestroy() { Unsubscribe(); }

void RecoverPopup::StartRecover() {
  SaveSyncService* sync = Sync();
  if (sync == nullptr || !sync->CanRecover()) return CannotRecover();
  // Repeated here because the service may have changed since the popup appeared; the completion
  // would otherwise go unheard.
  Subscribe(sync);
  // Set before the download starts, so a completion raised during the call itself still has the
  // last word.
  SetLoading(true);
  sync->DownloadCloudData();
}

void RecoverPopup::OnDataDownloadCompleted() { SetLoading(false); }

// Button, text and icon switch together with loadingSince, which is empty whenever nothing is
// loading.
void RecoverPopup::SetLoading(bool loading) {
  if (startRecoverBtn) startRecoverBtn->SetInteractable(!loading);
  if (startRecoverTextContainer) startRecoverTextContainer->SetActive(!loading);
  if (loadingIcon) loadingIcon->SetActive(loading);
  loadingSince = loading ? std::optional<double>(Now()) : std::nullopt;
}

void RecoverPopup::Start() { timer = Now(); }

void RecoverPopup::Update() {
  const double now = Now();
  // The icon turns in steps, not smoothly. Setting the timer to now means a long frame gives one
  // step, not a burst to catch up.
  if (loadingIcon && loadingIcon->activeSelf() && now - timer >= SpinStepSeconds) {
    loadingIcon->SetLocalRotation(loadingIcon->localRotation() + SpinDegrees);
    timer = now;
  }
  // A failed read raises nothing: without an answer the button comes back.
  if (loadingSince && now - *loadingSince >= GiveBackSeconds) {
    Dbg::Log("The saved game did not arrive; the recover can be tried again.");
    SetLoading(false);
    CannotRecover();
  }
}
