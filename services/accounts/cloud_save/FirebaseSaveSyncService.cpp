/*
 * Keeps one save object per signed-in user in Firebase storage and decides when it may be written,
 * read or removed. Each flow runs its check, raises its busy flag, sends an analytics event, and
 * hands the work to the storage service, whose callbacks lower the flag and report. The checks
 * compare the owner id and event index in the local database with the object's custom metadata, so
 * that metadata must be loaded first. While the player has still to choose between local and cloud
 * data, uploads are refused. Callbacks hold a weak token that OnDestroy drops, so late answers are
 * ignored.
 */
#include "services/accounts/cloud_save/FirebaseSaveSyncService.h"

#include <charconv>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "framework/services/GameServices.h"
#include "framework/services/IMonoService.h"
#include "framework/services/ServiceLocator.h"
#include "framework/services/ThreadDispatcherService.h"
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
#include "services/ads/analytics/AnalyticsEventType.h"
#include "services/ads/analytics/AnalyticsFlattening.h"
#include "services/ads/analytics/IAnalyticsService.h"
#include "services/engagement/time/ITimeService.h"

using SyncError = FirebaseSaveSyncError;

// The services are kept as plain pointers and used up to and including OnDestroy, so they must
// outlive that call.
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

// Made on first use and then kept for the life of this object, so every upload and the start-up
// metadata update carry the same id.
const std::string& FirebaseSaveSyncService::SessionId() {
  if (sessionId.empty()) sessionId = RandomUtils::String(SessionIdLength, SessionIdChars);
  return sessionId;
}

// The path depends on the user id alone, so an account has a single save object and each upload
// replaces the previous one.
std::string FirebaseSaveSyncService::SavePath(const std::string& uid) {
  return std::string(StorageFolder) + "/" + uid + "/" + StorageSaveFileName;
}

void FirebaseSaveSyncService::Info(const std::string& line) const { Dbg::Log(line, LogColor); }

void FirebaseSaveSyncService::Verbose(const std::string& line) const {
  if (verbose) Info(line);
}

// Tells whether the device has any kind of connection, not whether the storage server answers; a
// request can still fail after this passes.
bool FirebaseSaveSyncService::IsReachable() const {
  return engine::Engine::Current().application().internetReachability != engine::NetworkReachability::NotReachable;
}

// An empty record is a valid result and means that no cloud object exists. That is why loaded and
// present are separate: an upload may go ahead without a record, but not before the lookup has
// been made.
void FirebaseSaveSyncService::SetMetadataLoaded(std::optional<cloud::StorageMetadata> record) {
  isMetadataLoaded = true;
  metadata = std::move(record);
  if (metadata) {
    // A missing record or an unreadable timestamp leaves the previous save time in place, so the
    // upload interval keeps counting from the last known save.
    if (const std::optional<DateTime> updated = DateTime::ParseIso(metadata->updated)) lastSaveTimeUtc = *updated;
  }
}

// ---- the database helpers --------------------------------------------------

std::optional<Json> FirebaseSaveSyncService::CorePersistenceValue(const DatabaseItems& dbDict, const std::string& key) {
  // The settings row is encoded twice: a JSON object whose values are strings that hold JSON
  // themselves. In {"a":"5"} the key a gives the number 5, and a text value is stored with its own
  // escaped quotes. A missing row, a missing key or a value that is not a string gives nullopt.
  const auto row = dbDict.find(CorePersistenceKey);
  if (row == dbDict.end()) return std::nullopt;
  // Parsing is told not to throw: broken text yields a discarded value, which is not an object and
  // so counts as absent.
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
  // A row that cannot be read as an object is started afresh, so the write succeeds but keeps none
  // of the row's earlier content.
  if (!map.is_object()) map = Json::object();
  // Dumped to text before it is stored, to match the inner parse in CorePersistenceValue. Storing
  // the value directly would make the reader treat it as missing.
  map[key] = value.dump();
  SetToPersistence(dbDict, CorePersistenceKey, map);
}

// Writing a row also stamps the running app version into its own row, so the data tells which
// version last wrote to it this way.
void FirebaseSaveSyncService::SetToPersistence(DatabaseItems& dbDict, const std::string& key, const Json& value) {
  SetToPersistenceDict(dbDict, key, value);
  SetToPersistenceDict(dbDict, AppVersionKey, engine::Engine::Current().application().version);
}

DatabaseItems& FirebaseSaveSyncService::SetToPersistenceDict(DatabaseItems& dbDict, const std::string& key,
                                                             const Json& value) {
  const auto existing = dbDict.find(key);
  // The version counts writes of the row: the first write gives 1, and rewriting a row at 4 gives
  // 5.
  const int32_t version = existing == dbDict.end() ? 1 : existing->second.version + 1;
  dbDict[key] = DatabaseItem{key, value.dump(), DatabaseDate::LocalNow(), version};
  return dbDict;
}

// Data without the index counts as 0, so a cloud copy at 1 or more is seen as ahead of it.
int32_t FirebaseSaveSyncService::GetEventIndex(const DatabaseItems& dbDict) {
  return GetFromCorePersistence<int32_t>(dbDict, EventIndexKey, 0);
}

// ---- the app payload -------------------------------------------------------

std::string FirebaseSaveSyncService::GetAppPayloadJson() const {
  Json payload = Json::object();
  // The values are functions called at upload time, so the payload shows the game as it is then.
  // An entry without a function is sent as JSON null instead of being left out.
  for (const auto& [name, value] : appPayload) payload[name] = value ? value() : Json();
  return payload.dump();
}

// Reads back what GetAppPayloadJson stored with the cloud object. No metadata, no payload or a
// payload that is not an object all give an empty map, so readers must expect missing entries.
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
  // Reads the metadata without testing it, so callers must have ruled out an absent record first.
  const auto found = metadata->custom.find(EventIndexKey);
  if (found == metadata->custom.end()) {
    Info("Event index is not found in cloud metadata");
    return false;
  }
  const std::string& text = found->second;
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "12a" stops at the a and is refused, as is one too large for
  // 32 bits. The output is left untouched on failure, and the callers treat that as corrupted
  // metadata.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
    Info("Failed to parse event index from cloud metadata: " + text);
    return false;
  }
  out = value;
  return true;
}

// Returns the first reason against an upload, cheapest checks first. The database is read only
// once connection, login, storage and busy flags have passed. It is not a pure query: getting that
// far also saves the core settings.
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
  // Force skips this interval and nothing else. With no known save time there is nothing to wait
  // for.
  if (!force && lastSaveTimeUtc) {
    const double seconds = timeService->UtcNow().SecondsSince(*lastSaveTimeUtc);
    if (seconds < SaveDataInterval) {
      Info("Save data to cloud is not allowed. " + std::to_string(static_cast<int64_t>(seconds)) +
           " seconds passed since last save");
      return SyncError::NotAuthorizedToUploadIntervalTooShort;
    }
  }
  // Settings changed in memory have to reach the database first, or the owner id and event index
  // read below could be out of date.
  corePersistence->Save(false);
  const DatabaseItems& dbDict = dbDictLocal != nullptr ? *dbDictLocal : databaseService->GetAll();
  const std::string local = GetFromCorePersistence<std::string>(dbDict, FirebaseIdKey, "");
  const std::string signedIn = authService->GetUserId();
  // With no cloud object there is no progress to overwrite, so only the owner matters: data bound
  // to nobody or to the signed-in user may go up, data of another account may not.
  if (!metadata) {
    if (local.empty() || local == signedIn) return SyncError::None;
    return SyncError::NotAuthorizedToUploadMetadataNotFoundOwnerMissMatch;
  }
  const auto cloudId = metadata->custom.find(FirebaseIdKey);
  if (cloudId == metadata->custom.end()) {
    Info("Firebase ID is not found in cloud metadata");
    return SyncError::NotAuthorizedToUploadMetadataCorrupted;
  }
  // An empty local id passes, because data not yet bound to an account is bound by GetSaveData
  // during the upload.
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
  // The event index stands for progress. Local 10 against cloud 12 is refused outright, 10 against
  // 10 only passes with forceProgressOverride, and 11 against 10 passes.
  if (cloudIndex > localIndex) return SyncError::NotAuthorizedToUploadMetadataProgressOverride;
  if (cloudIndex == localIndex && !forceProgressOverride)
    return SyncError::NotAuthorizedToUploadMetadataProgressOverride;
  return SyncError::None;
}

// Mirrors the upload check in the other direction. It needs a loaded record that exists, and an
// account without a linked provider is not turned away here. The core settings are saved on the
// way, as in CanSaveDataToCloud.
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
  // Data not yet bound to an account is judged as the signed-in user's, so a fresh install can
  // fetch that user's save.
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
    // A save written by a newer app is refused, since this version may not understand its content.
    // An equal or older version passes.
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
  // Force matters only at this last step: it accepts a cloud copy that is level with or behind the
  // local data but does not lift any earlier refusal. Unforced, local 10 and cloud 10 give the
  // progress override answer.
  if (cloudIndex > localIndex || force) return SyncError::None;
  return SyncError::NotAuthorizedToDownloadProgressOverride;
}

// Asks for no loaded metadata, since this is the check that comes before loading it.
FirebaseSaveSyncError FirebaseSaveSyncService::CanDownloadMetadataFromCloud() const {
  Verbose("CanDownloadMetadataFromCloud");
  if (!IsReachable()) return SyncError::DoesNotHaveNetworkConnection;
  if (!authService->IsInitialized()) return SyncError::NotAuthorizedToDownloadFirebaseAuthNotInitialized;
  if (!authService->IsLoggedIn()) return SyncError::NotAuthorizedToDownloadFirebaseAuthNotLoggedIn;
  if (!storageService->IsInitialized()) return SyncError::NotAuthorizedToDownloadFirebaseStorageNotInitialized;
  return SyncError::None;
}

// Does not look at the metadata or at its owner: the removal path is built from the signed-in
// user's id, so it can only name that user's object.
FirebaseSaveSyncError FirebaseSaveSyncService::CanRemoveDataFromCloud() const {
  Verbose("CanRemoveDataFromCloud");
  if (!IsReachable()) return SyncError::DoesNotHaveNetworkConnection;
  if (!authService->IsInitialized()) return SyncError::NotAuthorizedToRemoveFirebaseAuthNotInitialized;
  if (!authService->IsLoggedIn()) return SyncError::NotAuthorizedToRemoveFirebaseAuthNotLoggedIn;
  if (!storageService->IsInitialized()) return SyncError::NotAuthorizedToRemoveFirebaseStorageNotInitialized;
  if (isRemovingDataFromCloud) return SyncError::NotAuthorizedToRemoveAlreadyRemoving;
  return SyncError::None;
}

// Builds what an upload sends: the serialized database, its owner and its event index. Optional
// fields are filled only when the error is None. In read-only mode unbound data stays unbound and
// the id may come back empty.
FirebaseSaveSyncService::SaveData FirebaseSaveSyncService::GetSaveData(bool isReadOnly) {
  Verbose("GetSaveData");
  corePersistence->Save(false);
  DatabaseItems& dbDict = databaseService->GetAll();
  std::string id = GetFromCorePersistence<std::string>(dbDict, FirebaseIdKey, "");
  if (!isReadOnly && id.empty()) {
    id = authService->GetUserId();
    Verbose("Firebase ID is empty. Get from firebase auth: " + id);
    if (id.empty()) return {SyncError::NotAuthorizedToGetSaveDataFirebaseIdEmpty, std::nullopt, std::nullopt, 0};
    // The first upload binds the data to the signed-in account. The id goes into the rows about to
    // be serialized and also into the settings in memory; with only the rows changed, a later save
    // of those settings could write the row back without it.
    SetToCorePersistence(dbDict, FirebaseIdKey, id);
    corePersistence->SetValue(FirebaseIdKey, id);
    corePersistence->Save(false);
    Info("Firebase ID saved to core persistence");
  }
  const int32_t eventIndex = GetEventIndex(dbDict);
  std::vector<uint8_t> bytes = DatabaseUtils::Serialize(serializer, dbDict);
  // A save of exactly the maximum size still passes. DownloadSaveData uses the same limit, so what
  // is uploaded can be fetched again.
  if (static_cast<int64_t>(bytes.size()) > MaxSaveFileSize) {
    Dbg::LogError("Save data to cloud failed. Save data size is too big. Max size: " + std::to_string(MaxSaveFileSize) +
                  ", Current size: " + ReadableUtils::GetReadableBytes(static_cast<int64_t>(bytes.size())));
    return {SyncError::SaveDataSizeTooBig, std::nullopt, std::nullopt, 0};
  }
  return {SyncError::None, std::move(bytes), id, eventIndex};
}

// ---- the flows ---------------------------------------------------------------

const char* ToString(FirebaseSaveSyncEventType type) {
  // There is no default case, so a compiler that warns about unhandled enumerators can point out a
  // new one; a value outside the enum falls through to "Unknown".
  switch (type) {
    case FirebaseSaveSyncEventType::Save: return "Save";
    case FirebaseSaveSyncEventType::Load: return "Load";
    case FirebaseSaveSyncEventType::Remove: return "Remove";
  }
  return "Unknown";
}

const char* ToString(FirebaseSaveSyncEventStep step) {
  using Step = FirebaseSaveSyncEventStep;
  switch (step) {
    case Step::StartDownloadSaveData: return "StartDownloadSaveData";
    case Step::SaveDataDownloaded: return "SaveDataDownloaded";
    case Step::SaveDataDownloadFailed: return "SaveDataDownloadFailed";
    case Step::StartRecover: return "StartRecover";
    case Step::SaveDataLoaded: return "SaveDataLoaded";
    case Step::SaveDataRecovered: return "SaveDataRecovered";
    case Step::StartUploadSaveData: return "StartUploadSaveData";
    case Step::SaveDataUploaded: return "SaveDataUploaded";
    case Step::SaveDataUploadFailed: return "SaveDataUploadFailed";
    case Step::StartRemoveSaveData: return "StartRemoveSaveData";
    case Step::SaveDataRemoved: return "SaveDataRemoved";
    case Step::RemoveSaveDataFailed: return "RemoveSaveDataFailed";
  }
  return "Unknown";
}

namespace {

std::string Name(FirebaseSaveSyncError error) { return FirebaseSaveSyncErrorExtensions::GetName(error); }

}  // namespace

// Queues work on the dispatcher and ties it to this object's life. The token is tested when the
// action runs, not when it is queued, so actions still waiting at OnDestroy are dropped and may
// capture this.
void FirebaseSaveSyncService::Later(std::function<void()> action) {
  threadDispatcher->Enqueue([weak = std::weak_ptr<int>(alive), action = std::move(action)] {
    if (weak.lock()) action();
  });
}

// Refusals reach the caller through the queue, not from within the call that was refused. A
// missing callback is fine, and after OnDestroy the caller hears nothing.
void FirebaseSaveSyncService::Fail(const FailureCallback& onFailure, FirebaseSaveSyncError error,
                                   const std::string& message) {
  if (onFailure) Later([onFailure, error, message] { onFailure(error, message); });
}

DateTime FirebaseSaveSyncService::Now() const { return timeService->UtcNow(); }

std::string FirebaseSaveSyncService::TimeText(DateTime moment) { return AnalyticsDateText(moment); }

Json FirebaseSaveSyncService::Duration(DateTime start, DateTime end) { return Json(end.SecondsSince(start)); }

void FirebaseSaveSyncService::SendCloudSaveEvent(FirebaseSaveSyncEventType type, FirebaseSaveSyncEventStep step,
                                                 const Json& entries) {
  Json data = Json::object();
  data["type"] = ToString(type);
  data["step"] = ToString(step);
  // The entries are written last, so one named "type" or "step" would replace the values set
  // above.
  for (const auto& [key, value] : entries.items()) data[key] = value;
  Info(std::string("Event: ") + CloudSaveEventId + ", event_data: " + data.dump());
  analyticsService->TrackCustomEvent(CloudSaveEventId, data, AnalyticsEventType::Framework);
}

// Wires the triggers: account changes and storage start-up load metadata, the update and pause
// listeners drive the periodic upload. OnDestroy removes the same object and method pairs, so the
// two lists must stay in step.
void FirebaseSaveSyncService::OnInit() {
  authService->OnLoggedInToNewAccount.Subscribe(
      Event<>::Handler(this, &FirebaseSaveSyncService::LoadNewAccountMetadata));
  authService->OnLinkedToNewAccount.Subscribe(Event<>::Handler(this, &FirebaseSaveSyncService::LoadMetadataQuietly));
  storageService->SubscribeOnInitialized(
      Event<>::Handler(this, &FirebaseSaveSyncService::OnFirebaseStorageInitialized));
  monoService->AddUpdateListener(IMonoService::Action(this, &FirebaseSaveSyncService::PeriodicSave));
  monoService->AddPauseListener(IMonoService::BoolAction(this, &FirebaseSaveSyncService::OnPause));
  Status = ServiceStatus::INITIALIZED;
}

void FirebaseSaveSyncService::OnDestroy() {
  authService->OnLoggedInToNewAccount.Unsubscribe(
      Event<>::Handler(this, &FirebaseSaveSyncService::LoadNewAccountMetadata));
  authService->OnLinkedToNewAccount.Unsubscribe(Event<>::Handler(this, &FirebaseSaveSyncService::LoadMetadataQuietly));
  storageService->UnsubscribeOnInitialized(
      Event<>::Handler(this, &FirebaseSaveSyncService::OnFirebaseStorageInitialized));
  monoService->RemoveUpdateListener(IMonoService::Action(this, &FirebaseSaveSyncService::PeriodicSave));
  monoService->RemovePauseListener(IMonoService::BoolAction(this, &FirebaseSaveSyncService::OnPause));
  // From here on every weak token fails to lock, so storage answers and queued actions still under
  // way do nothing.
  alive.reset();
  Status = ServiceStatus::DESTROYED;
}

void FirebaseSaveSyncService::LoadMetadataQuietly() { LoadMetadata(nullptr, nullptr); }

void FirebaseSaveSyncService::OnFirebaseStorageInitialized() {
  // Holds back uploads until the session id is written or the attempt has failed. Each path out of
  // this method has to lower the flag, or uploads would be refused for the rest of the run.
  isUpdatingLastSessionId = true;
  LoadMetadata(
      [this] {
        if (!metadata) {
          isUpdatingLastSessionId = false;
          return;
        }
        cloud::CustomMetadata change;
        // The other four fields are sent again with the values the cloud already has, and an
        // absent one becomes an empty text. Only the session id really changes.
        for (const char* key : {FirebaseIdKey, EventIndexKey, AppVersionKey, AppPayloadKey}) {
          const auto found = metadata->custom.find(key);
          change[key] = found == metadata->custom.end() ? std::string() : found->second;
        }
        change[LastSessionIdKey] = SessionId();
        // The signed-in account's own path: the id in the metadata is not
        // trusted to name where this run writes.
        const std::string path = SavePath(authService->GetUserId());
        Info("Updating last session ID. StoragePath: " + path + ". SessionId: " + SessionId());
        storageService->UpdateFileMetadata(
            path, change,
            [this, weak = std::weak_ptr<int>(alive)](const cloud::StorageMetadata&) {
              if (!weak.lock()) return;
              Info("Last session ID updated");
              // Must be lowered before the check below, which would otherwise answer that the
              // session id is being updated and never reach the progress comparison.
              isUpdatingLastSessionId = false;
              // Both flags are set, so neither the interval nor an equal index gets in the way:
              // progress override can now only mean that the cloud is ahead. With cloud 12 and
              // local 10 uploads stop and the player is asked; with 12 and 12 nothing happens.
              if (CanSaveDataToCloud(true, true) == SyncError::NotAuthorizedToUploadMetadataProgressOverride) {
                isDecidingBetweenLocalOrCloudData = true;
                OnDecideBetweenLocalOrCloudData.Raise(GetAppPayload());
              }
            },
            [this, weak = std::weak_ptr<int>(alive)](FirebaseStorageError error, const std::string& message) {
              if (!weak.lock()) return;
              Dbg::LogError(std::string("Error updating last session ID: ") + ToString(error) + " - " + message);
              // A failed update is only logged. Uploads become possible again without it.
              isUpdatingLastSessionId = false;
            });
      },
      [this](FirebaseSaveSyncError error, const std::string& message) {
        if (error == SyncError::DoesNotHaveNetworkConnection) {
          Info("No network connection. Skip updating last session ID");
        } else if (error == SyncError::NotAuthorizedToDownloadMetadataNotFound) {
          Info("Metadata not found. Skip updating last session ID");
        } else {
          Dbg::LogError("Error loading metadata on firebase storage initialized: " + Name(error) + " - " + message);
        }
        isUpdatingLastSessionId = false;
      });
}

void FirebaseSaveSyncService::LoadMetadata(SuccessCallback onSuccess, FailureCallback onFailure) {
  if (const SyncError error = CanDownloadMetadataFromCloud(); error != SyncError::None) {
    Info("User is not authorized to load metadata from cloud. Error: " + Name(error));
    // A refused load also forgets the earlier record, so checks do not rely on metadata that may
    // belong to a previous login.
    isMetadataLoaded = false;
    metadata.reset();
    return Fail(onFailure, error, "User is not authorized to load metadata from cloud");
  }
  const std::string uid = authService->GetUserId();
  if (uid.empty()) {
    Info("Firebase ID is empty");
    isMetadataLoaded = false;
    metadata.reset();
    return Fail(onFailure, SyncError::NotAuthorizedToDownloadFirebaseIdEmpty, "Firebase ID is empty");
  }
  const std::string path = SavePath(uid);
  Info("Loading metadata from cloud. StoragePath: " + path);
  storageService->GetFileMetadata(
      path,
      [this, weak = std::weak_ptr<int>(alive), onSuccess](const cloud::StorageMetadata& record) {
        if (!weak.lock()) return;
        Info("Metadata loaded");
        SetMetadataLoaded(record);
        if (onSuccess) onSuccess();
      },
      [this, weak = std::weak_ptr<int>(alive), onFailure](FirebaseStorageError error, const std::string& message) {
        if (!weak.lock()) return;
        isMetadataLoaded = true;
        metadata.reset();
        // An account with no save yet ends up here, which is a normal state and not logged as an
        // error. The caller still hears of it as a failure, with its own code, so it can tell it
        // from a storage problem.
        if (error == FirebaseStorageError::StorageObjectNotFoundError) {
          Info(std::string("Metadata not found: ") + ToString(error) + " - " + message);
          if (onFailure) onFailure(SyncError::NotAuthorizedToDownloadMetadataNotFound, "Metadata not found");
          return;
        }
        Dbg::LogError(std::string("Error loading metadata: ") + ToString(error) + " - " + message);
        if (onFailure) onFailure(SyncError::StorageError, message);
      });
}

void FirebaseSaveSyncService::LoadNewAccountMetadata() {
  // Raised before the load so no upload can slip in between the switch of accounts and the
  // player's choice. A successful download or removal lowers it again.
  isDecidingBetweenLocalOrCloudData = true;
  LoadMetadata([this] { OnStartRecover.Raise(GetAppPayload()); },
               [this](FirebaseSaveSyncError error, const std::string& message) {
                 if (error == SyncError::NotAuthorizedToDownloadMetadataNotFound) {
                   Info("Metadata not found. Skip loading new account metadata");
                   // The new account has no cloud copy, so there is nothing to choose between and
                   // uploads may resume.
                   isDecidingBetweenLocalOrCloudData = false;
                   return;
                 }
                 Dbg::LogError("Error loading new account metadata: " + Name(error) + " - " + message);
               });
}

void FirebaseSaveSyncService::OnPause(bool paused) {
  if (paused) return;
  // While the game was in the background another device may have written the save, so coming back
  // reads the metadata anew.
  LoadMetadata();
  PeriodicSave();
}

void FirebaseSaveSyncService::PeriodicSave() {
  const DateTime now = Now();
  // Runs as an update listener, so this early return has to stay cheap. It limits attempts, while
  // the next test limits saves.
  if (lastPeriodicSaveTryTimeUtc && now.SecondsSince(*lastPeriodicSaveTryTimeUtc) < SaveDataInterval) return;
  // Noted before the outcome is known, so a refused attempt also waits a full interval instead of
  // being repeated on every update.
  lastPeriodicSaveTryTimeUtc = now;
  if (lastSaveTimeUtc && now.SecondsSince(*lastSaveTimeUtc) < SaveDataInterval) return;
  // The largest double stands for no known save and is used only in the log line.
  const double seconds = lastSaveTimeUtc ? now.SecondsSince(*lastSaveTimeUtc) : std::numeric_limits<double>::max();
  std::ostringstream passed;
  passed << seconds;
  Info("Periodic save data to cloud. " + passed.str() + " seconds passed.");
  if (const SyncError error = CanSaveDataToCloud(false, false); error != SyncError::None) {
    Info("Periodic save data to cloud is not allowed. " + Name(error));
    return;
  }
  UploadSaveData(false, nullptr, nullptr, nullptr);
}

// Checks, collects the data, then hands bytes and metadata to the storage service together. The
// caller's callbacks may be empty, as they are for the periodic save.
void FirebaseSaveSyncService::UploadSaveData(bool force, cloud::ProgressReporter progress, SuccessCallback onSuccess,
                                             FailureCallback onFailure) {
  static constexpr const char* kRefused = "User is not authorized to save data to cloud";
  if (const SyncError error = CanSaveDataToCloud(force, false); error != SyncError::None) {
    Dbg::LogError("User is not authorized to save data to cloud. Error: " + Name(error));
    return Fail(onFailure, error, kRefused);
  }
  // Listeners get their chance to write pending records into the database here. It comes after the
  // check, so a refused upload costs no saving, and before GetSaveData, which would otherwise
  // serialize the older rows.
  OnBeforeUploadSaveData.Raise();
  SaveData data = GetSaveData(false);
  if (data.error != SyncError::None) {
    Dbg::LogError("User is not authorized to save data to cloud. Error: " + Name(data.error));
    return Fail(onFailure, data.error, kRefused);
  }
  const std::string& version = engine::Engine::Current().application().version;
  // These fields describe the save without downloading it: later checks read the owner, index and
  // version from here, and the choice popup reads the app payload.
  cloud::CustomMetadata change{{FirebaseIdKey, *data.firebaseId},
                               {EventIndexKey, std::to_string(data.eventIndex)},
                               {AppVersionKey, version},
                               {AppPayloadKey, GetAppPayloadJson()},
                               {LastSessionIdKey, SessionId()}};
  const std::string path = SavePath(*data.firebaseId);
  const auto size = static_cast<int64_t>(data.bytes->size());
  Info("Saving data to cloud. StoragePath: " + path + ". EventIndex: " + std::to_string(data.eventIndex) +
       ". Bytes: " + ReadableUtils::GetReadableBytes(size));
  Verbose("Create metadata for save data");
  Verbose("Custom metadata: FirebaseId: " + *data.firebaseId + ". EventIndex: " + std::to_string(data.eventIndex) +
          ". AppVersion: " + version + ".");
  // Raised only after the last early return, because nothing but the two storage callbacks lowers
  // it.
  isSavingDataToCloud = true;
  const DateTime start = Now();
  SendCloudSaveEvent(FirebaseSaveSyncEventType::Save, FirebaseSaveSyncEventStep::StartUploadSaveData,
                     {{"start_save_time", TimeText(start)},
                      {"storage_path", path},
                      {"event_index", data.eventIndex},
                      {"size", static_cast<int32_t>(size)}});
  storageService->UploadFile(
      path, *data.bytes, change, std::move(progress),
      [this, weak = std::weak_ptr<int>(alive), start, onSuccess](const cloud::StorageMetadata& record) {
        if (!weak.lock()) return;
        const DateTime end = Now();
        SendCloudSaveEvent(FirebaseSaveSyncEventType::Save, FirebaseSaveSyncEventStep::SaveDataUploaded,
                           {{"start_upload_time", TimeText(start)},
                            {"end_upload_time", TimeText(end)},
                            {"duration", Duration(start, end)},
                            {"size", record.size}});
        // The answer's own record becomes the known metadata, so the next check compares against
        // the index just uploaded and the interval restarts from the new save time.
        SetMetadataLoaded(record);
        isSavingDataToCloud = false;
        if (verbose) {
          Info("Save data to cloud success");
          const auto value = [&record](const char* key) {
            const auto found = record.custom.find(key);
            return found == record.custom.end() ? std::string() : found->second;
          };
          Info("New metadata: FirebaseId: " + value(FirebaseIdKey) + ". EventIndex: " + value(EventIndexKey) +
               ". AppVersion: " + value(AppVersionKey) + ".");
        }
        if (onSuccess) onSuccess();
      },
      [this, weak = std::weak_ptr<int>(alive), start, onFailure](FirebaseStorageError storageError,
                                                                 const std::string& message) {
        if (!weak.lock()) return;
        // This also lowers the busy flag. For a permission error the deciding flag then takes over
        // the job of refusing uploads, and the payload raised comes from the metadata last loaded,
        // not from the object as it is now.
        const SyncError error = HandleOnFailure(FirebaseSaveSyncEventType::Save, start, storageError, message);
        if (error == SyncError::StoragePermissionError) {
          // Another run of this account wrote the object since: the game
          // learns it through the event, not the caller.
          isDecidingBetweenLocalOrCloudData = true;
          OnPlayingAtDifferentDevice.Raise(GetAppPayload());
          return;
        }
        if (onFailure) onFailure(error, message);
      });
}

// Fetches the bytes only; nothing local changes until the caller passes them to StartRecover.
// Force lets through a cloud copy that is not ahead.
void FirebaseSaveSyncService::DownloadSaveData(bool force, cloud::ProgressReporter progress, DownloadCallback onSuccess,
                                               FailureCallback onFailure) {
  if (const SyncError error = CanDownloadDataFromCloud(force); error != SyncError::None) {
    Dbg::LogError("User is not authorized to download data from cloud. Error: " + Name(error));
    return Fail(onFailure, error, "User is not authorized to download data from cloud");
  }
  const std::string uid = authService->GetUserId();
  if (uid.empty()) {
    Dbg::LogError("Firebase ID is empty");
    return Fail(onFailure, SyncError::NotAuthorizedToDownloadFirebaseIdEmpty, "Firebase ID is empty");
  }
  const std::string path = SavePath(uid);
  Info("Downloading data from cloud. StoragePath: " + path);
  // Keeps a second download from starting. As with uploads, it is set after the early returns and
  // lowered in both callbacks.
  isDownloadingDataFromCloud = true;
  const DateTime start = Now();
  SendCloudSaveEvent(FirebaseSaveSyncEventType::Load, FirebaseSaveSyncEventStep::StartDownloadSaveData,
                     {{"start_download_time", TimeText(start)}, {"storage_path", path}});
  storageService->DownloadFile(
      path, MaxSaveFileSize, std::move(progress),
      [this, weak = std::weak_ptr<int>(alive), start, onSuccess](const ByteArray& bytes) {
        if (!weak.lock()) return;
        // The choice counts as made once the cloud bytes have arrived, so this no longer holds
        // uploads back.
        isDecidingBetweenLocalOrCloudData = false;
        const DateTime end = Now();
        SendCloudSaveEvent(FirebaseSaveSyncEventType::Load, FirebaseSaveSyncEventStep::SaveDataDownloaded,
                           {{"start_download_time", TimeText(start)},
                            {"end_download_time", TimeText(end)},
                            {"duration", Duration(start, end)},
                            {"size", static_cast<int32_t>(bytes.size())}});
        isDownloadingDataFromCloud = false;
        // The start time is handed on because StartRecover measures the whole recovery from it.
        if (onSuccess) onSuccess(start, bytes);
      },
      [this, weak = std::weak_ptr<int>(alive), start, onFailure](FirebaseStorageError storageError,
                                                                 const std::string& message) {
        if (!weak.lock()) return;
        const SyncError error = HandleOnFailure(FirebaseSaveSyncEventType::Load, start, storageError, message);
        if (onFailure) onFailure(error, message);
      });
}

// Removes the signed-in user's cloud object and leaves the local data alone. The follow-up, such
// as uploading the local progress, is up to the caller.
void FirebaseSaveSyncService::RemoveSaveData(SuccessCallback onSuccess, FailureCallback onFailure) {
  if (const SyncError error = CanRemoveDataFromCloud(); error != SyncError::None) {
    Dbg::LogError("User is not authorized to remove data from cloud. Error: " + Name(error));
    return Fail(onFailure, error, "User is not authorized to remove data from cloud");
  }
  const std::string uid = authService->GetUserId();
  if (uid.empty()) {
    Dbg::LogError("Firebase ID is empty");
    return Fail(onFailure, SyncError::NotAuthorizedToRemoveFirebaseIdEmpty, "Firebase ID is empty");
  }
  const std::string path = SavePath(uid);
  Info("Removing data from cloud. StoragePath: " + path);
  isRemovingDataFromCloud = true;
  const DateTime start = Now();
  SendCloudSaveEvent(FirebaseSaveSyncEventType::Remove, FirebaseSaveSyncEventStep::StartRemoveSaveData,
                     {{"start_remove_time", TimeText(start)}, {"storage_path", path}});
  storageService->RemoveFile(
      path,
      [this, weak = std::weak_ptr<int>(alive), start, onSuccess] {
        if (!weak.lock()) return;
        isDecidingBetweenLocalOrCloudData = false;
        // Records that the object is known to be gone, which is not the same as not loaded.
        // Together with the deciding flag lowered above, this lets the success callback request an
        // upload straight away: the check takes its branch for an account without a cloud copy.
        metadata.reset();
        isMetadataLoaded = true;
        const DateTime end = Now();
        SendCloudSaveEvent(FirebaseSaveSyncEventType::Remove, FirebaseSaveSyncEventStep::SaveDataRemoved,
                           {{"start_remove_time", TimeText(start)},
                            {"end_remove_time", TimeText(end)},
                            {"duration", Duration(start, end)}});
        isRemovingDataFromCloud = false;
        if (onSuccess) onSuccess();
      },
      [this, weak = std::weak_ptr<int>(alive), start, onFailure](FirebaseStorageError storageError,
                                                                 const std::string& message) {
        if (!weak.lock()) return;
        const SyncError error = HandleOnFailure(FirebaseSaveSyncEventType::Remove, start, storageError, message);
        if (onFailure) onFailure(error, message);
      });
}

// A storage error value outside the listed ones becomes Unknown, so callers still get a valid
// code.
FirebaseSaveSyncError FirebaseSaveSyncService::MapStorageError(FirebaseStorageError error) {
  switch (error) {
    case FirebaseStorageError::Unknown: return SyncError::Unknown;
    case FirebaseStorageError::Cancelled: return SyncError::Cancelled;
    case FirebaseStorageError::NotInitialized: return SyncError::NotInitialized;
    case FirebaseStorageError::StorageObjectNotFoundError: return SyncError::StorageObjectNotFound;
    case FirebaseStorageError::StoragePermissionError: return SyncError::StoragePermissionError;
    case FirebaseStorageError::StorageError: return SyncError::StorageError;
  }
  return SyncError::Unknown;
}

// The shared end of a failed upload, download or removal: it sends the failure event, lowers the
// busy flag that belongs to the type, and translates the error. Callers must go through it before
// they report, or the next attempt would be refused as already running.
FirebaseSaveSyncError FirebaseSaveSyncService::HandleOnFailure(FirebaseSaveSyncEventType type, DateTime start,
                                                               FirebaseStorageError error, const std::string& message) {
  using Step = FirebaseSaveSyncEventStep;
  const Step step = type == FirebaseSaveSyncEventType::Save   ? Step::SaveDataUploadFailed
                    : type == FirebaseSaveSyncEventType::Load ? Step::SaveDataDownloadFailed
                                                              : Step::RemoveSaveDataFailed;
  const DateTime end = Now();
  SendCloudSaveEvent(type, step,
                     {{"start_time", TimeText(start)},
                      {"end_time", TimeText(end)},
                      {"duration", Duration(start, end)},
                      {"firebase_storage_error", static_cast<int32_t>(error)},
                      {"message", message}});
  switch (type) {
    case FirebaseSaveSyncEventType::Save: isSavingDataToCloud = false; break;
    case FirebaseSaveSyncEventType::Load: isDownloadingDataFromCloud = false; break;
    case FirebaseSaveSyncEventType::Remove: isRemovingDataFromCloud = false; break;
  }
  return MapStorageError(error);
}

// Replaces the local database with downloaded bytes and asks for a game restart. The order
// protects the player: reading and the owner check come first, so bytes that fail either leave the
// local data as it was.
void FirebaseSaveSyncService::StartRecover(DateTime downloadStart, const ByteArray& bytes, FailureCallback onFailure) {
  using Step = FirebaseSaveSyncEventStep;
  const DateTime recoverStart = Now();
  Verbose("Send Start Recover Event");
  SendCloudSaveEvent(FirebaseSaveSyncEventType::Load, Step::StartRecover,
                     {{"start_recover_time", TimeText(recoverStart)}});
  // Captures by reference, which is fine because it is called only within this method. Recover
  // failures are sent under the download-failed step with the storage error Unknown, as no storage
  // call was involved; the message tells the real cause.
  const auto failed = [&](FirebaseSaveSyncError error, const std::string& message) {
    Dbg::LogError("Failed to recover save data: " + message);
    SendCloudSaveEvent(FirebaseSaveSyncEventType::Load, Step::SaveDataDownloadFailed,
                       {{"start_time", TimeText(downloadStart)},
                        {"end_time", TimeText(Now())},
                        {"duration", Duration(downloadStart, Now())},
                        {"firebase_storage_error", static_cast<int32_t>(FirebaseStorageError::Unknown)},
                        {"message", message}});
    Fail(onFailure, error, message);
  };
  Verbose("LoadCloudData");
  DatabaseItems items;
  try {
    items = DatabaseUtils::Deserialize(serializer, bytes);
  } catch (const std::exception& e) {
    return failed(SyncError::Unknown, std::string("The downloaded save data could not be read: ") + e.what());
  }
  // The object sits under the signed-in account's path; rows bound to any
  // other account are not taken in.
  const std::string bound = GetFromCorePersistence<std::string>(items, FirebaseIdKey, "");
  // Rows without an owner id are accepted, since they name no other account.
  if (!bound.empty() && bound != authService->GetUserId())
    return failed(SyncError::NotAuthorizedToDownloadOwnerMissMatch,
                  "The downloaded save data belongs to another account");
  Verbose("Remove old data");
  Verbose("Load new data");
  try {
    // The rows are moved into the database, so the code below reads them back from there instead
    // of from the emptied local variable.
    databaseService->Restore(std::move(items));
  } catch (const std::exception& e) {
    return failed(SyncError::Unknown, std::string("The downloaded save data could not be stored: ") + e.what());
  }
  // The settings kept in memory are the replaced ones: a later save of them
  // would write the old values over the recovered row.
  const auto row = databaseService->GetAll().find(CorePersistenceKey);
  const Json recovered =
      row == databaseService->GetAll().end() ? Json::object() : Json::parse(row->second.data, nullptr, false);
  if (recovered.is_object()) {
    // Cleared first so that settings missing from the recovered row do not survive from the old
    // data.
    corePersistence->Clear();
    for (const auto& [key, text] : recovered.items()) {
      // Uses the same double encoding as CorePersistenceValue: each value is a text holding JSON.
      // Entries that are not text or do not parse are left out, and the rest are still taken over.
      if (!text.is_string()) continue;
      const Json value = Json::parse(text.get<std::string>(), nullptr, false);
      if (!value.is_discarded()) corePersistence->SetValue(key, value);
    }
  }
  const DateTime loaded = Now();
  SendCloudSaveEvent(
      FirebaseSaveSyncEventType::Load, Step::SaveDataLoaded,
      {{"save_data_loaded_time", TimeText(loaded)}, {"load_save_data_duration", Duration(recoverStart, loaded)}});
  Verbose("Start Reload");
  const DateTime reloadStart = Now();
  // The restart is queued instead of raised here, so this method and its caller finish first. If
  // the service is destroyed before the action runs, it is dropped.
  Later([this, reloadStart, downloadStart] {
    // The restart replaces every service, this one included: the completion
    // reports through whichever cloud save is running by then.
    const Completion done = [this, weak = std::weak_ptr<int>(alive), reloadStart, downloadStart] {
      // The token still locks if the restart left this object running, and then it reports for
      // itself.
      if (weak.lock()) return SendRecovered(reloadStart, downloadStart);
      ServiceLocator* locator = GameServices::GetLocator();
      if (locator == nullptr) return;
      try {
        // The new service gets both times as arguments, because it knows nothing of the recovery
        // its predecessor began.
        locator->GetService<FirebaseSaveSyncService>()->SendRecovered(reloadStart, downloadStart);
      } catch (const std::out_of_range&) {
        Dbg::LogWarning("The cloud save is not running after the restart; the recover is not reported");
      }
    };
    OnStartReloadGame.Raise(done);
  });
}

// Measures the restart and the whole recovery up to the same end. With a download started at
// second 100, a reload at 130 and the end at 135, reload_duration is 5 and duration is 35. It uses
// no state of the recovery kept in this object, so any running instance can send it.
void FirebaseSaveSyncService::SendRecovered(DateTime reloadStart, DateTime downloadStart) {
  const DateTime end = Now();
  SendCloudSaveEvent(FirebaseSaveSyncEventType::Load, FirebaseSaveSyncEventStep::SaveDataRecovered,
                     {{"start_reload_time", TimeText(reloadStart)},
                      {"end_reload_time", TimeText(end)},
                      {"reload_duration", Duration(reloadStart, end)},
                      {"start_time", TimeText(downloadStart)},
                      {"end_time", TimeText(end)},
                      {"duration", Duration(downloadStart, end)}});
}
