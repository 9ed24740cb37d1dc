#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/services/AbstractService.h"
#include "framework/utils/DateTime.h"
#include "framework/utils/Event.h"
#include "framework/utils/Json.h"
#include "framework/utils/compression/CompressionUtils.h"
#include "platform/cloud/Storage.h"
#include "save/database/DatabaseItem.h"
#include "save/database/Serializer.h"
#include "services/accounts/cloud_save/FirebaseSaveSyncError.h"

class DatabaseService;
class FirebaseAuthService;
class FirebaseStorageService;
enum class FirebaseStorageError;
class IAnalyticsService;
class ICorePersistenceService;
class IMonoService;
class ITimeService;
class ThreadDispatcherService;

// What a "cloud_save" event is about, and how far it got.
enum class FirebaseSaveSyncEventType { Save, Load, Remove };
enum class FirebaseSaveSyncEventStep {
  StartDownloadSaveData = 0,
  SaveDataDownloaded = 1,
  SaveDataDownloadFailed = 2,
  StartRecover = 3,
  SaveDataLoaded = 4,
  SaveDataRecovered = 5,
  StartUploadSaveData = 6,
  SaveDataUploaded = 7,
  SaveDataUploadFailed = 8,
  StartRemoveSaveData = 9,
  SaveDataRemoved = 10,
  RemoveSaveDataFailed = 11,
};
const char* ToString(FirebaseSaveSyncEventType type);
const char* ToString(FirebaseSaveSyncEventStep step);

// The whole-database cloud save: one object per account at
// save_games/<uid>/save_data, the database serialised and compressed, with
// metadata naming its owner, progress and version. The checks here decide by
// fixed rules whether it may be written, read or removed; a check never
// throws and changes nothing but the core persistence it saves.
class FirebaseSaveSyncService final : public AbstractService {
 public:
  // Values attached to every upload, evaluated when it is made and written
  // in the order they were registered.
  using AppPayload = std::vector<std::pair<std::string, std::function<Json()>>>;

  static constexpr const char* StorageFolder = "save_games";
  static constexpr const char* StorageSaveFileName = "save_data";
  static constexpr int64_t MaxSaveFileSize = 1048576;
  static constexpr const char* FirebaseIdKey = "firebase_id";
  static constexpr const char* EventIndexKey = "event_index";
  static constexpr const char* AppVersionKey = "app_version";
  static constexpr const char* AppPayloadKey = "app_payload";
  static constexpr const char* LastSessionIdKey = "last_session_id";
  static constexpr const char* CorePersistenceKey = "core_persistence";
  static constexpr double SaveDataInterval = 600;
  static constexpr const char* CloudSaveEventId = "cloud_save";
  static constexpr const char* LogColor = "4B0082";
  static constexpr int32_t SessionIdLength = 32;
  static constexpr const char* SessionIdChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

  using Payload = std::map<std::string, Json>;
  using SuccessCallback = std::function<void()>;
  using FailureCallback = std::function<void(FirebaseSaveSyncError, const std::string&)>;
  using DownloadCallback = std::function<void(DateTime start, const ByteArray& bytes)>;
  using Completion = std::function<void()>;

  struct SaveData {
    FirebaseSaveSyncError error = FirebaseSaveSyncError::None;
    std::optional<std::vector<uint8_t>> bytes;
    std::optional<std::string> firebaseId;
    int32_t eventIndex = 0;
  };

  FirebaseSaveSyncService(IMonoService* monoService, ITimeService* timeService,
                          ICorePersistenceService* corePersistence, DatabaseService* databaseService,
                          IAnalyticsService* analyticsService, FirebaseAuthService* authService,
                          FirebaseStorageService* storageService, ThreadDispatcherService* threadDispatcher,
                          Serializer serializer, AppPayload appPayload, bool verbose);

  void OnInit() override;
  void OnDestroy() override;

  ::Serializer GetSerializer() const { return serializer; }
  const AppPayload& GetAppPayloadFunctions() const { return appPayload; }
  // This run's id, drawn at its first use: a run that never reaches the
  // cloud draws nothing from the game's random sequence.
  const std::string& SessionId();
  // The object's path for an account.
  static std::string SavePath(const std::string& uid);

  FirebaseSaveSyncError CanSaveDataToCloud(bool force, bool forceProgressOverride,
                                           const DatabaseItems* dbDictLocal = nullptr);
  FirebaseSaveSyncError CanDownloadDataFromCloud(bool force);
  FirebaseSaveSyncError CanDownloadMetadataFromCloud() const;
  FirebaseSaveSyncError CanRemoveDataFromCloud() const;
  SaveData GetSaveData(bool isReadOnly);
  static int32_t GetEventIndex(const DatabaseItems& dbDict);

  std::string GetAppPayloadJson() const;
  std::map<std::string, Json> GetAppPayload() const;

  // Over any database dictionary, the live one or a downloaded one.
  template <class T>
  static T GetFromCorePersistence(const DatabaseItems& dbDict, const std::string& key, T initial) {
    const std::optional<Json> value = CorePersistenceValue(dbDict, key);
    if (!value) return initial;
    try {
      return value->get<T>();
    } catch (const Json::exception&) {
      return initial;
    }
  }
  static void SetToCorePersistence(DatabaseItems& dbDict, const std::string& key, const Json& value);
  static void SetToPersistence(DatabaseItems& dbDict, const std::string& key, const Json& value);
  static DatabaseItems& SetToPersistenceDict(DatabaseItems& dbDict, const std::string& key, const Json& value);

  // The flows. Every callback runs on a later main-thread turn, never
  // inside the call; any may be empty.
  void UploadSaveData(bool force, cloud::ProgressReporter progress, SuccessCallback onSuccess,
                      FailureCallback onFailure);
  // The bytes given are the decompressed database.
  void DownloadSaveData(bool force, cloud::ProgressReporter progress, DownloadCallback onSuccess,
                        FailureCallback onFailure);
  void RemoveSaveData(SuccessCallback onSuccess, FailureCallback onFailure);
  void LoadMetadata(SuccessCallback onSuccess, FailureCallback onFailure);
  void LoadMetadata() { LoadMetadata(nullptr, nullptr); }
  // Replaces the local database with downloaded bytes in one transaction,
  // then asks the game to restart on it. Bytes that do not read, or a
  // database bound to another account, change nothing and reach onFailure.
  void StartRecover(DateTime downloadStart, const ByteArray& bytes, FailureCallback onFailure = nullptr);

  // The hooks the service connects itself at init.
  void LoadNewAccountMetadata();
  void OnFirebaseStorageInitialized();
  void PeriodicSave();
  void OnPause(bool paused);

  // The storage's failure as the cloud save's; the "cloud_save" failure
  // step is sent and the type's busy flag cleared.
  FirebaseSaveSyncError HandleOnFailure(FirebaseSaveSyncEventType type, DateTime start, FirebaseStorageError error,
                                        const std::string& message);
  static FirebaseSaveSyncError MapStorageError(FirebaseStorageError error);

  Event<const Payload&> OnStartRecover;
  Event<const Payload&> OnDecideBetweenLocalOrCloudData;
  Event<const Payload&> OnPlayingAtDifferentDevice;
  // The handler restarts the game and then calls the completion.
  Event<const Completion&> OnStartReloadGame;
  Event<> OnBeforeUploadSaveData;

  // The state the flows keep.
  const std::optional<DateTime>& LastSaveTimeUtc() const { return lastSaveTimeUtc; }
  const std::optional<DateTime>& LastPeriodicSaveTryTimeUtc() const { return lastPeriodicSaveTryTimeUtc; }
  bool IsMetadataLoaded() const { return isMetadataLoaded; }
  const std::optional<cloud::StorageMetadata>& Metadata() const { return metadata; }
  bool IsSavingDataToCloud() const { return isSavingDataToCloud; }
  bool IsDownloadingDataFromCloud() const { return isDownloadingDataFromCloud; }
  bool IsRemovingDataFromCloud() const { return isRemovingDataFromCloud; }
  bool IsDecidingBetweenLocalOrCloudData() const { return isDecidingBetweenLocalOrCloudData; }
  bool IsUpdatingLastSessionId() const { return isUpdatingLastSessionId; }

  // A finished metadata read: the record, or none when there is no object or
  // the read failed. The record's update time becomes LastSaveTimeUtc.
  void SetMetadataLoaded(std::optional<cloud::StorageMetadata> record);
  void SetIsSavingDataToCloud(bool value) { isSavingDataToCloud = value; }
  void SetIsDownloadingDataFromCloud(bool value) { isDownloadingDataFromCloud = value; }
  void SetIsRemovingDataFromCloud(bool value) { isRemovingDataFromCloud = value; }
  void SetIsDecidingBetweenLocalOrCloudData(bool value) { isDecidingBetweenLocalOrCloudData = value; }
  void SetIsUpdatingLastSessionId(bool value) { isUpdatingLastSessionId = value; }

 private:
  static std::optional<Json> CorePersistenceValue(const DatabaseItems& dbDict, const std::string& key);
  void Info(const std::string& line) const;
  void Verbose(const std::string& line) const;
  bool IsReachable() const;
  // The cloud's event index; false, with the line, when missing or not a number.
  bool CloudEventIndex(int32_t& out) const;
  void LoadMetadataQuietly();
  void SendRecovered(DateTime reloadStart, DateTime downloadStart);
  void Later(std::function<void()> action);
  void Fail(const FailureCallback& onFailure, FirebaseSaveSyncError error, const std::string& message);
  DateTime Now() const;
  void SendCloudSaveEvent(FirebaseSaveSyncEventType type, FirebaseSaveSyncEventStep step, const Json& entries);
  static Json Duration(DateTime start, DateTime end);
  static std::string TimeText(DateTime moment);

  IMonoService* monoService;
  ITimeService* timeService;
  ICorePersistenceService* corePersistence;
  DatabaseService* databaseService;
  IAnalyticsService* analyticsService;
  FirebaseAuthService* authService;
  FirebaseStorageService* storageService;
  ThreadDispatcherService* threadDispatcher;
  ::Serializer serializer;
  AppPayload appPayload;
  bool verbose;
  std::string sessionId;

  std::optional<DateTime> lastSaveTimeUtc;
  std::optional<DateTime> lastPeriodicSaveTryTimeUtc;
  bool isMetadataLoaded = false;
  std::optional<cloud::StorageMetadata> metadata;
  bool isSavingDataToCloud = false;
  bool isDownloadingDataFromCloud = false;
  bool isRemovingDataFromCloud = false;
  bool isDecidingBetweenLocalOrCloudData = false;
  bool isUpdatingLastSessionId = false;
  // Queued work and storage completions check it, so none runs after destroy.
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};
