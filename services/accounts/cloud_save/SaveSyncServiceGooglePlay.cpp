/*
 * Keeps one Google Play saved game in step with the local database. A sign-in or a resume opens
 * the saved game. The open answer either starts a download or, with auto recover off, allows
 * saving at once. A download ends in a recover result that tells listeners what may be restored,
 * while canRequestSaveToCloud records whether the cloud copy may be written over. Saves store the
 * event index as the saved game's played time in seconds, so a later open can compare progress
 * without reading the data.
 */
#include "services/accounts/cloud_save/SaveSyncServiceGooglePlay.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>
#include <stdexcept>

#include "framework/services/IUserService.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Version.h"
#include "platform/engine/Engine.h"
#include "save/database/DatabaseDate.h"
#include "save/database/DatabaseService.h"
#include "save/persistence/ICorePersistenceService.h"
#include "services/accounts/signin/AuthenticationData.h"
#include "services/accounts/signin/SignInServiceGooglePlay.h"
#include "services/accounts/social/GooglePlaySaveService.h"

namespace {

// SetIsPassedToNewSystem stores these words as the flag's description, and ParsePassedToNewSystem
// recognises only "true" after lower-casing, so changing the text here changes how a written flag
// is read back.
const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

// The services are held as raw pointers and are not deleted here, so they must outlive this
// object. An empty isSocialSignedIn counts as signed out wherever it is used.
SaveSyncServiceGooglePlay::SaveSyncServiceGooglePlay(IMonoService* mono, IUserService* user, DatabaseService* database,
                                                     IAnalyticsService* analytics,
                                                     ICorePersistenceService* corePersistence,
                                                     SignInServiceGooglePlay* signIn, GooglePlaySaveService* saves,
                                                     std::function<bool()> signedIn,
                                                     SaveSyncUtils::AppVersionFallback appVersionFallback,
                                                     bool autoRecover, bool saveToCloudEnabled)
    : SaveSyncService(mono, user, database, analytics, saveToCloudEnabled),
      corePersistenceService(corePersistence),
      signInServiceGooglePlay(signIn),
      googlePlaySaveService(saves),
      isSocialSignedIn(std::move(signedIn)),
      getAppVersionFallback(std::move(appVersionFallback)),
      isAutoRecover(autoRecover) {}

// Subscribes to the service's answers before the base class starts. Each handler added here needs
// its match in OnDestroy.
void SaveSyncServiceGooglePlay::OnInit() {
  googlePlaySaveService->OnLoadData += Event<const std::string&>::Handler(this, &SaveSyncServiceGooglePlay::OnLoaded);
  googlePlaySaveService->OnOpen +=
      Event<const signin::SavedGameMetadata&>::Handler(this, &SaveSyncServiceGooglePlay::OnOpened);
  googlePlaySaveService->OnSaveDataCompleted += Event<>::Handler(this, &SaveSyncServiceGooglePlay::OnSaveCompleted);
  SaveSyncService::OnInit();
}

// Removes handlers built from the same object and method as in OnInit. One left behind would still
// point at this object after it is gone.
void SaveSyncServiceGooglePlay::OnDestroy() {
  googlePlaySaveService->OnLoadData -= Event<const std::string&>::Handler(this, &SaveSyncServiceGooglePlay::OnLoaded);
  googlePlaySaveService->OnOpen -=
      Event<const signin::SavedGameMetadata&>::Handler(this, &SaveSyncServiceGooglePlay::OnOpened);
  googlePlaySaveService->OnSaveDataCompleted -= Event<>::Handler(this, &SaveSyncServiceGooglePlay::OnSaveCompleted);
  SaveSyncService::OnDestroy();
}

// ---- the ids ---------------------------------------------------------------

std::pair<std::string, std::string> SaveSyncServiceGooglePlay::GetGoogleIds() {
  const Json local = corePersistenceService->GetValue(GoogleIdKey, Json(""));
  return {local.is_string() ? local.get<std::string>() : std::string(), signInServiceGooglePlay->GetGoogleId()};
}

// When both ids are absent, the stored and signed-in ids are looked up; when only one is absent,
// it counts as empty. Data bound to no player is never a switch. Data bound to "a" is a switch
// when the player is "b", and also when the signed-in id is empty.
bool SaveSyncServiceGooglePlay::IsAccountSwitch(const std::optional<std::string>& localId,
                                                const std::optional<std::string>& signedInId) {
  std::string local = localId.value_or("");
  std::string signedIn = signedInId.value_or("");
  if (!localId && !signedInId) std::tie(local, signedIn) = GetGoogleIds();
  Info("GoogleIdDb: " + local + ", GoogleIdSigned: " + signedIn);
  return !local.empty() && local != signedIn;
}

// Compares seconds with an event index, which works because SaveDataToCloud writes the index as
// the played time. A game saved at index 57 reads as 57 seconds: a local index of 56 makes the
// cloud newer, while 57 does not, as equal progress is not ahead.
bool SaveSyncServiceGooglePlay::IsCloudDataUpToDateThanLocal(const DatabaseItems* dbDict) {
  const int32_t localIndex =
      SaveSyncUtils::GetLastSavedEventIndex(dbDict != nullptr ? *dbDict : databaseService->GetAll());
  const auto played = std::chrono::duration_cast<std::chrono::seconds>(googlePlaySaveService->GetTotalTimePlayed());
  return played.count() > localIndex;
}

// ---- opening ---------------------------------------------------------------

void SaveSyncServiceGooglePlay::OnSocialSignIn(const AuthenticationData& data) {
  if (data.Status != AuthenticationStatus::Success) {
    Info("SocialSignIn failed. Not gonna start sync.");
    return;
  }
  Info("Start Sync");
  if (data.Provider != AuthenticationProvider::GooglePlay) {
    Dbg::LogWarning("Service only works with GooglePlay.");
    return;
  }
  // The client is handed over before the open below, which goes through the same service.
  googlePlaySaveService->SetSavedGameClient(&signin::GamesPlatform::Instance().SavedGame());
  DownloadCloudMetadata();
}

void SaveSyncServiceGooglePlay::DownloadCloudMetadata() {
  Info("DownloadCloudMetadata");
  // Blocks saving until the open answer or the recover check has decided, so local data cannot
  // replace a cloud copy that has not been compared yet. If no answer comes, saving stays blocked.
  canRequestSaveToCloud = false;
  googlePlaySaveService->OpenOrCreateSavedGame(DefaultSaveDataFileName);
}

// With auto recover on, saving stays blocked here and the recover check decides about it later.
// With it off there is no check, so saving is allowed at once and CanSaveDataToCloud relies on the
// played time to protect newer cloud progress.
void SaveSyncServiceGooglePlay::OnCloudMetadataOpened(const signin::SavedGameMetadata& metadata) {
  isCloudDataOpened = true;
  Info(std::string("OnCloudMetadataOpened. SavedGameMetadata.IsOpen: ") + BoolText(metadata.isOpen));
  if (isAutoRecover) {
    DownloadCloudData();
  } else {
    Info("Auto Load is Off.");
    canRequestSaveToCloud = true;
  }
  // Converted from the platform's UTC milliseconds to local time, and set before the listeners are
  // told so that they can read the new date.
  LastSyncDate = DatabaseDate::LocalFromUniversal(DateTime::FromUnixMilliseconds(metadata.lastModifiedUnixMs)).time;
  InvokeOnMetadataLoaded();
}

void SaveSyncServiceGooglePlay::OnPause(bool paused) {
  // The function is tested before the call because calling an empty std::function throws.
  if (!paused && isSocialSignedIn && isSocialSignedIn()) DownloadCloudMetadata();
}

// ---- reading and the recover check -----------------------------------------

void SaveSyncServiceGooglePlay::DownloadCloudData() {
  Info("Download cloud data");
  // Stored before LoadGame because the answer arrives through OnLoadData, which carries no time;
  // every RecoverData of this download takes its start from here.
  downloadCloudDataStartTime = EngineTime();
  LoadStarted(downloadCloudDataStartTime);
  googlePlaySaveService->LoadGame();
}

// Empty bytes mean that the saved game holds no data yet, which is a normal case and is not
// parsed. Otherwise the copy is parsed and compared with the local database. Each path reports one
// recover result.
void SaveSyncServiceGooglePlay::OnCloudDataDownloaded(const std::string& bytes) {
  InvokeOnDataDownloadCompleted();
  const DatabaseItems& localDict = databaseService->GetAll();
  DatabaseItems cloudDict;
  if (!bytes.empty()) {
    try {
      cloudDict = SaveSyncUtils::FromBytes(bytes);
    } catch (const std::exception& error) {
      // Only the reason: the bytes are the player's save.
      Dbg::LogError(std::string("The saved game is not a database copy, nothing to recover: ") + error.what());
      // canRequestSaveToCloud is not raised here. After an open with auto recover on it is still
      // false, so a copy that cannot be read is not overwritten by the next save.
      InvokeOnRecoverResult(RecoverData(RecoverStatus::NotAvailable, downloadCloudDataStartTime));
      return;
    }
  }
  const auto [localId, signedInId] = GetGoogleIds();
  const int32_t localIndex = SaveSyncUtils::GetLastSavedEventIndex(localDict);
  const std::string oldUserId = userService != nullptr ? userService->GetUserId() : std::string();
  Info("GoogleIdDb: " + localId + ", GoogleIdSigned: " + signedInId);
  Info("EventIndexDb: " + std::to_string(localIndex) + ", OldUserId: " + oldUserId + ".");
  if (!bytes.empty())
    CheckRecoverWithCloudData(localId, localIndex, cloudDict, oldUserId, signedInId);
  else
    CheckRecoverWithoutCloudData(localId, signedInId, oldUserId);
}

// With nothing in the cloud there is no progress to lose, so saving is allowed unless the local
// data belongs to another player. In that case the flag is left alone and the local data is not
// written into the signed-in player's saved game.
void SaveSyncServiceGooglePlay::CheckRecoverWithoutCloudData(const std::string& localId, const std::string& signedInId,
                                                             const std::string& oldUserId) {
  if (IsAccountSwitch(localId, signedInId)) {
    Info("Cloud data is empty. Account Switch.");
    InvokeOnRecoverResult(RecoverData(RecoverStatus::AccountSwitchWithoutData, downloadCloudDataStartTime,
                                      DatabaseItems{}, oldUserId, ""));
    return;
  }
  canRequestSaveToCloud = true;
  if (localId.empty())
    Info("Cloud data & local google id is empty.");
  else
    Info("Cloud data is empty.");
  InvokeOnRecoverResult(RecoverData(RecoverStatus::NotAvailable, downloadCloudDataStartTime));
}

// The order of the checks matters: first the player, then progress, then the app version, and last
// the kind of recovery. Only the branch where local progress is level or ahead allows saving; the
// others leave the flag as it was, so the cloud copy stays until the listeners have acted.
void SaveSyncServiceGooglePlay::CheckRecoverWithCloudData(const std::string& localId, int32_t localIndex,
                                                          const DatabaseItems& cloudDict, const std::string& oldUserId,
                                                          const std::string& signedInId) {
  const int32_t cloudIndex = SaveSyncUtils::GetLastSavedEventIndex(cloudDict);
  const std::optional<std::string> cloudVersion = SaveSyncUtils::GetAppVersion(cloudDict, getAppVersionFallback);
  const std::string newUserId = SaveSyncUtils::GetUserId(cloudDict).value_or("");
  Info("EventIndexSigned: " + std::to_string(cloudIndex) + ", AppVersionSigned: " + cloudVersion.value_or("") +
       " NewUserId: " + newUserId + ".");
  const float start = downloadCloudDataStartTime;
  // Comes before the index comparison because event indexes of two different players say nothing
  // about which copy is newer.
  if (IsAccountSwitch(localId, signedInId)) {
    Info("AccountSwitch.");
    return InvokeOnRecoverResult(
        RecoverData(RecoverStatus::AccountSwitchWithData, start, cloudDict, oldUserId, newUserId));
  }
  // Local 80 against cloud 80 or 75 leaves nothing to recover, and writing the local data loses no
  // progress. Local 80 against cloud 95 goes on to the version check.
  if (localIndex >= cloudIndex) {
    canRequestSaveToCloud = true;
    return InvokeOnRecoverResult(RecoverData(RecoverStatus::NotAvailable, start));
  }
  bool newer = false;
  try {
    // Thrown inside the try so that a missing version takes the same path as one that
    // Version::Parse rejects: without a readable version, the copy is not offered for recovery.
    if (!cloudVersion) throw std::invalid_argument("the copy names no app version");
    newer = Version::Parse(*cloudVersion) > Version::Parse(engine::Engine::Current().application().version);
  } catch (const std::invalid_argument& error) {
    Dbg::LogError(std::string("The saved game's version does not read, nothing to recover: ") + error.what());
    return InvokeOnRecoverResult(RecoverData(RecoverStatus::NotAvailable, start));
  }
  // Only a strictly newer writer is refused: a copy from 2.1 is not offered to an app at 2.0, but
  // one from 2.0 or 1.9 is. The result carries the version instead of the data.
  if (newer) return InvokeOnRecoverResult(RecoverData(RecoverStatus::AppVersionMissMatch, start, *cloudVersion));
  // An account switch is already ruled out, so a local id is either empty or equal to the
  // signed-in one. Empty means that this device's data was never bound to a player, and the
  // recovery brings in the cloud user; equal means the same player has further progress in the
  // cloud.
  if (localId.empty()) {
    Info("UserRecover.");
    return InvokeOnRecoverResult(RecoverData(RecoverStatus::UserRecover, start, cloudDict, oldUserId, newUserId));
  }
  Info("ProgressRecover.");
  InvokeOnRecoverResult(RecoverData(RecoverStatus::ProgressRecover, start, cloudDict, oldUserId, newUserId));
}

// The checks run left to right and stop at the first failure, so the played time is read only
// after a saved game has been opened. The answer rests on that time, not on downloaded data.
bool SaveSyncServiceGooglePlay::CanRecover() {
  return isSocialSignedIn && isSocialSignedIn() && isCloudDataOpened && !IsAccountSwitch() &&
         IsCloudDataUpToDateThanLocal(nullptr);
}

// ---- writing ---------------------------------------------------------------

bool SaveSyncServiceGooglePlay::CanSaveDataToCloud(const DatabaseItems* dbDict) {
  Info("CanSaveDataToCloud");
  if (!isSaveToCloudEnabled) {
    Info("Won't save data to cloud. SaveToCloud is disabled");
    return false;
  }
  if (!isCloudDataOpened) {
    Info("Won't save data to cloud. Cloud data is not open");
    return false;
  }
  if (!canRequestSaveToCloud) {
    Info("Won't save data to cloud. CanRequestSaveToCloud is false");
    return false;
  }
  // Exactly 120 seconds is enough; anything less refuses the save.
  if (Timer < SaveSyncConstants::AutoSaveDuration) return false;
  const auto [localId, signedInId] = GetGoogleIds();
  Info("GoogleIdDb: " + localId + ", GoogleIdSigned: " + signedInId);
  // The empty id has to be refused here: with an unbound copy, IsAccountSwitch sees no switch, and
  // the save would go on with no player to bind the data to.
  if (!isSocialSignedIn || !isSocialSignedIn() || signedInId.empty()) return false;
  if (IsAccountSwitch(localId, signedInId)) {
    Info("Won't override another users cloud data");
    return false;
  }
  // Older local progress must not replace newer cloud progress. An equal index passes, so the same
  // progress can be written again.
  if (IsCloudDataUpToDateThanLocal(dbDict)) {
    Info("Won't override cloud data");
    return false;
  }
  return dbDict != nullptr;
}

// Works on a copy of the live data, since the player's id may have to be added before writing.
// Success is reported later through OnSaveCompleted, while an exception from SaveGame is reported
// here as a failure.
void SaveSyncServiceGooglePlay::SaveDataToCloud(const DatabaseItems& live) {
  if (!CanSaveDataToCloud(&live)) return;
  // Reset before the write and not restored on failure, so a failed save also waits the full
  // interval before the next try.
  Timer = 0;
  DatabaseItems dbDict = live;
  const int32_t eventIndex = SaveSyncUtils::GetLastSavedEventIndex(dbDict);
  // Must run before ToBytes, otherwise the uploaded copy would not name its player.
  SetGoogleId(dbDict);
  // The index becomes the played time that IsCloudDataUpToDateThanLocal reads back: index 120 is
  // stored as two minutes.
  const std::chrono::seconds played(eventIndex);
  Info("Game saved to google play. DbDataVersion: " + std::to_string(played.count()));
  CurrentSyncDate = LocalNow();
  auto [bytes, size] = SaveSyncUtils::ToBytes(dbDict);
  const float start = EngineTime();
  // The completion event carries no values, so size and start are kept for OnSaveCompleted and
  // must be set before SaveGame is called.
  saveCloudDataSize = size;
  saveCloudDataStartTime = start;
  SaveStarted(eventIndex, size, start);
  try {
    googlePlaySaveService->SaveGame(DefaultSaveDataFileName, bytes,
                                    std::chrono::duration_cast<GooglePlaySaveService::Duration>(played),
                                    /*isOverrideAllowed=*/false);
  } catch (const std::exception& error) {
    Dbg::LogError(std::string("SaveGame failed. ") + error.what());
    SaveFailed(size, start, error.what());
  }
}

void SaveSyncServiceGooglePlay::OnSaveCompleted() { SaveCompleted(saveCloudDataSize, saveCloudDataStartTime); }

// Changes the given copy in place and returns the same reference. An id already in the copy ends
// the work early, and nothing is stored.
DatabaseItems& SaveSyncServiceGooglePlay::SetGoogleId(DatabaseItems& dbDict) {
  const std::string bound = SaveSyncUtils::GetFromCorePersistence<std::string>(dbDict, GoogleIdKey, "");
  if (!bound.empty()) return dbDict;
  const std::string id = signInServiceGooglePlay->GetGoogleId();
  SaveSyncUtils::SetToCorePersistence(dbDict, GoogleIdKey, id);
  // The live core persistence gets the id too, so that GetGoogleIds finds a local id from now on
  // and a later sign-in by someone else shows as an account switch.
  corePersistenceService->SetValue(GoogleIdKey, id);
  corePersistenceService->Save(false);
  Info("Setting GoogleId: ");
  Info("GoogleIdSigned: " + id);
  return dbDict;
}

// ---- the flag saved game ---------------------------------------------------

bool SaveSyncServiceGooglePlay::ParsePassedToNewSystem(const std::string& description) {
  // The character is taken as unsigned char because std::isspace and std::tolower are undefined
  // for negative values, which non-ASCII bytes can be where char is signed.
  const auto first =
      std::find_if_not(description.begin(), description.end(), [](unsigned char c) { return std::isspace(c) != 0; });
  const auto last = std::find_if_not(description.rbegin(), description.rend(), [](unsigned char c) {
                      return std::isspace(c) != 0;
                    }).base();
  // For text of nothing but white space, first stands at the end and last at the beginning; the
  // comparison keeps that reversed range from reaching the string constructor. " True " becomes
  // "True" and then "true".
  std::string word = first < last ? std::string(first, last) : std::string();
  std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
  return word == "true";
}

// Takes two steps, opening the flag's saved game and then writing its description. Both share one
// failure handler, so onFailure covers either step. The callbacks capture this, so the object must
// still exist when they run.
void SaveSyncServiceGooglePlay::SetIsPassedToNewSystem(bool value, Action onSuccess, Action onFailure) {
  const auto failed = [onFailure](signin::SavedGameRequestStatus status) {
    Dbg::LogError(std::string("SetIsPassedToNewSystem failed. Status: ") + signin::ToString(status));
    if (onFailure) onFailure();
  };
  googlePlaySaveService->OpenOrCreateFile(
      IsPassedToNewSystemKey,
      [this, value, onSuccess, failed](const signin::SavedGameMetadata& metadata) {
        googlePlaySaveService->SaveFile(
            metadata, BoolText(value),
            [this, onSuccess](const signin::SavedGameMetadata& written) {
              Info(std::string("SetIsPassedToNewSystem. SavedGameMetadata.IsOpen: ") + BoolText(written.isOpen));
              if (onSuccess) onSuccess();
            },
            failed);
      },
      failed);
}

// A failed open is reported as false, so the caller cannot tell it from a stored "False" or an
// empty description.
void SaveSyncServiceGooglePlay::IsPassedToNewSystem(BoolCallback callback) {
  googlePlaySaveService->OpenOrCreateFile(
      IsPassedToNewSystemKey,
      [this, callback](const signin::SavedGameMetadata& metadata) {
        Info(std::string("IsPassedToNewSystem. IsPassedToNewSystemMetadata.IsOpen: ") + BoolText(metadata.isOpen) +
             ". Description: " + metadata.description);
        if (callback) callback(ParsePassedToNewSystem(metadata.description));
      },
      [this, callback](signin::SavedGameRequestStatus status) {
        Info(std::string("IsPassedToNewSystem failed. Status: ") + signin::ToString(status));
        if (callback) callback(false);
      });
}

std::unique_ptr<SaveSyncService> NewSaveSyncService(
    IMonoService* monoService, IUserService* userService, DatabaseService* databaseService,
    IAnalyticsService* analyticsService, ICorePersistenceService* corePersistenceService,
    SignInServiceGooglePlay* signInService, GooglePlaySaveService* googlePlaySaveService,
    std::function<bool()> isSocialSignedIn, SaveSyncUtils::AppVersionFallback getAppVersionFallback, bool isAutoRecover,
    bool isSaveToCloudEnabled) {
  // Only these two services are checked, and their absence is taken as an unsupported platform. A
  // null user service is tolerated by the recover check; the database and core persistence
  // services are used without a check and must be given.
  if (signInService == nullptr || googlePlaySaveService == nullptr)
    throw std::logic_error("SaveSyncService - Unsupported platform");
  return std::make_unique<SaveSyncServiceGooglePlay>(monoService, userService, databaseService, analyticsService,
                                                     corePersistenceService, signInService, googlePlaySaveService,
                                                     std::move(isSocialSignedIn), std::move(getAppVersionFallback),
                                                     isAutoRecover, isSaveToCloudEnabled);
}
