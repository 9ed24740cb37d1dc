/*
 * Turns the status of a recover decision into one visible panel and its text, and hands the button
 * press back to the popup's opener. Status and recover data arrive through `properties`; before
 * the popup appears, the panels are switched, the texts rebuilt and the bindings told to read them
 * again. The button recovers nothing itself, it passes the same data to the opener's callback. The
 * console tests at the end work apart from that path: one runs the reload hook of the sync
 * handler, the other opens this popup with sample data.
 */
#include "screens/popups/RecoverResultPopup.h"

#include <stdexcept>

#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "screens/popups/RecoverPopup.h"
#include "services/accounts/cloud_save/SaveSyncHandlerService.h"
#include "ui/registry/UIViews.h"

template class UIFrame<RecoverResultPopupProperties>;
template class UIPopup<RecoverResultPopupProperties>;

const engine::FieldTable<RecoverResultPopup>& RecoverResultPopup::Fields() {
  using T = RecoverResultPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<RecoverResultPopupProperties>::Fields())
                                                 .Field("progressRecoverPopup", &T::progressRecoverPopup)
                                                 .Field("accountSwitchPopup", &T::accountSwitchPopup)
                                                 .Field("userRecoverPopup", &T::userRecoverPopup)
                                                 .Field("ProgressRecoverInfoText", &T::ProgressRecoverInfoText)
                                                 .Field("AccountSwitchInfoText", &T::AccountSwitchInfoText)
                                                 .Field("UserRecoverInfoText", &T::UserRecoverInfoText)
                                                 .Method("RecoverButton", &T::RecoverButton);
  return table;
}

namespace {

void SetActive(const engine::Ref<engine::GameObject>& panel, bool active) {
  if (panel) panel->SetActive(active);
}

}  // namespace

void RecoverResultPopup::OnBeforeAppear() {
  // Without properties the status becomes NotAvailable, which matches none of the conditions
  // below, so no panel is shown.
  const RecoverStatus status = properties ? properties->Data.Status : RecoverStatus::NotAvailable;
  SetActive(progressRecoverPopup, status == RecoverStatus::ProgressRecover);
  // Both kinds of account switch share this panel; only the sentence added to its text tells them
  // apart.
  SetActive(accountSwitchPopup,
            status == RecoverStatus::AccountSwitchWithData || status == RecoverStatus::AccountSwitchWithoutData);
  SetActive(userRecoverPopup, status == RecoverStatus::UserRecover);
  const std::string name = RecoverPopup::SocialServiceName();
  ProgressRecoverInfoText =
      "Saved game data from your " + name + " account has been successfully downloaded to your device.";
  AccountSwitchInfoText = "It looks like you've logged into a different " + name +
                          " account. Its save data (if any) will be loaded shortly.";
  // That recover has no copy to load: it wipes this device's progress.
  if (status == RecoverStatus::AccountSwitchWithoutData)
    AccountSwitchInfoText += " Progress on this device will be replaced.";
  UserRecoverInfoText = ProgressRecoverInfoText;
  // Announced only after all three strings are final, since the account switch text may still grow
  // above.
  OnPropertyChanged("ProgressRecoverInfoText");
  OnPropertyChanged("AccountSwitchInfoText");
  OnPropertyChanged("UserRecoverInfoText");
}

void RecoverResultPopup::RecoverButton() {
  // An unset callback makes the press do nothing. The popup is not closed here.
  if (properties && properties->OnRecoverBtn) properties->OnRecoverBtn(properties->Data);
}

void SaveSyncConsoleTests::ManualReLoad() {
  if (!GameServices::IsInitialized()) return;
  SaveSyncHandlerService* handler = nullptr;
  // A lookup that throws std::out_of_range ends the command quietly; any other exception passes
  // through to the caller.
  try {
    handler = GameServices::GetService<SaveSyncHandlerService>();
  } catch (const std::out_of_range&) {
    return;
  }
  // The hook may be unset. It takes a callback, which is empty here because this test has nothing
  // to do afterwards.
  if (handler->reloadGame) handler->reloadGame([] {});
}

void SaveSyncConsoleTests::ShowRecoverResultPopup() {
  const float startTime = static_cast<float>(engine::GetTime().time);
  RecoverData data(RecoverStatus::ProgressRecover, startTime, DatabaseItems{}, "id1", "id2");
  // The sample is captured by value, so the setup function does not depend on this function's
  // locals.
  UIViews::Popup::RecoverResult.Show([data](RecoverResultPopupProperties& popup) {
    popup.Data = data;
    popup.OnRecoverBtn = [](const RecoverData&) { Dbg::Log("Recover Button Clicked"); };
  });
}
