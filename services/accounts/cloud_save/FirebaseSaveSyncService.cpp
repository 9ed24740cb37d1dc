#include "services/accounts/cloud_save/FirebaseSaveSyncService.h"

#include <charconv>
#include <stdexcept>
#include <utility>

#include "framework/utils/Dbg.h"
#include "framework/utils/RandomUtils.h"
#include "framework/utils/ReadableUtils.h"
#include "framework/utils/Version.h"
#include "platform/engine/Engine.h"
#include "save/database/DatabaseDate.h"
#include "save/database/DatabaseService.h"
#include "save/database/DatabaseUtils.h"
#include "save/persistence/ICorePersistenceService.h"
#include "services/accounts/firebase/FirebaseAuthService.h"
#include "services/accounts/firebase/FirebaseStorageService.h"
#include "services/engagement/time/ITimeService.h"

using SyncError = FirebaseSaveSyncError;

FirebaseSaveSyncService::FirebaseSaveSyncService(IMonoService* mono, ITimeService* time,
                                                 ICorePersistenceService* persistence, DatabaseService* database,
                                                 IAnalyticsService* analytics, FirebaseAuthService* auth,
                                                 FirebaseStorageService* storage, ThreadDispatcherService* dispatcher,
                                                 Serializer serializerType, AppPayload payload, bool isVerbose)
    : monoService(mono),
      timeService(time),
      corePersistence(persistence),
      databaseService(database),
      analyticsService(analytics),
      authService(auth),
      storageService(storage),
      threadDispatcher(dispatcher),
      serializer(serializerType),
      appPayload(std::move(payload)),
      verbose(isVerbose) {}

const std::string& FirebaseSaveSyncService::SessionId() {
  if (sessionId.empty()) sessionId = RandomUtils::String(SessionIdLength, SessionIdChars);
  return sessionId;
}

void FirebaseSaveSyncService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void FirebaseSaveSyncService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

std::string FirebaseSaveSyncService::SavePath(const std::string& uid) {
  return std::string(StorageFolder) + "/" + uid + "/" + StorageSaveFileName;
}

void FirebaseSaveSyncService::Info(const std::string& line) const { Dbg::Log(line, LogColor); }

void FirebaseSaveSyncService::Verbose(const std::string& line) const {
  if (verbose) Info(line);
}

bool FirebaseSaveSyncService::IsReachable() const {
  return engine::Engine::Current().application().internetReachability != engine::NetworkReachability::NotReachable;
}

void FirebaseSaveSyncService::SetMetadataLoaded(std::optional<cloud::StorageMetadata> record) {
  isMetadataLoaded = true;
  metadata = std::move(record);
  if (metadata) {
    if (const std::optional<DateTime> updated = DateTime::ParseIso(metadata->updated)) lastSaveTimeUtc = *updated;
  }
}

// ---- the database helpers --------------------------------------------------

std::optional<Json> FirebaseSaveSyncService::CorePersistenceValue(const DatabaseItems& dbDict, const std::string& key) {
  const auto row = dbDict.find(CorePersistenceKey);
  if (row == dbDict.end()) return std::nullopt;
  const Json map = Json::parse(row->second.data.empty() ? "{}" : row->second.data, nullptr, false);
  if (!map.is_object()) return std::nullopt;
  const auto entry = map.find(key);
  if (entry == map.end() || !entry->is_string()) return std::nullopt;
  Json value = Json::parse(entry->get<std::string>(), nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

void FirebaseSaveSyncService::SetToCorePersistence(DatabaseItems& dbDict, const std::string& key, const Json& value) {
  const auto row = dbDict.find(CorePersistenceKey);
  Json map = row == dbDict.end() ? Json::object()
                                 : Json::parse(row->second.data.empty() ? "{}" : row->second.data, nullptr, false);
  if (!map.is_object()) map = Json::object();
  map[key] = value.dump();
  SetToPersistence(dbDict, CorePersistenceKey, map);
}

void FirebaseSaveSyncService::SetToPersistence(DatabaseItems& dbDict, const std::string& key, const Json& value) {
  SetToPersistenceDict(dbDict, key, value);
  SetToPersistenceDict(dbDict, AppVersionKey, engine::Engine::Current().application().version);
}

DatabaseItems& FirebaseSaveSyncService::SetToPersistenceDict(DatabaseItems& dbDict, const std::string& key,
                                                             const Json& value) {
  const auto existing = dbDict.find(key);
  const int32_t version = existing == dbDict.end() ? 1 : existing->second.version + 1;
  dbDict[key] = DatabaseItem{key, value.dump(), DatabaseDate::LocalNow(), version};
  return dbDict;
}

int32_t FirebaseSaveSyncService::GetEventIndex(const DatabaseItems& dbDict) {
  return GetFromCorePersistence<int32_t>(dbDict, EventIndexKey, 0);
}

// ---- the app payload -------------------------------------------------------

std::string FirebaseSaveSyncService::GetAppPayloadJson() const {
  Json payload = Json::object();
  for (const auto& [name, value] : appPayload) payload[name] = value ? value() : Json();
  return payload.dump();
}

std::map<std::string, Json> FirebaseSaveSyncService::GetAppPayload() const {
  std::map<std::string, Json> out;
  std::string text;
  if (metadata) {
    if (const auto found = metadata->custom.find(AppPayloadKey); found != metadata->custom.end()) text = found->second;
  }
  if (text.empty()) {
    Verbose("App payload is empty");
    return out;
  }
  const Json payload = Json::parse(text, nullptr, false);
  if (!payload.is_object()) {
    Dbg::LogWarning("The cloud's app payload is not a JSON object; it is read as empty");
    return out;
  }
  for (const auto& [name, value] : payload.items()) out[name] = value;
  return out;
}

// ---- the checks -------------------------------------------------------------

bool FirebaseSaveSyncService::CloudEventIndex(int32_t& out) const {
  const auto found = metadata->custom.find(EventIndexKey);
  if (found == metadata->custom.end()) {
    Info("Event index is not found in cloud metadata");
    return false;
  }
  const std::string& text = found->second;
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
    Info("Failed to parse event index from cloud metadata: " + text);
    return false;
  }
  out = value;
  return true;
}

FirebaseSaveSyncError FirebaseSaveSyncService::CanSaveDataToCloud(bool force, bool forceProgressOverride,
                                                                  const DatabaseItems* dbDictLocal) {
  Verbose("CanSaveDataToCloud");
  if (!IsReachable()) return SyncError::DoesNotHaveNetworkConnection;
  if (!authService->IsInitialized()) return SyncError::NotAuthorizedToUploadFirebaseAuthNotInitialized;
  if (!authService->IsLoggedIn()) return SyncError::NotAuthorizedToUploadFirebaseAuthNotLoggedIn;
  if (!authService->IsAnyProviderLinked()) return SyncError::NotAuthorizedToUploadFirebaseAuthNotLinked;
  if (authService->IsOnlyEmailLinkedAndNotVerified())
    return SyncError::NotAuthorizedToUploadFirebaseAuthEmailNotVerified;
  if (!storageService->IsInitialized()) return SyncError::NotAuthorizedToUploadFirebaseStorageNotInitialized;
  if (!isMetadataLoaded) return SyncError::NotAuthorizedToUploadMetadataNotLoaded;
  if (isSavingDataToCloud) return SyncError::NotAuthorizedToUploadAlreadyUploading;
  if (isDecidingBetweenLocalOrCloudData) return SyncError::NotAuthorizedToUploadDecidingBetweenLocalOrCloudData;
  if (isUpdatingLastSessionId) return SyncError::NotAuthorizedToUploadUpdatingLastSessionId;
  if (!force && lastSaveTimeUtc) {
    const double seconds = timeService->UtcNow().SecondsSince(*lastSaveTimeUtc);
    if (seconds < SaveDataInterval) {
      Info("Save data to cloud is not allowed. " + std::to_string(static_cast<int64_t>(seconds)) +
           " seconds passed since last save");
      return SyncError::NotAuthorizedToUploadIntervalTooShort;
    }
  }
  corePersistence->Save(false);
  const DatabaseItems& dbDict = dbDictLocal != nullptr ? *dbDictLocal : databaseService->GetAll();
  const std::string local = GetFromCorePersistence<std::string>(dbDict, FirebaseIdKey, "");
  const std::string signedIn = authService->GetUserId();
  if (!metadata) {
    if (local.empty() || local == signedIn) return SyncError::None;
    return SyncError::NotAuthorizedToUploadMetadataNotFoundOwnerMissMatch;
  }
  const auto cloudId = metadata->custom.find(FirebaseIdKey);
  if (cloudId == metadata->custom.end()) {
    Info("Firebase ID is not found in cloud metadata");
    return SyncError::NotAuthorizedToUploadMetadataCorrupted;
  }
  if (!local.empty() && local != cloudId->second) {
    Info("Firebase ID mismatch. Local: " + local + ", Cloud: " + cloudId->second);
    return SyncError::NotAuthorizedToUploadMetadataOwnerMissMatch;
  }
  // Every path is the signed-in user's: data bound to anyone else never goes up.
  if (!local.empty() && local != signedIn) {
    Info("Firebase ID mismatch. Local: " + local + ", Signed in: " + signedIn);
    return SyncError::NotAuthorizedToUploadMetadataOwnerMissMatch;
  }
  const int32_t localIndex = GetEventIndex(dbDict);
  int32_t cloudIndex = 0;
  if (!CloudEventIndex(cloudIndex)) return SyncError::NotAuthorizedToUploadMetadataCorrupted;
  Info("Event index local: " + std::to_string(localIndex) + ", cloud: " + std::to_string(cloudIndex));
  if (cloudIndex > localIndex) return SyncError::NotAuthorizedToUploadMetadataProgressOverride;
  if (cloudIndex == localIndex && !forceProgressOverride)
    return SyncError::NotAuthorizedToUploadMetadataProgressOverride;
  return SyncError::None;
}

FirebaseSaveSyncError FirebaseSaveSyncService::CanDownloadDataFromCloud(bool force) {
  Verbose("CanDownloadDataFromCloud");
  if (!IsReachable()) return SyncError::DoesNotHaveNetworkConnection;
  if (!authService->IsInitialized()) return SyncError::NotAuthorizedToDownloadFirebaseAuthNotInitialized;
  if (!authService->IsLoggedIn()) return SyncError::NotAuthorizedToDownloadFirebaseAuthNotLoggedIn;
  if (!storageService->IsInitialized()) return SyncError::NotAuthorizedToDownloadFirebaseStorageNotInitialized;
  if (!isMetadataLoaded) return SyncError::NotAuthorizedToDownloadMetadataNotLoaded;
  if (!metadata) return SyncError::NotAuthorizedToDownloadMetadataNotFound;
  if (isDownloadingDataFromCloud) return SyncError::NotAuthorizedToDownloadAlreadyDownloading;
  corePersistence->Save(false);
  const DatabaseItems& dbDict = databaseService->GetAll();
  const std::string local = GetFromCorePersistence<std::string>(dbDict, FirebaseIdKey, authService->GetUserId());
  if (local.empty()) return SyncError::NotAuthorizedToDownloadFirebaseIdEmpty;
  const auto cloudId = metadata->custom.find(FirebaseIdKey);
  if (cloudId == metadata->custom.end()) {
    Info("Firebase ID is not found in cloud metadata");
    return SyncError::NotAuthorizedToDownloadMetadataCorrupted;
  }
  if (local != cloudId->second) {
    Info("Firebase ID mismatch. Local: " + local + ", Cloud: " + cloudId->second);
    return SyncError::NotAuthorizedToDownloadOwnerMissMatch;
  }
  const auto cloudVersion = metadata->custom.find(AppVersionKey);
  if (cloudVersion == metadata->custom.end()) {
    Info("App version is not found in cloud metadata");
    return SyncError::NotAuthorizedToDownloadMetadataCorrupted;
  }
  const std::string& running = engine::Engine::Current().application().version;
  try {
    if (Version::Parse(cloudVersion->second) > Version::Parse(running)) {
      Info("App version mismatch. Local: " + running + ", Cloud: " + cloudVersion->second);
      return SyncError::NotAuthorizedToDownloadAppVersionMissMatch;
    }
  } catch (const std::invalid_argument&) {
    Info("App version in cloud metadata is not a version: " + cloudVersion->second);
    return SyncError::NotAuthorizedToDownloadMetadataCorrupted;
  }
  int32_t cloudIndex = 0;
  if (!CloudEventIndex(cloudIndex)) return SyncError::NotAuthorizedToDownloadMetadataCorrupted;
  const int32_t localIndex = GetEventIndex(dbDict);
  Info("Event index local: " + std::to_string(localIndex) + ", cloud: " + std::to_string(cloudIndex));
  if (cloudIndex > localIndex || force) return SyncError::None;
  return SyncError::NotAuthorizedToDownloadProgressOverride;
}

FirebaseSaveSyncError FirebaseSaveSyncService::CanDownloadMetadataFromCloud() const {
  Verbose("CanDownloadMetadataFromCloud");
  if (!IsReachable()) return SyncError::DoesNotHaveNetworkConnection;
  if (!authService->IsInitialized()) return SyncError::NotAuthorizedToDownloadFirebaseAuthNotInitialized;
  if (!authService->IsLoggedIn()) return SyncError::NotAuthorizedToDownloadFirebaseAuthNotLoggedIn;
  if (!storageService->IsInitialized()) return SyncError::NotAuthorizedToDownloadFirebaseStorageNotInitialized;
  return SyncError::None;
}

FirebaseSaveSyncError FirebaseSaveSyncService::CanRemoveDataFromCloud() const {
  Verbose("CanRemoveDataFromCloud");
  if (!IsReachable()) return SyncError::DoesNotHaveNetworkConnection;
  if (!authService->IsInitialized()) return SyncError::NotAuthorizedToRemoveFirebaseAuthNotInitialized;
  if (!authService->IsLoggedIn()) return SyncError::NotAuthorizedToRemoveFirebaseAuthNotLoggedIn;
  if (!storageService->IsInitialized()) return SyncError::NotAuthorizedToRemoveFirebaseStorageNotInitialized;
  if (isRemovingDataFromCloud) return SyncError::NotAuthorizedToRemoveAlreadyRemoving;
  return SyncError::None;
}

FirebaseSaveSyncService::SaveData FirebaseSaveSyncService::GetSaveData(bool isReadOnly) {
  Verbose("GetSaveData");
  corePersistence->Save(false);
  DatabaseItems& dbDict = databaseService->GetAll();
  std::string id = GetFromCorePersistence<std::string>(dbDict, FirebaseIdKey, "");
  if (!isReadOnly && id.empty()) {
    id = authService->GetUserId();
    Verbose("Firebase ID is empty. Get from firebase auth: " + id);
    if (id.empty()) return {SyncError::NotAuthorizedToGetSaveDataFirebaseIdEmpty, std::nullopt, std::nullopt, 0};
    SetToCorePersistence(dbDict, FirebaseIdKey, id);
    corePersistence->SetValue(FirebaseIdKey, id);
    corePersistence->Save(false);
    Info("Firebase ID saved to core persistence");
  }
  const int32_t eventIndex = GetEventIndex(dbDict);
  std::vector<uint8_t> bytes = DatabaseUtils::Serialize(serializer, dbDict);
  if (static_cast<int64_t>(bytes.size()) > MaxSaveFileSize) {
    Dbg::LogError("Save data to cloud failed. Save data size is too big. Max size: " + std::to_string(MaxSaveFileSize) +
                  ", Current size: " + ReadableUtils::GetReadableBytes(static_cast<int64_t>(bytes.size())));
    return {SyncError::SaveDataSizeTooBig, std::nullopt, std::nullopt, 0};
  }
  return {SyncError::None, std::move(bytes), id, eventIndex};
}
