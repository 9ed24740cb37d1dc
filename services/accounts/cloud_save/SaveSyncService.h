#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "framework/services/AbstractService.h"
#include "framework/utils/DateTime.h"
#include "framework/utils/Event.h"
#include "framework/utils/Json.h"
#include "save/database/DatabaseItem.h"
#include "services/accounts/cloud_save/SaveSyncTypes.h"

struct AuthenticationData;
class DatabaseService;
class IAnalyticsService;
class IMonoService;
class IUserService;

// The older save path, apart from its platform: the whole local database
// kept as one saved game of the player's platform account. It holds the
// save timer, the events the game listens to, the recover that replaces the
// local database and asks for a reload, and the "cloud_save" and
// "online_sync" analytics. The platform's half decides what may be written
// and what may be recovered.
class SaveSyncService : public AbstractService {
 public:
  using Action = std::function<void()>;
  using BoolCallback = std::function<void(bool)>;

  SaveSyncService(IMonoService* monoService, IUserService* userService, DatabaseService* databaseService,
                  IAnalyticsService* analyticsService, bool isSaveToCloudEnabled);
  ~SaveSyncService() override;

  // Subscribes SaveDataToCloud to the database's flushing writes and listens
  // to frames and pauses.
  void OnInit() override;
  void OnDestroy() override;

  // Adds the frame's time to Timer.
  virtual void OnUpdate();
  virtual void OnPause(bool paused);
  virtual void OnSocialSignIn(const AuthenticationData& data);
  virtual std::string GetSaveSyncServiceName() = 0;
  // Opens the saved game; the answer comes through OnMetadataLoaded.
  virtual void DownloadCloudMetadata() = 0;
  virtual void SaveDataToCloud(const DatabaseItems& dbDict) = 0;
  // Reads the saved game and runs the recover check; the answer comes
  // through OnRecoverResult.
  virtual void DownloadCloudData() = 0;
  virtual void SetIsPassedToNewSystem(bool value, Action onSuccess, Action onFailure) = 0;
  virtual void IsPassedToNewSystem(BoolCallback callback) = 0;
  // Replaces the local rows with the data's copy in one transaction. Throws
  // (and keeps the old rows) when that fails or the data holds no copy.
  virtual void LoadCloudData(const RecoverData& data);
  virtual bool CanSaveDataToCloud(const DatabaseItems* dbDict) = 0;
  // The local and the signed-in platform ids, in that order.
  virtual std::pair<std::string, std::string> GetSocialIds() = 0;
  // Both none: the current ids.
  virtual bool IsAccountSwitch(const std::optional<std::string>& localId,
                               const std::optional<std::string>& signedInId) = 0;
  bool IsAccountSwitch() { return IsAccountSwitch(std::nullopt, std::nullopt); }
  virtual bool CanRecover() = 0;
  virtual void SaveStarted(int32_t eventIndex, int64_t size, float startTime);
  virtual void SaveCompleted(int64_t size, float startTime);
  virtual void SaveFailed(int64_t size, float startTime, const std::string& details);
  virtual void LoadStarted(float startTime);

  // The recover popup's button: replaces the local database with the data's
  // copy, sends "online_sync" and "cloud_save", then raises OnStartReload.
  // When the replacement fails the old rows stay, "cloud_save" Load/Fail
  // carries why, and nothing reloads.
  void StartRecover(const RecoverData& data);
  // The next write request is not held back by the timer.
  void ResetTimer() { Timer = SaveSyncConstants::AutoSaveDuration; }

  void SendCloudSaveEvent(CloudSaveEventType type, CloudSaveEventStep step, float duration, int64_t size,
                          const std::optional<std::string>& oldUserId, const std::optional<std::string>& newUserId,
                          const std::optional<std::string>& details);

  // Seconds since the last write started; 120 at first.
  float Timer = SaveSyncConstants::AutoSaveDuration;
  // When the last write request started (local time).
  DateTime CurrentSyncDate;
  // When a write last completed, or the saved game's last change once it
  // was opened (local time); none after init.
  std::optional<DateTime> LastSyncDate;

  Event<> OnMetadataDownloaded;
  Event<> OnMetadataLoaded;
  Event<> OnDataDownloadStarted;
  Event<> OnDataDownloadCompleted;
  Event<> OnDataLoaded;
  Event<double> OnSaveToCloudStarted;
  Event<> OnSaveToCloudCompleted;
  Event<> OnSaveToCloudFailed;
  Event<const RecoverData&> OnRecoverResult;
  Event<> OnRecoverStarted;
  Event<> OnStartReload;

  void InvokeOnMetadataDownloaded();
  void InvokeOnMetadataLoaded();
  void InvokeOnDataDownloadStarted();
  void InvokeOnDataDownloadCompleted();
  void InvokeOnDataLoaded();
  void InvokeOnSaveToCloudStarted(double eventIndex);
  void InvokeOnSaveToCloudCompleted();
  void InvokeOnSaveToCloudFailed();
  void InvokeOnRecoverResult(const RecoverData& data);
  void InvokeOnRecoverStarted();
  void InvokeOnStartReload();

 protected:
  void Info(const std::string& line) const;
  // Engine seconds since start.
  static float EngineTime();
  static DateTime LocalNow();
  void SendOnlineSyncEvent(const RecoverData& data);

  IMonoService* monoService;
  IUserService* userService;
  DatabaseService* databaseService;
  IAnalyticsService* analyticsService;
  bool isSaveToCloudEnabled;

 private:
  void OnDatabaseWritten(const DatabaseItems& dbDict) { SaveDataToCloud(dbDict); }
};
