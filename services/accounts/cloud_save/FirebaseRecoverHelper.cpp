/*
 * Settles which progress survives when local and cloud data compete. StartRecover asks the cloud
 * save whether a download is possible and opens the choice popup, or an error with the reason's
 * number. Picking the cloud downloads the bytes and passes them to the service's own recover step;
 * any other pick removes the cloud copy and then uploads the local progress. The service is kept
 * by pointer or reference through the popup and the callbacks, so it must outlive them.
 */
#include "services/accounts/cloud_save/FirebaseRecoverHelper.h"

#include <charconv>

#include "framework/utils/Dbg.h"
#include "platform/engine/Math.h"
#include "services/accounts/cloud_save/FirebaseCloudSaveHelper.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/UIHelper.h"

namespace FirebaseRecoverHelper {

namespace {

void ShowError(const std::string& text) {
  UIViews::Popup::Generic.Show([text](GenericPopupProperties& popup) {
    popup.title = UIHelper::Translate("UI/cloud_save/error");
    popup.text = text;
    popup.buttonText = UIHelper::Translate("UI/cloud_save/ok");
  });
}

// Puts the number first, so StorageError with message "timeout" reads "36 - timeout".
std::string Numbered(FirebaseSaveSyncError error, const std::string& message) {
  return std::to_string(static_cast<int32_t>(error)) + " - " + message;
}

}  // namespace

void StartRecover(FirebaseSaveSyncService& service, const FirebaseSaveSyncService::Payload& payload) {
  // Asked without force, so the answer still tells whether the cloud is ahead. A cloud save from a
  // newer app version, for example, gives 29 and ends in the error text followed by " - 29".
  const FirebaseSaveSyncError result = service.CanDownloadDataFromCloud(false);
  // 30: the local data is not behind the cloud; the player still chooses.
  if (result == FirebaseSaveSyncError::None || result == FirebaseSaveSyncError::NotAuthorizedToDownloadProgressOverride)
    return ConfirmToRecoverCloudData(service, payload);
  const std::string cannot = UIHelper::Translate("UI/general/floating_text/cannot_recover");
  ShowError(cannot + " - " + std::to_string(static_cast<int32_t>(result)));
  FlyingObjectHelper::ShowFlyingTextOnClick(cannot, engine::Vec3{0, 1, 0});
}

int32_t CloudPlayerLevel(const FirebaseSaveSyncService::Payload& payload) {
  const auto found = payload.find("player_level");
  // The level may be stored as text or as a number: a non-string value is dumped to its JSON text,
  // so 12 and "12" both parse to 12.
  const std::string text = found == payload.end()      ? "-1"
                           : found->second.is_string() ? found->second.get<std::string>()
                                                       : found->second.dump();
  int32_t level = -1;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), level);
  // The whole text has to be consumed. "12.5" stops at the dot and an empty text fails to parse,
  // so both give -1, as does a number too large for 32 bits.
  if (ec != std::errc() || end != text.data() + text.size()) return -1;
  return level;
}

void ConfirmToRecoverCloudData(FirebaseSaveSyncService& service, const FirebaseSaveSyncService::Payload& payload) {
  const int32_t level = CloudPlayerLevel(payload);
  // With no known save time the popup gets a default DateTime.
  const DateTime saved = service.LastSaveTimeUtc().value_or(DateTime{});
  UIViews::Popup::SelectSave.Show([service = &service, level, saved](SelectSavePopupProperties& popup) {
    popup.cloudPlayerLevel = level;
    popup.cloudSaveDate = saved;
    popup.onSelected = [service](SaveSource source) { OnSelected(*service, source); };
    popup.priority = UIPopupPriority::Top;
  });
}

void OnSelected(FirebaseSaveSyncService& service, SaveSource source) {
  if (source == SaveSource::Cloud) {
    // Force lifts just the rule that the cloud must be ahead, because the player has chosen. The
    // owner, version and connection checks still apply and can end in the failure handler.
    service.DownloadSaveData(
        true, ProgressHandler,
        [&service](DateTime start, const ByteArray& bytes) { StartRecoverHandleOnSuccess(service, start, bytes); },
        StartRecoverHandleOnFailure);
    return;
  }
  // Anything but Cloud lands here. The cloud copy must go first: while its event index is higher
  // than the local one, an upload would be refused as a progress override.
  service.RemoveSaveData([&service] { RemoveSaveDataHandleOnSuccess(service); }, RemoveSaveDataHandleOnFailure);
}

// The download's start time travels along so the recover events can measure the whole duration
// from it. A failed recover uses the same handler as a failed download.
void StartRecoverHandleOnSuccess(FirebaseSaveSyncService& service, DateTime downloadStart, const ByteArray& bytes) {
  service.StartRecover(downloadStart, bytes, StartRecoverHandleOnFailure);
}

void StartRecoverHandleOnFailure(FirebaseSaveSyncError error, const std::string& message) {
  Dbg::LogError("Failed to download save data: " + FirebaseSaveSyncErrorExtensions::GetName(error) + " - " + message);
  ShowError(Numbered(error, message));
}

void RemoveSaveDataHandleOnSuccess(FirebaseSaveSyncService& service) {
  Dbg::Log("Save data removed successfully.");
  UIViews::Popup::Generic.Show([](GenericPopupProperties& popup) {
    popup.title = "Success";
    popup.text = UIHelper::Translate("UI/cloud_save/cloud_data_removed");
    popup.buttonText = UIHelper::Translate("UI/cloud_save/ok");
  });
  // The local progress becomes the cloud copy.
  FirebaseCloudSaveHelper::CloudSave(service, true);
}

void RemoveSaveDataHandleOnFailure(FirebaseSaveSyncError error, const std::string& message) {
  Dbg::LogError("Failed to remove save data: " + FirebaseSaveSyncErrorExtensions::GetName(error) + " - " + message);
  ShowError(Numbered(error, message));
}

void ProgressHandler(int64_t transferred, int64_t total) {
  Dbg::Log("Download progress: " + FirebaseCloudSaveHelper::GetDataTransferProgress(transferred, total));
}

}  // namespace FirebaseRecoverHelper
