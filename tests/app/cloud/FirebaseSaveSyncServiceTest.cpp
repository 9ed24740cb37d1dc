// The cloud save's rules against the real cloud server on loopback: the
// metadata the checks read is what the storage gives back for an object the
// storage service uploaded, the local side is the game's own database and
// core persistence.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/cloud/SaveSyncFixture.h"
#include "platform/engine/Application.h"
#include "save/database/DatabaseUtils.h"
#include "services/accounts/cloud_save/FirebaseSaveSyncService.h"

namespace {

using SyncError = FirebaseSaveSyncError;
using SaveSync = FirebaseSaveSyncService;
using FirebaseSaveSyncServiceTest = cloud_testing::SaveSyncTest;

TEST_F(FirebaseSaveSyncServiceTest, EventIndexesDecideUploadsAndDownloads) {
  StartLinked();
  // The last four columns are the expected answers to the four calls in the loop, in the same
  // order.
  struct Case {
    int cloud, local;
    SyncError upload, forcedUpload, download, forcedDownload;
  };
  // With the cloud at 40 and the device at 41, an upload moves the cloud forward and passes, but a
  // download would undo one event and needs to be forced. At 41 against 40 the upload is refused
  // even when forced, because that flag does not cover lost progress. Equal indexes are refused in
  // both directions unless forced or overridden.
  const Case cases[] = {
      {40, 41, SyncError::None, SyncError::None, SyncError::NotAuthorizedToDownloadProgressOverride, SyncError::None},
      {41, 40, SyncError::NotAuthorizedToUploadMetadataProgressOverride,
       SyncError::NotAuthorizedToUploadMetadataProgressOverride, SyncError::None, SyncError::None},
      {40, 40, SyncError::NotAuthorizedToUploadMetadataProgressOverride,
       SyncError::NotAuthorizedToUploadMetadataProgressOverride, SyncError::NotAuthorizedToDownloadProgressOverride,
       SyncError::None},
  };
  for (const Case& c : cases) {
    Cloud(WithSession(Meta(std::to_string(c.cloud))));
    SetLocalIndex(c.local);
    EXPECT_EQ(sync->CanSaveDataToCloud(false, false), c.upload) << c.cloud << "/" << c.local;
    EXPECT_EQ(sync->CanSaveDataToCloud(true, false), c.forcedUpload) << c.cloud << "/" << c.local;
    EXPECT_EQ(sync->CanDownloadDataFromCloud(false), c.download) << c.cloud << "/" << c.local;
    EXPECT_EQ(sync->CanDownloadDataFromCloud(true), c.forcedDownload) << c.cloud << "/" << c.local;
  }
  // Equal indexes pass with the progress override alone.
  EXPECT_EQ(sync->CanSaveDataToCloud(true, true), SyncError::None);
}

TEST_F(FirebaseSaveSyncServiceTest, OwnersVersionsAndCorruptMetadataAreRefused) {
  StartLinked();
  // The cloud metadata below carries index 60, so 70 lets the upload pass the progress check. An
  // unforced download at 70 against 60 would be refused for progress, so the owner, version and
  // corruption errors expected below also show that those checks come first.
  SetLocalIndex(70);
  // No object: upload allowed while unbound or bound to the signed-in user.
  LoadMetadata();
  ASSERT_TRUE(sync->IsMetadataLoaded());
  // Loaded but empty means the storage answered that there is no object. That differs from
  // metadata that was not loaded, which has an error of its own.
  ASSERT_FALSE(sync->Metadata().has_value());
  EXPECT_EQ(sync->CanSaveDataToCloud(true, false), SyncError::None);
  EXPECT_EQ(sync->CanDownloadDataFromCloud(false), SyncError::NotAuthorizedToDownloadMetadataNotFound);
  BindLocal(uid);
  EXPECT_EQ(sync->CanSaveDataToCloud(true, false), SyncError::None);
  BindLocal("someone-else");
  EXPECT_EQ(sync->CanSaveDataToCloud(true, false), SyncError::NotAuthorizedToUploadMetadataNotFoundOwnerMissMatch);
  // Bound to the signed-in user again, so the owner errors in the cases below come from the
  // cloud's metadata and not from the local binding.
  BindLocal(uid);

  // Each case spoils one entry of otherwise good metadata. The line is a fragment that one of the
  // two checks must log; where the upload passes, the refused download is what has to explain
  // itself.
  struct Case {
    std::function<void(cloud::CustomMetadata&)> change;
    SyncError upload, download;
    std::string line;
  };
  const std::vector<Case> cases = {
      {[](auto& m) { m[SaveSync::EventIndexKey] = "x7"; }, SyncError::NotAuthorizedToUploadMetadataCorrupted,
       SyncError::NotAuthorizedToDownloadMetadataCorrupted, "Failed to parse event index from cloud metadata: x7"},
      {[](auto& m) { m.erase(SaveSync::FirebaseIdKey); }, SyncError::NotAuthorizedToUploadMetadataCorrupted,
       SyncError::NotAuthorizedToDownloadMetadataCorrupted, "Firebase ID is not found in cloud metadata"},
      {[](auto& m) { m[SaveSync::FirebaseIdKey] = "another-uid"; },
       SyncError::NotAuthorizedToUploadMetadataOwnerMissMatch, SyncError::NotAuthorizedToDownloadOwnerMissMatch,
       "Firebase ID mismatch."},
      {[](auto& m) { m[SaveSync::AppVersionKey] = "2.0.0"; }, SyncError::None,
       SyncError::NotAuthorizedToDownloadAppVersionMissMatch, "App version mismatch."},
      {[](auto& m) { m[SaveSync::AppVersionKey] = "two"; }, SyncError::None,
       SyncError::NotAuthorizedToDownloadMetadataCorrupted, "two"},
      {[](auto& m) { m.erase(SaveSync::AppVersionKey); }, SyncError::None,
       SyncError::NotAuthorizedToDownloadMetadataCorrupted, "App version is not found in cloud metadata"},
  };
  for (const Case& c : cases) {
    // Built anew for each case, so one case's damage does not carry over into the next.
    cloud::CustomMetadata custom = WithSession(Meta("60"));
    c.change(custom);
    Cloud(custom);
    // Captured after the metadata is in place, so the line has to come from the checks and not
    // from loading.
    testing_support::LogCapture log;
    EXPECT_EQ(sync->CanSaveDataToCloud(true, false), c.upload) << c.line;
    EXPECT_EQ(sync->CanDownloadDataFromCloud(false), c.download) << c.line;
    EXPECT_TRUE(log.Contains(c.line)) << c.line;
  }
  // "1.12" is older than "1.12.0": allowed.
  cloud::CustomMetadata older = WithSession(Meta("60"));
  older[SaveSync::AppVersionKey] = "1.12";
  Cloud(older);
  // Now below the cloud's 60, so progress no longer stands in the way of an unforced download and
  // the version comparison decides the result.
  SetLocalIndex(50);
  engine().application().version = "1.12.0";
  EXPECT_EQ(sync->CanDownloadDataFromCloud(false), SyncError::None);
}

// Each step removes the obstacle that the previous expectation named, and the next error in the
// order shows. Moving a check inside the service changes which error is reported here, even if the
// same requests are refused.
TEST_F(FirebaseSaveSyncServiceTest, TheChecksGoInTheirFixedOrder) {
  StartServices();
  // Before the account is ready.
  EXPECT_EQ(sync->CanSaveDataToCloud(true, false), SyncError::NotAuthorizedToUploadFirebaseAuthNotInitialized);
  EXPECT_EQ(sync->CanDownloadDataFromCloud(true), SyncError::NotAuthorizedToDownloadFirebaseAuthNotInitialized);
  EXPECT_EQ(sync->CanDownloadMetadataFromCloud(), SyncError::NotAuthorizedToDownloadFirebaseAuthNotInitialized);
  EXPECT_EQ(sync->CanRemoveDataFromCloud(), SyncError::NotAuthorizedToRemoveFirebaseAuthNotInitialized);
  ASSERT_TRUE(Until([&] { return storage->IsInitialized(); }));
  uid = auth->GetUserId();
  // Anonymous: not linked.
  EXPECT_EQ(sync->CanSaveDataToCloud(true, false), SyncError::NotAuthorizedToUploadFirebaseAuthNotLinked);
  EXPECT_EQ(sync->CanDownloadMetadataFromCloud(), SyncError::None);
  // This changes the account on the server. The client goes on seeing an anonymous user until it
  // refreshes, which is why the refresh and the wait follow.
  ASSERT_EQ(server->AttachEmail(uid, "pat@example.test", "pat-password", false), 0);
  bool refreshed = false;
  // The handler holds a reference to a local variable, so the event is cleared once the wait is
  // over.
  auth->OnUserRefreshed.Subscribe(Event<>::Handler::From([&refreshed] { refreshed = true; }, this));
  auth->RefreshFirebaseUser(true);
  ASSERT_TRUE(Until([&] { return refreshed && auth->IsEmailLoggedIn(); }));
  auth->OnUserRefreshed.Clear();
  EXPECT_EQ(sync->CanSaveDataToCloud(true, false), SyncError::NotAuthorizedToUploadFirebaseAuthEmailNotVerified);

  // The busy flags, with the e-mail verified and metadata loaded.
  ASSERT_EQ(server->AttachEmail(uid, "pat@example.test", "pat-password", true), 0);
  // Without this reset the second wait would end at once on the first refresh's result, and the
  // checks below could still see an unverified e-mail.
  refreshed = false;
  auth->OnUserRefreshed.Subscribe(Event<>::Handler::From([&refreshed] { refreshed = true; }, this));
  auth->RefreshFirebaseUser(true);
  ASSERT_TRUE(Until([&] { return refreshed; }));
  auth->OnUserRefreshed.Clear();
  EXPECT_EQ(sync->CanSaveDataToCloud(true, false), SyncError::NotAuthorizedToUploadMetadataNotLoaded);
  EXPECT_EQ(sync->CanDownloadDataFromCloud(true), SyncError::NotAuthorizedToDownloadMetadataNotLoaded);
  // Local 1 against the cloud's 0 satisfies the progress check, so the busy flags are the one
  // thing left to refuse the upload.
  SetLocalIndex(1);
  Cloud(Meta("0"));
  // One flag is raised at a time and lowered before the next, so each error belongs to a single
  // flag. The None after the last one confirms that none was left raised.
  sync->SetIsSavingDataToCloud(true);
  EXPECT_EQ(sync->CanSaveDataToCloud(true, false), SyncError::NotAuthorizedToUploadAlreadyUploading);
  sync->SetIsSavingDataToCloud(false);
  sync->SetIsDecidingBetweenLocalOrCloudData(true);
  EXPECT_EQ(sync->CanSaveDataToCloud(true, false), SyncError::NotAuthorizedToUploadDecidingBetweenLocalOrCloudData);
  sync->SetIsDecidingBetweenLocalOrCloudData(false);
  sync->SetIsUpdatingLastSessionId(true);
  EXPECT_EQ(sync->CanSaveDataToCloud(true, false), SyncError::NotAuthorizedToUploadUpdatingLastSessionId);
  sync->SetIsUpdatingLastSessionId(false);
  sync->SetIsDownloadingDataFromCloud(true);
  EXPECT_EQ(sync->CanDownloadDataFromCloud(true), SyncError::NotAuthorizedToDownloadAlreadyDownloading);
  sync->SetIsDownloadingDataFromCloud(false);
  sync->SetIsRemovingDataFromCloud(true);
  EXPECT_EQ(sync->CanRemoveDataFromCloud(), SyncError::NotAuthorizedToRemoveAlreadyRemoving);
  sync->SetIsRemovingDataFromCloud(false);
  EXPECT_EQ(sync->CanSaveDataToCloud(true, false), SyncError::None);

  // The interval since the stored object's update time.
  const DateTime saved = *sync->LastSaveTimeUtc();
  // The clock is set by hand to 599 seconds after the stored update time, so the elapsed time in
  // the log line is exact and does not depend on how long the test takes.
  engine().wallClock().SetManual(saved.AddSeconds(599).ToUnixSeconds());
  {
    testing_support::LogCapture log;
    EXPECT_EQ(sync->CanSaveDataToCloud(false, false), SyncError::NotAuthorizedToUploadIntervalTooShort);
    EXPECT_TRUE(log.Contains("Save data to cloud is not allowed. 599 seconds passed since last save"));
  }
  // The same moment passes when the first argument is true: that flag waives the interval, though
  // it did not waive the progress check in the index test.
  EXPECT_EQ(sync->CanSaveDataToCloud(true, false), SyncError::None);

  // The forced upload has just passed, so losing the network is the one change behind this
  // refusal. The other three operations must give the same error.
  engine().application().internetReachability = engine::NetworkReachability::NotReachable;
  EXPECT_EQ(sync->CanSaveDataToCloud(true, false), SyncError::DoesNotHaveNetworkConnection);
  EXPECT_EQ(sync->CanDownloadDataFromCloud(true), SyncError::DoesNotHaveNetworkConnection);
  EXPECT_EQ(sync->CanDownloadMetadataFromCloud(), SyncError::DoesNotHaveNetworkConnection);
  EXPECT_EQ(sync->CanRemoveDataFromCloud(), SyncError::DoesNotHaveNetworkConnection);
  engine().application().internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

TEST_F(FirebaseSaveSyncServiceTest, NotSignedInAndStorageNotReadyComeBeforeTheRest) {
  StartLinked();
  // The linked account stays signed in while the storage is swapped for one that has not been
  // initialised. The account checks therefore pass and the storage is the first obstacle.
  storage->OnDestroy();
  storage = NewStorage(false);
  // The checks hold this service: a new one, not yet initialised.
  SaveSync::AppPayload none;
  // The payload goes in as a named empty value because make_unique cannot forward a bare pair of
  // braces. The constructor calls elsewhere in these tests can write the braces directly.
  sync = std::make_unique<SaveSync>(mono.get(), services->time.get(), services->persistence.get(),
                                    services->database.get(), services->analytics.get(), auth, storage.get(),
                                    services->dispatcher.get(), Serializer::Protobuf, std::move(none), false);
  EXPECT_EQ(sync->CanSaveDataToCloud(true, false), SyncError::NotAuthorizedToUploadFirebaseStorageNotInitialized);
  EXPECT_EQ(sync->CanDownloadDataFromCloud(true), SyncError::NotAuthorizedToDownloadFirebaseStorageNotInitialized);
  EXPECT_EQ(sync->CanDownloadMetadataFromCloud(), SyncError::NotAuthorizedToDownloadFirebaseStorageNotInitialized);
  EXPECT_EQ(sync->CanRemoveDataFromCloud(), SyncError::NotAuthorizedToRemoveFirebaseStorageNotInitialized);
  bool loggedOut = false;
  // The storage is still not initialised after the logout, yet the errors below name the login.
  // This fixes the login check ahead of the storage check.
  auth->LogOut(
      true, [&] { loggedOut = true; }, nullptr);
  ASSERT_TRUE(Until([&] { return loggedOut; }));
  EXPECT_EQ(sync->CanSaveDataToCloud(true, false), SyncError::NotAuthorizedToUploadFirebaseAuthNotLoggedIn);
  EXPECT_EQ(sync->CanDownloadDataFromCloud(true), SyncError::NotAuthorizedToDownloadFirebaseAuthNotLoggedIn);
  EXPECT_EQ(sync->CanDownloadMetadataFromCloud(), SyncError::NotAuthorizedToDownloadFirebaseAuthNotLoggedIn);
  EXPECT_EQ(sync->CanRemoveDataFromCloud(), SyncError::NotAuthorizedToRemoveFirebaseAuthNotLoggedIn);
  // With nobody signed in there is no id to bind the save to, so the call reports that instead of
  // returning an unbound save.
  EXPECT_EQ(sync->GetSaveData(false).error, SyncError::NotAuthorizedToGetSaveDataFirebaseIdEmpty);
}

TEST_F(FirebaseSaveSyncServiceTest, GetSaveDataBindsTheDatabaseOnceAndKeepsItsSizeLimit) {
  StartLinked();
  DatabaseService& database = *services->database;
  // Read-only: nothing bound.
  const SaveSync::SaveData shown = sync->GetSaveData(true);
  // Passing true asks for the data without binding it: the returned id is empty and the database
  // has gained no owner.
  EXPECT_EQ(shown.error, SyncError::None);
  EXPECT_EQ(shown.firebaseId, std::string());
  EXPECT_EQ(SaveSync::GetFromCorePersistence<std::string>(database.GetAll(), SaveSync::FirebaseIdKey, ""), "");

  // The count test gives 0 when the row does not exist yet, so the comparison below also holds for
  // a row that is created by the binding.
  const int appVersionBefore = database.GetAll().count("app_version") ? database.GetAll()["app_version"].version : 0;
  SetLocalIndex(7);
  const SaveSync::SaveData bound = sync->GetSaveData(false);
  ASSERT_EQ(bound.error, SyncError::None);
  EXPECT_EQ(bound.firebaseId, uid);
  EXPECT_EQ(bound.eventIndex, 7);
  const Json row = Json::parse(database.GetAll()[SaveSync::CorePersistenceKey].data);
  // Core persistence stores each value as JSON text inside its own row, so a string keeps its
  // quotes. An id of abc reads back here as "abc" with the quotes included, while GetValue on the
  // next line returns it decoded.
  EXPECT_EQ(row[SaveSync::FirebaseIdKey], "\"" + uid + "\"");
  EXPECT_EQ(services->persistence->GetValue(SaveSync::FirebaseIdKey, Json()), uid);
  // Exactly one step up: binding must write this row once, neither leaving it alone nor writing it
  // twice.
  EXPECT_EQ(database.GetAll()["app_version"].version, appVersionBefore + 1);
  // The bytes are the database, with its binding.
  const DatabaseItems restored = DatabaseUtils::Deserialize(Serializer::Protobuf, *bound.bytes);
  // The binding must be written before the bytes are made. Otherwise the uploaded copy would lack
  // its owner although the local database has one.
  EXPECT_EQ(SaveSync::GetFromCorePersistence<std::string>(restored, SaveSync::FirebaseIdKey, ""), uid);

  // Sizes at the limit: one filler row grown until the whole serialises to the size.
  const auto sizeWith = [&](size_t filler) {
    // Every call overwrites the same row, so the sizes do not add up over calls. The stored text
    // is two characters longer than the filler because of the JSON quotes.
    database.SetData("filler", "\"" + std::string(filler, 'f') + "\"", false);
    services->persistence->Save(false);
    return static_cast<int64_t>(DatabaseUtils::Serialize(Serializer::Protobuf, database.GetAll()).size());
  };
  // One byte below the limit of 1048576 and two bytes above it.
  for (const int64_t target : {int64_t{1048575}, int64_t{1048578}}) {
    size_t filler = 1000000;
    // Each step corrects the filler by the remaining difference. If 1000000 characters serialise
    // to 1000200 bytes, the filler grows by 48375 to reach 1048575. Length fields can themselves
    // grow with the text, so one correction may miss by a little and the loop goes round again. A
    // negative difference also works, since unsigned addition wraps.
    for (int step = 0; step < 8 && sizeWith(filler) != target; ++step) filler += target - sizeWith(filler);
    ASSERT_EQ(sizeWith(filler), target);
    testing_support::LogCapture log;
    // The database was bound earlier in this test, so binding adds nothing here and the size
    // measured above is the size that gets judged.
    const SaveSync::SaveData data = sync->GetSaveData(false);
    if (target <= SaveSync::MaxSaveFileSize) {
      EXPECT_EQ(data.error, SyncError::None);
      EXPECT_EQ(static_cast<int64_t>(data.bytes->size()), target);
    } else {
      EXPECT_EQ(data.error, SyncError::SaveDataSizeTooBig);
      // A refused save carries no bytes at all, so a caller has to look at the error before it
      // reads them.
      EXPECT_FALSE(data.bytes.has_value());
      EXPECT_TRUE(
          log.Contains("Save data to cloud failed. Save data size is too big. Max size: 1048576, Current size: "));
    }
  }
}

TEST_F(FirebaseSaveSyncServiceTest, DescriptionsSessionIdsAndThePayload) {
  EXPECT_EQ(std::string(FirebaseSaveSyncErrorExtensions::GetDescription(SyncError::None)), "No error.");
  // These numbers have no description of their own and must get the fallback text, the negative
  // one included.
  for (const int value : {13, 40, -1})
    EXPECT_EQ(std::string(FirebaseSaveSyncErrorExtensions::GetDescription(static_cast<SyncError>(value))),
              "Unrecognized error.")
        << value;
  EXPECT_EQ(std::string(FirebaseSaveSyncErrorExtensions::GetDescription(SyncError::SaveDataSizeTooBig)),
            "Save data size too big.");

  StartLinked();
  // regex_match has to cover the whole string, so a longer id or one with a lowercase letter fails
  // too.
  const std::regex shape("[A-Z0-9]{32}");
  EXPECT_TRUE(std::regex_match(sync->SessionId(), shape));
  // Built from the same collaborators and the same user, so a different id shows that the session
  // belongs to the service object.
  SaveSync other(mono.get(), services->time.get(), services->persistence.get(), services->database.get(),
                 services->analytics.get(), auth, storage.get(), services->dispatcher.get(), Serializer::Protobuf, {},
                 false);
  EXPECT_TRUE(std::regex_match(other.SessionId(), shape));
  EXPECT_NE(other.SessionId(), sync->SessionId());

  // The payload's entries are functions that run on each request. The same service therefore gives
  // 12 now and -1 once the level has no value.
  level = 12;
  EXPECT_EQ(sync->GetAppPayloadJson(), "{\"player_level\":12}");
  level.reset();
  EXPECT_EQ(sync->GetAppPayloadJson(), "{\"player_level\":-1}");
  // Entries go up in the order they were registered, not by name.
  SaveSync::AppPayload two{{"zeta", [] { return Json(1); }}, {"alpha", [] { return Json("a"); }}};
  SaveSync ordered(mono.get(), services->time.get(), services->persistence.get(), services->database.get(),
                   services->analytics.get(), auth, storage.get(), services->dispatcher.get(), Serializer::Protobuf,
                   std::move(two), false);
  EXPECT_EQ(ordered.GetAppPayloadJson(), "{\"zeta\":1,\"alpha\":\"a\"}");

  cloud::CustomMetadata custom = WithSession(Meta("1"));
  // GetAppPayload reads what the cloud's metadata holds, whereas GetAppPayloadJson above builds
  // the text from the local entries. The two need not agree.
  custom[SaveSync::AppPayloadKey] = "{\"player_level\":12}";
  Cloud(custom);
  EXPECT_EQ(sync->GetAppPayload(), (std::map<std::string, Json>{{"player_level", 12}}));
  // An empty text counts as no payload and passes silently. "[1]" is valid JSON but not an object,
  // so it costs exactly one warning. Both give an empty map and not an error.
  for (const char* text : {"", "[1]"}) {
    custom[SaveSync::AppPayloadKey] = text;
    Cloud(custom);
    testing_support::LogCapture log;
    EXPECT_TRUE(sync->GetAppPayload().empty()) << text;
    size_t warnings = 0;
    // Other severities are left out, so additional information lines do not upset the count.
    for (const auto& line : log.lines()) warnings += line.severity == engine::LogSeverity::Warning ? 1 : 0;
    EXPECT_EQ(warnings, std::string(text).empty() ? 0u : 1u) << text;
  }
}

}  // namespace
