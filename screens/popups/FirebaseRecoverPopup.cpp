/*
 * Runs a cloud recovery in stages: a permission check, a download, and a last confirmation before
 * the data is applied. StartRecover locks the button, and each way out of the download must unlock
 * it through RestoreButton. The downloaded bytes travel inside callbacks and are not stored in the
 * popup. Callbacks that touch the popup first check a weak copy of alive_, while the final
 * recovery step does without the popup altogether.
 */
#include "screens/popups/FirebaseRecoverPopup.h"

#include "framework/utils/Dbg.h"
#include "screens/popups/CloudSavePopup.h"
#include "screens/popups/ConfirmationPopup.h"
#include "services/accounts/cloud_save/FirebaseCloudSaveHelper.h"
#include "services/accounts/cloud_save/FirebaseSaveSyncService.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/UIHelper.h"

const engine::FieldTable<FirebaseRecoverPopup>& FirebaseRecoverPopup::Fields() {
  using T = FirebaseRecoverPopup;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIPopup<UIPopupProperties>::Fields())
          .Field("startRecoverBtn", &T::startRecoverBtn)
          .Field("startRecoverBtnTextContainer", &T::startRecoverBtnTextContainer)
          .Field("startRecoverBtnProgressContainer", &T::startRecoverBtnProgressContainer)
          .Property("ProgressText", &T::ProgressText)
          .Method("StartRecover", &T::StartRecover);
  return table;
}

namespace {

using FirebaseSaveSyncErrorExtensions::GetName;

}  // namespace

// Busy swaps the button's label for the progress display and blocks presses, which prevents a
// second download from being started there.
void FirebaseRecoverPopup::SetBusy(bool busy) {
  if (ui::Button* button = startRecoverBtn.get()) button->SetInteractable(!busy);
  if (engine::GameObject* label = startRecoverBtnTextContainer.get()) label->SetActive(!busy);
  if (engine::GameObject* progress = startRecoverBtnProgressContainer.get()) progress->SetActive(busy);
}

void FirebaseRecoverPopup::StartRecover() {
  FirebaseSaveSyncService* service = CloudSavePopup::SyncService();
  // Leaves before SetBusy, so the button stays usable when there is no service.
  if (service == nullptr) return;
  SetBusy(true);
  // Asked with false first, to learn whether the download is allowed without an override.
  const FirebaseSaveSyncError allowed = service->CanDownloadDataFromCloud(false);
  // This is the one refusal the player may overrule. Agreeing calls Download(true), and the other
  // callback frees the button again.
  if (allowed == FirebaseSaveSyncError::NotAuthorizedToDownloadProgressOverride) {
    // The cloud copy holds less progress than this device.
    const std::weak_ptr<int> alive = alive_;
    ConfirmationPopup::ShowConfirmationPopup(
        "Recover Old Data",
        "You are about to recover an old save data. Your local save data will be overwritten. Are you sure you "
        "want to continue?",
        "Yes", "No", nullptr,
        [this, alive] {
          if (!alive.expired()) Download(true);
        },
        nullptr,
        [this, alive] {
          if (!alive.expired()) RestoreButton();
        });
    return;
  }
  // Other refusals end here with a floating text; nothing has been downloaded yet.
  if (allowed != FirebaseSaveSyncError::None) {
    RestoreButton();
    FlyingObjectHelper::ShowFlyingTextOnClick(UIHelper::Translate("UI/general/floating_text/cannot_recover"), {});
    return;
  }
  Download(false);
}

void FirebaseRecoverPopup::Download(bool force) {
  FirebaseSaveSyncService* service = CloudSavePopup::SyncService();
  // The button is already locked at this point, so a missing service must unlock it before
  // returning.
  if (service == nullptr) return RestoreButton();
  const std::weak_ptr<int> alive = alive_;
  // Progress, success and failure are separate callbacks, and each makes its own check, since the
  // popup can go away between any two of them.
  service->DownloadSaveData(
      force,
      [this, alive](int64_t transferred, int64_t total) {
        if (!alive.expired()) HandleOnProgress(transferred, total);
      },
      [this, alive](DateTime start, const ByteArray& bytes) {
        if (!alive.expired()) HandleOnSuccess(start, bytes);
      },
      [this, alive](FirebaseSaveSyncError error, const std::string& message) {
        if (!alive.expired()) HandleOnFailure(error, message);
      });
}

void FirebaseRecoverPopup::HandleOnProgress(int64_t transferred, int64_t total) {
  // The text is stored before the change is announced, because the binding reads it back through
  // ProgressText.
  progressText_ = FirebaseCloudSaveHelper::GetDataTransferProgress(transferred, total);
  OnPropertyChanged("ProgressText");
  Dbg::Log("Download progress: " + progressText_);
}

void FirebaseRecoverPopup::HandleOnSuccess(DateTime start, const ByteArray& bytes) {
  // Cleared so that the next download does not open with the old progress text.
  progressText_.clear();
  RestoreButton();
  OnPropertyChanged("ProgressText");
  // Declining drops the download: the copy lives only in this answer.
  ConfirmationPopup::ShowConfirmationPopup(
      "Recover Successful", "Are you sure you want to reload the game to apply the recovered data?", "Yes", "No",
      nullptr,
      [start, bytes] {
        // This callback owns copies of the start time and the bytes and does not use the popup, so
        // it works after the popup has closed. The service is fetched anew, as time may have
        // passed before the answer.
        if (FirebaseSaveSyncService* service = CloudSavePopup::SyncService())
          service->StartRecover(start, bytes, [](FirebaseSaveSyncError error, const std::string& message) {
            CloudSavePopup::ShowError(GetName(error) + " - " + message);
          });
      },
      nullptr, nullptr);
}

void FirebaseRecoverPopup::HandleOnFailure(FirebaseSaveSyncError error, const std::string& message) {
  // The popup returns to its idle state before the error is shown, so the player can try again.
  progressText_.clear();
  RestoreButton();
  OnPropertyChanged("ProgressText");
  Dbg::LogError("Failed to download save data: " + GetName(error) + " - " + message);
  CloudSavePopup::ShowError(GetName(error) + " - " + message);
}
