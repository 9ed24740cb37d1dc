/*
 * Starts cloud saves and tells the player how they went. CloudSave asks the service whether saving
 * is possible, then uploads with callbacks that log progress and pass the result to the success or
 * failure handler. The silent flag travels into the failure callback and holds back popups there
 * too. A separate popup covers play on another device.
 */
#include "services/accounts/cloud_save/FirebaseCloudSaveHelper.h"

#include <array>

#include "framework/services/GameServices.h"
#include "framework/utils/CompositeFormat.h"
#include "framework/utils/Dbg.h"
#include "platform/engine/Concat.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/UIHelper.h"

namespace FirebaseCloudSaveHelper {

void CloudSave(FirebaseSaveSyncService& service, bool silent) {
  const FirebaseSaveSyncError error = service.CanSaveDataToCloud(true, false);
  if (error == FirebaseSaveSyncError::None) {
    service.UploadSaveData(
        true,
        [](int64_t transferred, int64_t total) {
          Dbg::Log("Upload progress: " + GetDataTransferProgress(transferred, total));
        },
        [] { CloudSaveHandleOnSuccess(); },
        [silent](FirebaseSaveSyncError failure, const std::string& message) {
          CloudSaveHandleOnFailure(failure, message, silent);
        });
    return;
  }
  // A silent save that is refused by the check ends here without a popup or a log entry; a failed
  // upload is logged even when silent.
  if (silent) return;
  UIViews::Popup::Generic.Show([error](GenericPopupProperties& popup) {
    popup.title = UIHelper::Translate("UI/cloud_save/error");
    const std::array<FormatArgument, 1> name{FirebaseSaveSyncErrorExtensions::GetName(error)};
    std::string text;
    std::string why;
    const std::string format = UIHelper::Translate("UI/cloud_save/cannot_save");
    // If the translated text cannot be formatted with the error's name, it is shown as it stands,
    // so the popup still has a message.
    popup.text = CompositeFormat::TryFormat(format, name, text, why) ? text : format;
    popup.buttonText = "Ok";
  });
}

// Does nothing when there is no sync service.
void CloudSave(bool silent) {
  if (FirebaseSaveSyncService* service = GameServices::FirebaseSaveSyncService()) CloudSave(*service, silent);
}

void CloudSaveHandleOnSuccess() { Dbg::Log("Cloud save successfully finished."); }

void CloudSaveHandleOnFailure(FirebaseSaveSyncError error, const std::string& message, bool silent) {
  Dbg::LogError("Cloud save failed: " + FirebaseSaveSyncErrorExtensions::GetName(error) + " - " + message);
  if (silent) return;
  UIViews::Popup::Generic.Show([error, message](GenericPopupProperties& popup) {
    popup.title = UIHelper::Translate("UI/cloud_save/error");
    // The player sees the error's number and the message: value 3 with "timeout" reads "3 -
    // timeout".
    popup.text = std::to_string(static_cast<int32_t>(error)) + " - " + message;
    popup.buttonText = "Ok";
  });
}

std::string GetDataTransferProgress(int64_t transferred, int64_t total) {
  const int64_t totalKiB = total / 1024;
  // Works in whole KiB, so the result is rounded down: 1536 of 4096 bytes is 1 of 4 KiB, or 25%. A
  // total under 1024 bytes becomes 0 KiB and reports 0%, which avoids dividing by zero.
  const int64_t percent = totalKiB == 0 ? 0 : transferred / 1024 * 100 / totalKiB;
  return engine::Concat("[", std::to_string(percent), "%]");
}

void OpenPlayingOnDifferentDevicePopup(const FirebaseSaveSyncService::Payload&) {
  UIViews::Popup::Generic.Show([](GenericPopupProperties& popup) {
    popup.title.clear();
    popup.text = UIHelper::Translate("UI/cloud_save/different_device");
    // With an empty button list and both ways of closing turned off, the popup gives the player
    // nothing to dismiss it with.
    popup.buttons = std::vector<GenericPopupProperties::ButtonData>{};
    popup.closeOnBackgroundClicked = false;
    popup.canClosePopup = false;
  });
}

}  // namespace FirebaseCloudSaveHelper
