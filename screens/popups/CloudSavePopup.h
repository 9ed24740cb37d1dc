#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/utils/DateTime.h"
#include "platform/engine/GameObject.h"
#include "ui/frames/UIPopup.h"

class FirebaseSaveSyncService;

// The cloud save's status: whether and why an upload or a download is
// allowed, the last save, the seconds until the next periodic one, the sizes
// and event indices of both copies; saves now or opens the cloud recover.
class CloudSavePopup final : public UIPopup<UIPopupProperties> {
  ENGINE_REFLECT(CloudSavePopup)

 public:
  static constexpr double kRefreshSeconds = 1;
  static constexpr double kIconStepSeconds = 0.025;
  static constexpr float kIconStepDegrees = -3.6f;

  // Spins while the popup is open.
  engine::Ref<engine::GameObject> loadingIcon;

  bool CanSaveDataToCloudForced() const { return canSaveDataToCloudForced_; }
  std::string CanSaveDataToCloudReason() const { return canSaveDataToCloudReason_; }
  bool IsCanSaveDataToCloudReasonMetadataProgressOverride() const { return isProgressOverride_; }
  std::string LastSaveTimeLocal() const { return lastSaveTimeLocal_; }
  std::string SecondsUntilNextSave() const { return secondsUntilNextSave_; }
  std::string LocalSaveFileSize() const { return localSaveFileSize_; }
  std::string LocalEventIndex() const { return localEventIndex_; }
  std::string CloudSaveFileSize() const { return cloudSaveFileSize_; }
  std::string CloudEventIndex() const { return cloudEventIndex_; }
  bool IsManualSaveActive() const { return false; }
  bool IsSavingDataToCloud() const { return isSavingDataToCloud_; }
  bool CanDownloadDataFromCloudForced() const { return canDownloadDataFromCloudForced_; }
  std::string CanDownloadDataFromCloudReason() const { return canDownloadDataFromCloudReason_; }

  void OnCloudSave();
  void OnRecover();
  void UpdateView();
  void UpdateView(FirebaseSaveSyncService& service);

  // The running game's cloud save; none while the game's services are not up.
  static FirebaseSaveSyncService* SyncService();
  // The account screens' error: "Error", the text, "Ok".
  static void ShowError(const std::string& text);
  // "yyyy-MM-dd HH:mm:ss" in the device's local time, or "N/A".
  static std::string LocalTimeText(const std::optional<DateTime>& utc);
  // "Saving..." while an upload runs, "N/A" while a forced one is refused,
  // else the whole seconds until the next periodic try.
  static std::string SecondsUntilNextSaveText(FirebaseSaveSyncService& service, DateTime now);

 protected:
  void Start() override;
  void Update() override;
  void OnBeforeAppear() override;

 private:
  void SpinIcon(double now);

  bool canSaveDataToCloudForced_ = false;
  std::string canSaveDataToCloudReason_;
  bool isProgressOverride_ = false;
  std::string lastSaveTimeLocal_ = "N/A";
  std::string secondsUntilNextSave_ = "N/A";
  std::string localSaveFileSize_ = "N/A";
  std::string localEventIndex_ = "N/A";
  std::string cloudSaveFileSize_;
  std::string cloudEventIndex_ = "N/A";
  bool isSavingDataToCloud_ = false;
  bool canDownloadDataFromCloudForced_ = false;
  std::string canDownloadDataFromCloudReason_;
  double nextUpdate_ = 0;
  double timer_ = 0;
  // Upload completions that come after the popup is gone do nothing.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
