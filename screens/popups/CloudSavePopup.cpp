/*
 * Shows the state of the cloud save and lets the player force an upload or open the recovery
 * popup. UpdateView asks the sync service for every figure, stores the results in fields and then
 * announces the property names; the getters only return what was stored. Update repeats this about
 * once a second and turns the loading icon in finer steps between refreshes. A forced upload runs
 * beside this cycle and refreshes the view through its callbacks. While the game services are not
 * up there is no sync service, and the view keeps its last values.
 */
#include "screens/popups/CloudSavePopup.h"

#include <algorithm>
#include <sstream>

#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/ReadableUtils.h"
#include "game/world/level/LevelRecord.h"
#include "platform/engine/Engine.h"
#include "save/database/DatabaseDate.h"
#include "services/accounts/cloud_save/FirebaseCloudSaveHelper.h"
#include "services/accounts/cloud_save/FirebaseSaveSyncService.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/TimeHelper.h"

const engine::FieldTable<CloudSavePopup>& CloudSavePopup::Fields() {
  using T = CloudSavePopup;
  // The property names are repeated as strings in UpdateView's announcement list. A property added
  // here but not there would be refreshed without its bindings hearing of it.
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIPopup<UIPopupProperties>::Fields())
          .Field("loadingIcon", &T::loadingIcon)
          .Property<bool>("CanSaveDataToCloudForced", &T::CanSaveDataToCloudForced)
          .Property("CanSaveDataToCloudReason", &T::CanSaveDataToCloudReason)
          .Property<bool>("IsCanSaveDataToCloudReasonMetadataProgressOverride",
                          &T::IsCanSaveDataToCloudReasonMetadataProgressOverride)
          .Property("LastSaveTimeLocal", &T::LastSaveTimeLocal)
          .Property("SecondsUntilNextSave", &T::SecondsUntilNextSave)
          .Property("LocalSaveFileSize", &T::LocalSaveFileSize)
          .Property("LocalEventIndex", &T::LocalEventIndex)
          .Property("CloudSaveFileSize", &T::CloudSaveFileSize)
          .Property("CloudEventIndex", &T::CloudEventIndex)
          .Property<bool>("IsManualSaveActive", &T::IsManualSaveActive)
          .Property<bool>("IsSavingDataToCloud", &T::IsSavingDataToCloud)
          .Property<bool>("CanDownloadDataFromCloudForced", &T::CanDownloadDataFromCloudForced)
          .Property("CanDownloadDataFromCloudReason", &T::CanDownloadDataFromCloudReason)
          .Method("OnCloudSave", &T::OnCloudSave)
          .Method("OnRecover", &T::OnRecover);
  return table;
}

namespace {

using Sync = FirebaseSaveSyncService;
using FirebaseSaveSyncErrorExtensions::GetDescription;
using FirebaseSaveSyncErrorExtensions::GetName;

// The refresh and the icon share this clock, so their stored times can be compared with the same
// "now".
double Clock() { return engine::Engine::Current().time().unscaledTime; }

}  // namespace

FirebaseSaveSyncService* CloudSavePopup::SyncService() {
  // Tested first, so that no service is looked up before the services exist.
  if (!GameServices::IsInitialized()) return nullptr;
  return LevelRecord::TryService(&GameServices::FirebaseSaveSyncService);
}

void CloudSavePopup::ShowError(const std::string& text) {
  // The lambda holds the text by reference, which relies on Show running it before it returns.
  UIViews::Popup::Generic.Show([&text](GenericPopupProperties& popup) {
    popup.title = "Error";
    popup.text = text;
    popup.buttonText = "Ok";
  });
}

std::string CloudSavePopup::LocalTimeText(const std::optional<DateTime>& utc) {
  if (!utc) return "N/A";
  return TimeHelper::FormatDateTime(DatabaseDate::LocalFromUniversal(*utc).time);
}

std::string CloudSavePopup::SecondsUntilNextSaveText(FirebaseSaveSyncService& service, DateTime now) {
  // A running upload refuses a forced one too: it shows as what it is.
  if (service.IsSavingDataToCloud()) return "Saving...";
  if (service.CanSaveDataToCloud(true, false) != FirebaseSaveSyncError::None) return "N/A";
  // The last save's time is the cloud's: a device clock behind it counts as
  // no time passed, not as a wait longer than the interval.
  const auto since = [now](const std::optional<DateTime>& then) { return std::max(now.SecondsSince(*then), 0.0); };
  // Without a periodic try on record the full interval counts as passed. If there is no save time
  // either, q takes the same value and 0 seconds are left.
  const double p =
      service.LastPeriodicSaveTryTimeUtc() ? since(service.LastPeriodicSaveTryTimeUtc()) : Sync::SaveDataInterval;
  const double q = service.LastSaveTimeUtc() ? since(service.LastSaveTimeUtc()) : p;
  // The more recent of the two events restarts the wait. With an interval of 300 s, for instance,
  // a try 200 s ago and a save 50 s ago give min(200, 50) = 50, so 250 s are left. An overdue save
  // would give a negative number and is held at 0.
  const double left = std::max(Sync::SaveDataInterval - std::min(p, q), 0.0);
  std::ostringstream text;
  // Together with std::fixed this rounds to whole seconds rather than cutting off: 12.6 is shown
  // as "13".
  text.precision(0);
  text << std::fixed << left;
  Dbg::Log("Seconds until next save: " + text.str() + " (since the last periodic try " + std::to_string(p) +
           " s, since the last save " + std::to_string(q) + " s)");
  return text.str();
}

// Starting from the present time makes the icon wait one full step before its first turn.
void CloudSavePopup::Start() { timer_ = Clock(); }

void CloudSavePopup::OnBeforeAppear() {
  // Refreshes at once, so the popup does not open with stale or default values and keep them until
  // the first interval is over.
  UpdateView();
  nextUpdate_ = Clock() + kRefreshSeconds;
}

void CloudSavePopup::Update() {
  const double now = Clock();
  SpinIcon(now);
  if (now < nextUpdate_) return;
  // Counted from the present frame, not from the missed due time. A refresh due at 10.0 that runs
  // at 13.5 is next due at 14.5, so a long frame causes one refresh and no burst to catch up.
  nextUpdate_ = now + kRefreshSeconds;
  UpdateView();
}

void CloudSavePopup::SpinIcon(double now) {
  // At most one step is made per call. A full turn takes 100 steps of 3.6 degrees, so 2.5 s at
  // best; at 30 frames per second every frame makes one step and the turn takes about 3.3 s.
  if (now - timer_ < kIconStepSeconds) return;
  timer_ = now;
  if (engine::GameObject* icon = loadingIcon.get()) icon->SetLocalRotation(icon->localRotation() + kIconStepDegrees);
}

void CloudSavePopup::UpdateView() {
  if (Sync* service = SyncService()) UpdateView(*service);
}

void CloudSavePopup::UpdateView(FirebaseSaveSyncService& sync) {
  Sync* service = &sync;
  // One answer feeds the flag, the reason and the override marker, so the three cannot disagree.
  const FirebaseSaveSyncError save = service->CanSaveDataToCloud(true, false);
  canSaveDataToCloudForced_ = save == FirebaseSaveSyncError::None;
  canSaveDataToCloudReason_ = GetDescription(save);
  isProgressOverride_ = save == FirebaseSaveSyncError::NotAuthorizedToUploadMetadataProgressOverride;
  isSavingDataToCloud_ = service->IsSavingDataToCloud();
  lastSaveTimeLocal_ = LocalTimeText(service->LastSaveTimeUtc());
  secondsUntilNextSave_ = SecondsUntilNextSaveText(*service, LevelRecord::UtcNow());

  const Sync::SaveData local = service->GetSaveData(true);
  // A result without bytes is treated as a failure even when no error is set, because the size is
  // read through that pointer below.
  if (local.error != FirebaseSaveSyncError::None || !local.bytes) {
    Dbg::LogError("Error getting save data: " + GetName(local.error));
    localSaveFileSize_ = "N/A";
    localEventIndex_ = "N/A";
  } else {
    localSaveFileSize_ = ReadableUtils::GetReadableBytes(static_cast<int64_t>(local.bytes->size()));
    localEventIndex_ = std::to_string(local.eventIndex);
  }

  const std::optional<cloud::StorageMetadata>& metadata = service->Metadata();
  // Missing metadata and a negative size both show as zero bytes, while a missing event index
  // shows as "N/A".
  cloudSaveFileSize_ = ReadableUtils::GetReadableBytes(metadata ? std::max<int64_t>(metadata->size, 0) : 0);
  cloudEventIndex_ = "N/A";
  if (metadata)
    if (const auto found = metadata->custom.find(Sync::EventIndexKey); found != metadata->custom.end())
      cloudEventIndex_ = found->second;

  const FirebaseSaveSyncError download = service->CanDownloadDataFromCloud(true);
  canDownloadDataFromCloudForced_ = download == FirebaseSaveSyncError::None;
  canDownloadDataFromCloudReason_ = GetDescription(download);

  // Announced only after every field is written, so a binding that reads several properties sees
  // values of one refresh.
  for (const char* name :
       {"CanSaveDataToCloudForced", "CanSaveDataToCloudReason", "IsCanSaveDataToCloudReasonMetadataProgressOverride",
        "LastSaveTimeLocal", "SecondsUntilNextSave", "LocalSaveFileSize", "LocalEventIndex", "CloudSaveFileSize",
        "CloudEventIndex", "IsManualSaveActive", "IsSavingDataToCloud", "CanDownloadDataFromCloudForced",
        "CanDownloadDataFromCloudReason"})
    OnPropertyChanged(name);
}

void CloudSavePopup::OnCloudSave() {
  Sync* service = SyncService();
  if (service == nullptr) return;
  // Asked anew, since the stored flag can be up to a refresh interval old when the button is
  // pressed.
  const FirebaseSaveSyncError refused = service->CanSaveDataToCloud(true, false);
  if (refused != FirebaseSaveSyncError::None) {
    ShowError("Cannot save data to cloud. [" + GetName(refused) + "]");
    return;
  }
  // Set before the upload starts, so the view shows it at once and a callback that refreshes the
  // view has the last word.
  isSavingDataToCloud_ = true;
  OnPropertyChanged("IsSavingDataToCloud");
  // The callbacks carry a raw this. The popup owns the only shared pointer, so an expired weak one
  // means that this must no longer be touched.
  const std::weak_ptr<int> alive = alive_;
  service->UploadSaveData(
      true,
      [](int64_t transferred, int64_t total) {
        Dbg::Log("Cloud save progress: " + FirebaseCloudSaveHelper::GetDataTransferProgress(transferred, total));
      },
      [this, alive] {
        if (!alive.expired()) UpdateView();
      },
      [this, alive](FirebaseSaveSyncError error, const std::string& message) {
        // Only the refresh needs the popup. The log entry and the error message use no member, so
        // a failed upload is reported even after the popup is gone.
        if (!alive.expired()) UpdateView();
        Dbg::LogError("Cloud save failed: " + GetName(error) + " - " + message);
        ShowError(GetName(error) + " - " + message);
      });
}

void CloudSavePopup::OnRecover() { UIViews::Popup::FirebaseRecover.Show(); }
