#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/services/AbstractService.h"
#include "framework/utils/DateTime.h"
#include "framework/utils/Json.h"
#include "platform/cloud/Storage.h"
#include "save/database/DatabaseItem.h"
#include "save/database/Serializer.h"
#include "services/accounts/cloud_save/FirebaseSaveSyncError.h"

class DatabaseService;
class FirebaseAuthService;
class FirebaseStorageService;
class IAnalyticsService;
class ICorePersistenceService;
class IMonoService;
class ITimeService;
class ThreadDispatcherService;

// The whole-database cloud save: one object per account at
// save_games/<uid>/save_data, the database serialised and compressed, with
// metadata naming its owner, progress and version. The checks here decide by
// fixed rules whether it may be written, read or removed; a check never
// throws and changes nothing but the core persistence it saves.
class FirebaseSaveSyncService final : public AbstractService {
 public:
  // Values attached to every upload, evaluated when it is made.
  using AppPayload = std::map<std::string, std::function<Json()>>;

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
};
