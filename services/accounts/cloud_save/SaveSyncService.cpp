/*
 * Carries the platform-independent part of saving to and recovering from the cloud: timing,
 * recover, analytics and event raising. Database writes are forwarded to the derived class's
 * SaveDataToCloud, and the SaveStarted, SaveCompleted and SaveFailed steps turn a write's progress
 * into analytics followed by a game event. A successful sign-in only opens the metadata. A recover
 * runs separately through StartRecover, which must replace the database before it reports success
 * and asks for the reload. Durations come from the engine clock, while sync dates use the device's
 * local time.
 */
#include "services/accounts/cloud_save/SaveSyncService.h"

#include <exception>
#include <stdexcept>

#include "framework/services/IMonoService.h"
#include "framework/services/IUserService.h"
#include "framework/utils/Dbg.h"
#include "platform/engine/Engine.h"
#include "save/database/DatabaseService.h"
#include "services/accounts/cloud_save/SaveSyncUtils.h"
#include "services/accounts/signin/AuthenticationData.h"
#include "services/ads/analytics/AnalyticsEventType.h"
#include "services/ads/analytics/IAnalyticsService.h"
#include "services/engagement/time/TimeService.h"

// The pointers are kept but not deleted here. Without a mono service or database the matching
// listeners are skipped, and without analytics the events are only logged; a recover, however,
// needs a database.
SaveSyncService::SaveSyncService(IMonoService* mono, IUserService* user, DatabaseService* database,
                                 IAnalyticsService* analytics, bool saveToCloudEnabled)
    : monoService(mono),
      userService(user),
      databaseService(database),
      analyticsService(analytics),
      isSaveToCloudEnabled(saveToCloudEnabled) {}

SaveSyncService::~SaveSyncService() = default;

void SaveSyncService::Info(const std::string& line) const { Dbg::Log(line, SaveSyncConstants::LogColor); }

// Start times handed to the save and recover methods must come from this same clock, because
// durations are plain differences: a start of 12.5 and a present time of 15 give 2.5 seconds.
float SaveSyncService::EngineTime() { return static_cast<float>(engine::GetTime().time); }

// This clock follows the device's settings and can jump, so it serves for dates and not for
// measuring durations.
DateTime SaveSyncService::LocalNow() { return TimeService::DeviceLocalNow(); }

// From here each write the database announces reaches SaveDataToCloud through OnDatabaseWritten,
// and whether it goes to the cloud is decided there.
void SaveSyncService::OnInit() {
  if (databaseService != nullptr)
    databaseService->SetValue += Event<const DatabaseItems&>::Handler(this, &SaveSyncService::OnDatabaseWritten);
  LastSyncDate.reset();
  Status = ServiceStatus::INITIALIZED;
  if (monoService != nullptr) {
    monoService->AddPauseListener(IMonoService::BoolAction(this, &SaveSyncService::OnPause));
    monoService->AddUpdateListener(IMonoService::Action(this, &SaveSyncService::OnUpdate));
  }
}

// Mirrors the registrations in OnInit. A listener left behind would still be called on each frame,
// pause or write after this service is gone.
void SaveSyncService::OnDestroy() {
  if (databaseService != nullptr)
    databaseService->SetValue -= Event<const DatabaseItems&>::Handler(this, &SaveSyncService::OnDatabaseWritten);
  if (monoService != nullptr) {
    monoService->RemovePauseListener(IMonoService::BoolAction(this, &SaveSyncService::OnPause));
    monoService->RemoveUpdateListener(IMonoService::Action(this, &SaveSyncService::OnUpdate));
  }
  Status = ServiceStatus::DESTROYED;
}

// Nothing here caps the timer or sets it back to zero. After ResetTimer puts it at 120, half a
// second of frames makes it 120.5.
void SaveSyncService::OnUpdate() { Timer += engine::GetTime().deltaTime; }

// Does nothing by itself, but OnInit registers it, so an override in a derived class receives
// pauses without registering again.
void SaveSyncService::OnPause(bool /*paused*/) {}

// A sign-in that did not succeed ends with a log line and raises no event, so listeners must not
// wait for an answer to every sign-in.
void SaveSyncService::OnSocialSignIn(const AuthenticationData& data) {
  if (data.Status != AuthenticationStatus::Success) {
    Info("SocialSignIn failed. Not gonna start sync.");
    return;
  }
  Info("[SaveSyncService] StartSync");
  DownloadCloudMetadata();
}

// ---- the recover -----------------------------------------------------------

void SaveSyncService::LoadCloudData(const RecoverData& data) {
  // Checked before the database is touched, so a result without a copy leaves the rows as they
  // are. StartRecover catches the exception and reports it.
  if (!data.DbDict) throw std::invalid_argument("The recover result " + data.GetStatusString() + " holds no data");
  Info("Remove old data");
  Info("Load new data");
  // One transaction: the file and memory hold the copy, or keep the old rows.
  databaseService->Restore(*data.DbDict);
  // Comes after Restore has returned, so a listener that reads the database finds the new rows. If
  // Restore throws, this is skipped.
  InvokeOnDataLoaded();
}

void SaveSyncService::StartRecover(const RecoverData& data) {
  Info("Start Recover");
  // Raised before the outcome is known, so listeners hear it for a recover that fails too. The
  // failure path raises no event of its own and shows up only in the log and analytics.
  InvokeOnRecoverStarted();
  Info("LoadCloudData");
  try {
    LoadCloudData(data);
  } catch (const std::exception& error) {
    Dbg::LogError(std::string("The recover failed; the local data is kept: ") + error.what());
    // A size of 0 keeps the "size" entry out of the event, as nothing was loaded.
    SendCloudSaveEvent(CloudSaveEventType::Load, CloudSaveEventStep::Fail, EngineTime() - data.StartTime, 0,
                       data.OldUserId, data.NewUserId, std::string(error.what()));
    return;
  }
  Info("Send OnlineSync Event");
  SendOnlineSyncEvent(data);
  Info("Send CloudSave Event");
  // The step is derived from the data's status, not from the replacement, which has succeeded by
  // now. If it is Fail, the status text goes along as the details; otherwise details are left out.
  const CloudSaveEventStep step = data.GetCloudSaveEventStep();
  // The copy is the database now, with the "app_version" row the load stamped.
  SendCloudSaveEvent(
      CloudSaveEventType::Load, step, EngineTime() - data.StartTime,
      SaveSyncUtils::GetLoadSize(databaseService->GetAll()), data.OldUserId, data.NewUserId,
      step == CloudSaveEventStep::Fail ? std::optional<std::string>(data.GetStatusString()) : std::nullopt);
  Info("Start Reload");
  // Must stay last: the listener restarts the game, and by now both analytics events have been
  // handed over.
  InvokeOnStartReload();
}

void SaveSyncService::SendOnlineSyncEvent(const RecoverData& data) {
  Info(data.ToString());
  Json map = Json::object();
  // A missing id is sent as an empty string, so all three keys are present in every event.
  // SendCloudSaveEvent differs and leaves absent ids out.
  map["old_user_id"] = data.OldUserId.value_or("");
  map["new_user_id"] = data.NewUserId.value_or("");
  map["type"] = data.GetStatusString();
  Info(std::string("AnalyticsService.IsNull: ") + (analyticsService == nullptr ? "True" : "False"));
  if (analyticsService != nullptr)
    analyticsService->TrackCustomEvent(SaveSyncConstants::OnlineSyncEventId, map, AnalyticsEventType::Framework);
}

// ---- "cloud_save" ----------------------------------------------------------

void SaveSyncService::SendCloudSaveEvent(CloudSaveEventType type, CloudSaveEventStep step, float duration, int64_t size,
                                         const std::optional<std::string>& oldUserId,
                                         const std::optional<std::string>& newUserId,
                                         const std::optional<std::string>& details) {
  Json data = Json::object();
  data["type"] = ToString(type);
  data["step"] = ToString(step);
  data["backend_name"] = GetSaveSyncServiceName();
  data["duration"] = duration;
  // Zero stands for no size to report, so an empty save cannot be told apart from one whose size
  // was not given.
  if (size != 0) data["size"] = size;
  // The mapping appears when at least one id is known and holds just the known ones: an old id "a"
  // with no new id gives {"old_user_id": "a"}.
  if (oldUserId || newUserId) {
    Json ids = Json::object();
    if (oldUserId) ids["old_user_id"] = *oldUserId;
    if (newUserId) ids["new_user_id"] = *newUserId;
    data["id_mapping"] = ids;
  }
  if (details) data["details"] = *details;
  // Logged before the null check, so the event can be followed in the log even without an
  // analytics service.
  Info(std::string("Event: ") + SaveSyncConstants::CloudSaveEventId + ", event_data: " + data.dump());
  if (analyticsService != nullptr)
    analyticsService->TrackCustomEvent(SaveSyncConstants::CloudSaveEventId, data, AnalyticsEventType::Framework);
}

void SaveSyncService::SaveStarted(int32_t eventIndex, int64_t size, float startTime) {
  SendCloudSaveEvent(CloudSaveEventType::Save, CloudSaveEventStep::Start, startTime, size, std::nullopt, std::nullopt,
                     std::nullopt);
  // The index goes to listeners only and is not part of the analytics event. Widening it from
  // int32_t to double loses nothing.
  InvokeOnSaveToCloudStarted(eventIndex);
}

void SaveSyncService::SaveCompleted(int64_t size, float startTime) {
  // Takes the moment the write was requested, not when it finished: a write begun at 10:00:00 and
  // done at 10:00:04 leaves 10:00:00. It is set before the event is raised, so listeners already
  // read the new date.
  LastSyncDate = CurrentSyncDate;
  SendCloudSaveEvent(CloudSaveEventType::Save, CloudSaveEventStep::Success, EngineTime() - startTime, size,
                     std::nullopt, std::nullopt, std::nullopt);
  InvokeOnSaveToCloudCompleted();
}

// LastSyncDate is left alone, so it still names the last write that completed.
void SaveSyncService::SaveFailed(int64_t size, float startTime, const std::string& details) {
  SendCloudSaveEvent(CloudSaveEventType::Save, CloudSaveEventStep::Fail, EngineTime() - startTime, size, std::nullopt,
                     std::nullopt, details);
  InvokeOnSaveToCloudFailed();
}

void SaveSyncService::LoadStarted(float startTime) {
  SendCloudSaveEvent(CloudSaveEventType::Load, CloudSaveEventStep::Start, startTime, 0, std::nullopt, std::nullopt,
                     std::nullopt);
  InvokeOnDataDownloadStarted();
}

// ---- the events ------------------------------------------------------------

void SaveSyncService::InvokeOnMetadataDownloaded() {
  // This wrapper and those below log first and raise second, so the log names the event ahead of
  // whatever its listeners write. Raising an event directly would lose that trace.
  Info("InvokeOnMetadataDownloaded");
  OnMetadataDownloaded.Raise();
}
void SaveSyncService::InvokeOnMetadataLoaded() {
  Info("InvokeOnMetadataLoaded");
  OnMetadataLoaded.Raise();
}
void SaveSyncService::InvokeOnDataDownloadStarted() {
  Info("InvokeOnDataDownloadStarted");
  OnDataDownloadStarted.Raise();
}
void SaveSyncService::InvokeOnDataDownloadCompleted() {
  Info("InvokeOnDataDownloadCompleted");
  OnDataDownloadCompleted.Raise();
}
void SaveSyncService::InvokeOnDataLoaded() {
  Info("InvokeOnDataLoaded");
  OnDataLoaded.Raise();
}
void SaveSyncService::InvokeOnSaveToCloudStarted(double eventIndex) {
  Info("InvokeOnSaveToCloudStarted");
  OnSaveToCloudStarted.Raise(eventIndex);
}
void SaveSyncService::InvokeOnSaveToCloudCompleted() {
  Info("InvokeOnSaveToCloudCompleted");
  OnSaveToCloudCompleted.Raise();
}
void SaveSyncService::InvokeOnSaveToCloudFailed() {
  Info("InvokeOnSaveToCloudFailed");
  OnSaveToCloudFailed.Raise();
}
void SaveSyncService::InvokeOnRecoverResult(const RecoverData& data) {
  Info("InvokeOnRecoverResult");
  // Listeners get a reference to the caller's record, so one that needs it after returning has to
  // copy it, as the recover popup does.
  OnRecoverResult.Raise(data);
}
void SaveSyncService::InvokeOnRecoverStarted() {
  Info("InvokeOnRecoverStarted");
  OnRecoverStarted.Raise();
}
void SaveSyncService::InvokeOnStartReload() {
  Info("InvokeOnStartReload");
  OnStartReload.Raise();
}
