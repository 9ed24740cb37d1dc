// The cloud save's flows and the game's side of them against the real cloud
// server on loopback: the start of a run, uploads, downloads, removal, the
// recover into the game's own database, upload points and the popups.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cloud/GameBinary.h"
#include "app/cloud/SaveSyncFixture.h"
#include "app/save/RawDatabase.h"
#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "ecs/Contexts.h"
#include "framework/script/VelkScript.h"
#include "framework/utils/compression/CompressionUtils.h"
#include "game/shop/store/StoreHandlerService.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEventSystems.h"
#include "platform/cloud/Auth.h"
#include "platform/signin/IdentityProviders.h"
#include "save/SaveService.h"
#include "save/database/DatabaseUtils.h"
#include "services/accounts/cloud_save/FirebaseCloudSaveHelper.h"
#include "services/accounts/cloud_save/FirebaseLoginHelper.h"
#include "services/accounts/cloud_save/FirebaseRecoverHelper.h"
#include "services/accounts/cloud_save/FirebaseSaveSyncHandlerService.h"
#include "support/Currencies.h"
#include "support/FileStore.h"
#include "ui/popups/ConfirmationPopupProperties.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/UIHelper.h"

namespace {

using SyncError = FirebaseSaveSyncError;
using cloud_testing::SaveSync;
using Handler = FirebaseSaveSyncHandlerService;

// The "cloud_save" events the service logged, in order.
std::vector<Json> CloudSaveEvents(const testing_support::LogCapture& log) {
  std::vector<Json> events;
  // Each event is one log line: this prefix, then the event's data as a JSON object. Lines without
  // the prefix are skipped, so the result keeps the order of logging and other events do not
  // disturb the indexes the tests use.
  const std::string mark = "Event: cloud_save, event_data: ";
  for (const std::string& line : log.texts())
    if (const size_t at = line.find(mark); at != std::string::npos) {
      // The line ends in the colour tag's closing.
      const std::string rest = line.substr(at + mark.size());
      // Cutting after the last closing brace keeps nested objects whole and drops the tag. With no
      // brace at all, rfind gives npos, adding one wraps to zero, and the parse gets an empty
      // string, which it rejects.
      events.push_back(Json::parse(rest.substr(0, rest.rfind('}') + 1)));
    }
  return events;
}

// Puts the game's upload handler on top of the base fixture's sync service and records what both
// report: choices asked for, other devices met and restarts requested. Tests act on the sync or
// the helpers, wait with Until for an answer, then compare the server's own record, the popups
// shown and the log. ASSERT in a helper method leaves only that helper, so the calling test runs
// on after such a failure.
class CloudSaveFlowsTest : public cloud_testing::SaveSyncTest {
 protected:
  void SetUp() override {
    // Set before the base SetUp so that it is in place for whatever the base starts there.
    withFlows = true;
    SaveSyncTest::SetUp();
    // The contexts and the lists of shown popups are shared by the whole process. They are emptied
    // before and after each test, so entities or popups of one test cannot satisfy a check in the
    // next.
    Contexts::sharedInstance().Reset();
    UIViews::Popup::Generic.ClearShown();
    UIViews::Popup::SelectSave.ClearShown();
  }
  void TearDown() override {
    // One test deletes the player's data, after which the database refuses writes for the rest of
    // the process. Lifting that here lets the tests that follow in the same process write again.
    DatabaseService::AllowWritesForTests();
    SaveSyncTest::TearDown();
    UIViews::Popup::Generic.ClearShown();
    UIViews::Popup::SelectSave.ClearShown();
    Contexts::sharedInstance().Reset();
  }
  // Runs once per run of the game, from NewRun as well, so a test that starts a second run gets a
  // fresh handler with no points left from the first.
  void StartMore() override {
    SaveSyncTest::StartMore();
    handler = std::make_unique<Handler>(sync.get(), nullptr);
    // Stands in for the game's restart: it counts the request and, while finishReload is true,
    // reports completion inside the call. It is set before OnInit so that no reload can reach the
    // handler without it.
    handler->reloadGame = [this](const SaveSync::Completion& done) {
      ++reloads;
      if (finishReload) done();
    };
    handler->OnInit();
    // The payload is copied into the list, because the test reads it well after the event has
    // returned.
    sync->OnDecideBetweenLocalOrCloudData.Subscribe(
        Event<const SaveSync::Payload&>::Handler::From([this](const SaveSync::Payload& p) { decisions.push_back(p); }));
    sync->OnPlayingAtDifferentDevice.Subscribe(
        Event<const SaveSync::Payload&>::Handler::From([this](const SaveSync::Payload&) { ++differentDevice; }));
  }
  // The handler holds a plain pointer to the sync service, so it is shut down and freed before the
  // base stops its services. The null check lets this run when no handler was made.
  void StopMore() override {
    if (handler) handler->OnDestroy();
    handler.reset();
    SaveSyncTest::StopMore();
  }
  // A new run of the game over the same data folder and account: the start
  // of the run goes through at once, the storage being ready.
  void NewRun() {
    // Stopping and starting again clears the recorded decisions but not reloads or
    // differentDevice, which count over the whole test. Waiting for the session id update to end
    // matters because the metadata written at the start would otherwise race with the test's next
    // step.
    StopMore();
    decisions.clear();
    StartMore();
    ASSERT_TRUE(Until([&] { return !sync->IsUpdatingLastSessionId(); }));
  }
  // The usual opening of a test: a linked account, its metadata read and this run's session id
  // dealt with. Without the wait, an upload could be refused with
  // NotAuthorizedToUploadMetadataNotLoaded, as the test without a network shows.
  void StartFlows() {
    StartLinked();
    ASSERT_TRUE(Until([&] { return sync->IsMetadataLoaded() && !sync->IsUpdatingLastSessionId(); }));
  }
  std::string Path() const { return SaveSync::SavePath(uid); }

  // The outcome of one asynchronous call. Neither member set means no answer yet, which is what
  // done() tells apart from a success or a failure.
  struct Result {
    bool succeeded = false;
    std::optional<SyncError> error;
    std::string message;
    bool done() const { return succeeded || error.has_value(); }
  };
  // The returned callback writes through a reference, so the Result has to outlive the call it is
  // passed to. That is why tests wait for done() before the Result leaves scope.
  SaveSync::FailureCallback Failure(Result& r) {
    return [&r](SyncError e, const std::string& m) {
      r.error = e;
      r.message = m;
    };
  }
  // Uploads and waits for the answer. The check right after the call holds the service to
  // answering on a later turn. If the wait runs out, the returned Result has neither success nor
  // error, so a caller checking either one fails too.
  Result Upload(bool force = true) {
    Result r;
    sync->UploadSaveData(
        force, nullptr, [&r] { r.succeeded = true; }, Failure(r));
    EXPECT_FALSE(r.done()) << "answered inside the call";
    EXPECT_TRUE(Until([&] { return r.done(); }));
    return r;
  }
  // Writes the record into the game's database, as a save does.
  void Row(const std::string& key, const std::string& value) {
    // The value is stored as JSON text, so cloud becomes "cloud" with its quotes. RowValue undoes
    // this by parsing. The flush puts the row in the file as well, where a second DatabaseService
    // can read it.
    services->database->GetAll()[key] = DatabaseItem{key, Json(value).dump(), DatabaseDate::LocalNow(), 1};
    services->database->Flush();
  }
  // Reads the rows in memory, not the file. Tests that care about the file open a second
  // DatabaseService. A missing key gives nullopt, which differs from a row holding an empty
  // string.
  std::optional<std::string> RowValue(const std::string& key) {
    const DatabaseItems& all = services->database->GetAll();
    const auto found = all.find(key);
    if (found == all.end()) return std::nullopt;
    return Json::parse(found->second.data).get<std::string>();
  }
  // The custom metadata a save of this account carries. Values are text throughout, so the index
  // 41 is sent as "41", and the payload is itself a JSON string inside the metadata.
  cloud::CustomMetadata Stored(int index, const std::string& session, const std::string& payload) const {
    return {{SaveSync::FirebaseIdKey, uid},
            {SaveSync::EventIndexKey, std::to_string(index)},
            {SaveSync::AppVersionKey, "1.12.5"},
            {SaveSync::AppPayloadKey, payload},
            {SaveSync::LastSessionIdKey, session}};
  }
  // Puts an object on the server directly, past the client, so the sync service knows nothing of
  // it until it next reads the metadata.
  bool Plant(const std::string& bytes, const cloud::CustomMetadata& custom) {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [k, v] : custom) json[k] = v;
    return server->PlantObject(Path(), bytes, json);
  }

  // The next upload meets the other device's session: the popup that stays,
  // no answer to the caller, and no more uploads this run.
  void ExpectUploadsStoppedByAnotherDevice() {
    // Earlier popups are cleared so that the count of exactly one below covers this upload alone.
    // The check on differentDevice also needs that no other device was met earlier in the test.
    UIViews::Popup::Generic.ClearShown();
    Result r;
    sync->UploadSaveData(
        true, nullptr, [&r] { r.succeeded = true; }, Failure(r));
    // The wait is on the event, since the callbacks are expected to stay silent. Settling and
    // running two more frames then gives a late answer time to arrive, so the check that none came
    // means something.
    ASSERT_TRUE(Until([&] { return differentDevice > 0; }));
    SettleQuiet();
    RunFrames(2);
    EXPECT_FALSE(r.done()) << "the caller does not hear of it";
    EXPECT_EQ(differentDevice, 1);
    ASSERT_EQ(UIViews::Popup::Generic.Shown().size(), 1u);
    const GenericPopupProperties& popup = UIViews::Popup::Generic.Shown().back();
    EXPECT_EQ(popup.text, UIHelper::Translate("UI/cloud_save/different_device"));
    EXPECT_TRUE(popup.title.empty());
    // The button list has to be present and empty, which is not the same as being unset. With
    // closing and background clicks off as well, the player has no way to dismiss the popup.
    ASSERT_TRUE(popup.buttons.has_value());
    EXPECT_TRUE(popup.buttons->empty());
    EXPECT_FALSE(popup.canClosePopup);
    EXPECT_FALSE(popup.closeOnBackgroundClicked);
    // The refusal has the same code as an open choice between local and cloud data, so the code
    // alone does not tell the two states apart.
    EXPECT_EQ(sync->CanSaveDataToCloud(true, true), SyncError::NotAuthorizedToUploadDecidingBetweenLocalOrCloudData);
  }

  std::unique_ptr<Handler> handler;
  std::vector<SaveSync::Payload> decisions;
  // Tests compare this and reloads with exact numbers, so a second notice or a second restart
  // fails them too.
  int differentDevice = 0;
  int reloads = 0;
  // When false, a requested restart is counted but its completion is not reported.
  bool finishReload = true;
};

TEST_F(CloudSaveFlowsTest, AStartWritesThisRunsSessionIdAndAsksOnlyWhenTheCloudIsAhead) {
  StartFlows();
  struct Case {
    int cloud, local;
    size_t decisions;
  };
  // Only a cloud index greater than the local one asks: 41 against 40 gives one decision and one
  // popup, while 40 against 40 gives none. Both cases write the session id.
  for (const Case c : {Case{41, 40, 1}, Case{40, 40, 0}}) {
    ASSERT_TRUE(Plant("x", Stored(c.cloud, "EARLIERRUN", "{\"player_level\":7}")));
    BindLocal(uid);
    SetLocalIndex(c.local);
    UIViews::Popup::SelectSave.ClearShown();
    // Counted before the new run, so the difference of one afterwards is the start's own write and
    // a second write would fail the check.
    const int writes = server->CallCount("storage/update_metadata");
    NewRun();
    RunFrames(2);
    EXPECT_EQ(server->CallCount("storage/update_metadata"), writes + 1) << c.cloud;
    const nlohmann::json stored = server->ObjectMetadata(Path());
    EXPECT_EQ(stored["custom"]["last_session_id"], sync->SessionId());
    // The index written back is the planted one, not the local one. In the first case it stays 41
    // although the local index is 40, so taking over the session does not hide that the cloud is
    // ahead.
    EXPECT_EQ(stored["custom"]["event_index"], std::to_string(c.cloud)) << "the rest copied";
    EXPECT_TRUE(log.Contains("Updating last session ID. StoragePath: " + Path() + ". SessionId: " + sync->SessionId()));
    ASSERT_EQ(decisions.size(), c.decisions) << c.cloud;
    ASSERT_EQ(UIViews::Popup::SelectSave.Shown().size(), c.decisions);
    if (c.decisions == 0) continue;
    EXPECT_EQ(decisions.front().at("player_level"), Json(7));
    EXPECT_EQ(UIViews::Popup::SelectSave.Shown().back().cloudPlayerLevel, 7);
    EXPECT_EQ(UIViews::Popup::SelectSave.Shown().back().priority, UIPopupPriority::Top);
    // Uploads stay refused while the question is open. Otherwise the older local progress could
    // replace the newer cloud save before the player has answered.
    EXPECT_EQ(sync->CanSaveDataToCloud(true, false), SyncError::NotAuthorizedToUploadDecidingBetweenLocalOrCloudData);
  }
}

TEST_F(CloudSaveFlowsTest, WithoutANetworkAtTheStartUploadsWaitForAResumeToReadTheMetadata) {
  engine().application().internetReachability = engine::NetworkReachability::NotReachable;
  StartLinked();
  RunFrames(3);
  EXPECT_TRUE(log.Contains("No network connection. Skip updating last session ID"));
  // The skipped update must not leave the updating flag up, since a flag that stays up would make
  // anything waiting for it wait on.
  EXPECT_FALSE(sync->IsUpdatingLastSessionId());
  engine().application().internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  // The network is back, but the metadata have not been read in this run, so whether the cloud is
  // ahead is unknown and uploading is still refused.
  EXPECT_EQ(sync->CanSaveDataToCloud(true, false), SyncError::NotAuthorizedToUploadMetadataNotLoaded);
  EXPECT_EQ(Upload().error, SyncError::NotAuthorizedToUploadMetadataNotLoaded);
  // A false argument means the game resumes, and this is what makes the service read the metadata.
  // Nothing else in the test triggers the read.
  sync->OnPause(false);
  ASSERT_TRUE(Until([&] { return sync->IsMetadataLoaded(); }));
  EXPECT_EQ(sync->CanSaveDataToCloud(true, false), SyncError::None);
}

TEST_F(CloudSaveFlowsTest, AnUploadStoresTheDatabaseWithItsMetadataAndASecondOneWaits) {
  StartFlows();
  Row("marker", "first");
  Result first;
  Result second;
  sync->UploadSaveData(
      true, nullptr, [&first] { first.succeeded = true; }, Failure(first));
  // Called while the first upload is still running, with no frame between them. Its refusal must
  // not disturb the first, which goes on to succeed.
  sync->UploadSaveData(
      true, nullptr, [&second] { second.succeeded = true; }, Failure(second));
  EXPECT_FALSE(second.done()) << "a refusal too comes on a later turn";
  ASSERT_TRUE(Until([&] { return first.done() && second.done(); }));
  EXPECT_TRUE(first.succeeded) << first.message;
  EXPECT_EQ(second.error, SyncError::NotAuthorizedToUploadAlreadyUploading);
  EXPECT_EQ(second.message, "User is not authorized to save data to cloud");
  EXPECT_FALSE(sync->IsSavingDataToCloud());

  const nlohmann::json stored = server->ObjectMetadata(Path());
  EXPECT_EQ(stored["custom"]["firebase_id"], uid);
  EXPECT_EQ(stored["custom"]["last_session_id"], sync->SessionId());
  // No player level exists in the freshly reset contexts, so the payload carries -1, the same
  // value the choice popup uses for an unknown level.
  EXPECT_EQ(stored["custom"]["app_payload"], "{\"player_level\":-1}");
  EXPECT_EQ(stored["custom"]["app_version"], "1.12.5");
  ASSERT_TRUE(sync->Metadata().has_value());
  // The save time comes from the server's own record of the object and not from the device's
  // clock.
  EXPECT_EQ(sync->LastSaveTimeUtc(), DateTime::ParseIso(stored["updated"].get<std::string>()));

  // The types matter as much as the names here: the index has to be a whole number and the
  // duration a fractional one, and the size has to equal what the server stored.
  const std::vector<Json> events = CloudSaveEvents(log);
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0]["type"], "Save");
  EXPECT_EQ(events[0]["step"], "StartUploadSaveData");
  EXPECT_EQ(events[0]["storage_path"], Path());
  EXPECT_TRUE(events[0]["event_index"].is_number_integer());
  EXPECT_EQ(events[1]["step"], "SaveDataUploaded");
  EXPECT_TRUE(events[1]["duration"].is_number_float());
  EXPECT_EQ(events[1]["size"], stored["size"]);
  // "yyyy-MM-dd HH:mm:ss"
  EXPECT_EQ(events[1]["start_upload_time"].get<std::string>().size(), 19u);
  // The "cloud_save" events move the local index past the uploaded one.
  EXPECT_EQ(sync->CanSaveDataToCloud(true, false), SyncError::None);
}

TEST_F(CloudSaveFlowsTest, AServerThatIsDownFailsTheUploadAndTheNextTryGoesThrough) {
  StartFlows();
  // The server refuses connections for one second of real time. The 50 ms pause lets the refusal
  // take hold before the upload is sent.
  server->RefuseFor(1.0);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const Result down = Upload();
  EXPECT_EQ(down.error, SyncError::StorageError);
  // A failed upload has to lower the busy flag. If it stayed up, the retry below would be refused
  // as already uploading.
  EXPECT_FALSE(sync->IsSavingDataToCloud());
  const std::vector<Json> events = CloudSaveEvents(log);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back()["step"], "SaveDataUploadFailed");
  for (const char* key : {"start_time", "end_time", "duration", "firebase_storage_error", "message"})
    EXPECT_TRUE(events.back().contains(key)) << key;
  // 1100 ms is more than the one second of refusal, so the server answers again. The retry uses
  // the same run and the same service, with no restart in between.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  EXPECT_TRUE(Upload().succeeded);
}

TEST_F(CloudSaveFlowsTest, AnotherDeviceOfTheAccountStopsUploadsForTheRun) {
  StartFlows();
  ASSERT_TRUE(Upload().succeeded);
  // The other device's start rewrites the session id, as every start does.
  bool rewritten = false;
  // The stored metadata are copied whole and only the session id is changed, so the session is the
  // one thing the next upload can object to.
  cloud::CustomMetadata theirs = server->ObjectMetadata(Path())["custom"].get<cloud::CustomMetadata>();
  theirs[SaveSync::LastSessionIdKey] = "OTHERDEVICESESSION";
  storage->UpdateFileMetadata(
      Path(), theirs, [&](const cloud::StorageMetadata&) { rewritten = true; }, nullptr);
  ASSERT_TRUE(Until([&] { return rewritten; }));

  ExpectUploadsStoppedByAnotherDevice();
  // The refused upload also leaves the object's metadata alone, so the other device keeps its
  // claim on the save.
  EXPECT_EQ(server->ObjectMetadata(Path())["custom"]["last_session_id"], "OTHERDEVICESESSION");
}

// The same, with the other device the game itself: the built game, headless
// over a data folder of its own that signed in to the account before,
// joined to this server through a services file.
TEST_F(CloudSaveFlowsTest, TheGameStartingOnAnotherDeviceOfTheAccountStopsUploadsHere) {
  StartFlows();
  ASSERT_TRUE(Upload().succeeded);
  const std::filesystem::path device = dataDir() / "second-device";
  const std::filesystem::path servicesFile = dataDir() / "services.json";
  // Gives the second game this test's server address and key, so that both devices meet in the
  // same storage.
  std::ofstream(servicesFile) << Json{{"cloud", {{"url", server.url()}, {"api_key", server.key()}}}}.dump();
  const std::filesystem::path output = dataDir() / "second-device.log";
  const std::vector<std::string> run = {"--headless", "--frames",           "900", "--data-dir", device.string(),
                                        "--services", servicesFile.string()};
  // The other device has played before (a new install signs out whoever
  // was signed in), then its player signed in to the account there.
  ASSERT_EQ(cloud_testing::RunGame(run, output), 0) << cloud_testing::ReadAll(output);
  {
    // The client works on the session file in the second device's folder, and the block ends its
    // life before the game starts there. The uid check makes sure both devices hold the same
    // account, without which there would be no conflict.
    cloud::AuthClient signedIn(client.get(), device / FirebaseAuthService::SessionFileName);
    bool done = false;
    signedIn.SignInWithEmail("pat@example.test", "pat-password",
                             [&](const cloud::TaskResult& r) { done = r.IsCompleted(); });
    ASSERT_TRUE(Until([&] { return done; }));
    ASSERT_TRUE(signedIn.CurrentUser().has_value());
    ASSERT_EQ(signedIn.CurrentUser()->uid, uid);
  }
  // Counted after the sign-in and before the second run, so the single extra write is that start
  // claiming the save.
  const int writes = server->CallCount("storage/update_metadata");
  ASSERT_EQ(cloud_testing::RunGame(run, output), 0) << cloud_testing::ReadAll(output);
  const std::string theirLog = cloud_testing::ReadAll(output);
  EXPECT_EQ(server->CallCount("storage/update_metadata"), writes + 1) << theirLog;
  const std::string theirSession = server->ObjectMetadata(Path())["custom"]["last_session_id"];
  ASSERT_NE(theirSession, sync->SessionId()) << theirLog;
  EXPECT_EQ(theirSession.size(), 32u);

  ExpectUploadsStoppedByAnotherDevice();
  EXPECT_EQ(server->ObjectMetadata(Path())["custom"]["last_session_id"], theirSession) << "their copy stands";
}

TEST_F(CloudSaveFlowsTest, MetadataOfAMissingObjectAndARemovalLeaveNoRecordButALoadedState) {
  StartFlows();
  Result missing;
  sync->LoadMetadata(nullptr, Failure(missing));
  ASSERT_TRUE(Until([&] { return missing.done(); }));
  // A missing object is reported as an error and still counts as loaded. For a new account this is
  // the normal state, and it is what allows the first upload just below.
  EXPECT_EQ(missing.error, SyncError::NotAuthorizedToDownloadMetadataNotFound);
  EXPECT_EQ(missing.message, "Metadata not found");
  EXPECT_TRUE(sync->IsMetadataLoaded());
  EXPECT_FALSE(sync->Metadata().has_value());

  ASSERT_TRUE(Upload().succeeded);
  const std::optional<DateTime> saved = sync->LastSaveTimeUtc();
  ASSERT_TRUE(saved.has_value());
  Result removed;
  sync->RemoveSaveData([&removed] { removed.succeeded = true; }, Failure(removed));
  ASSERT_TRUE(Until([&] { return removed.done(); }));
  EXPECT_TRUE(removed.succeeded);
  EXPECT_FALSE(sync->Metadata().has_value());
  EXPECT_TRUE(sync->IsMetadataLoaded());
  // Removal clears the metadata but leaves the time of the last save, which is compared with the
  // copy taken before the removal.
  EXPECT_EQ(sync->LastSaveTimeUtc(), saved);
  EXPECT_TRUE(server->ObjectPaths().empty());
  EXPECT_EQ(CloudSaveEvents(log).back()["step"], "SaveDataRemoved");
}

TEST_F(CloudSaveFlowsTest, APeriodicTryComesOncePerIntervalAndUploadsOnlyAnOldObject) {
  StartFlows();
  ASSERT_TRUE(Upload().succeeded);
  // A new run 100 s after the object was written.
  engine().wallClock().SetManual(sync->LastSaveTimeUtc()->AddSeconds(100).ToUnixSeconds());
  NewRun();
  // At 100 s of age the object is too young, so the first try is recorded without a put. The count
  // is taken here to show that.
  const int puts = server->CallCount("storage/put");
  RunFrames(1);
  ASSERT_TRUE(sync->LastPeriodicSaveTryTimeUtc().has_value());
  const DateTime firstTry = *sync->LastPeriodicSaveTryTimeUtc();
  RunFrames(1);
  EXPECT_EQ(sync->LastPeriodicSaveTryTimeUtc(), firstTry) << "the next frame makes no try";
  SettleQuiet();
  EXPECT_EQ(server->CallCount("storage/put"), puts);
  // The interval is 600 s from the last try: 599 s on nothing happens, and one more second brings
  // the next try. By then the object is 700 s old, and this time it is uploaded.
  engine().wallClock().Advance(599);
  RunFrames(1);
  EXPECT_EQ(sync->LastPeriodicSaveTryTimeUtc(), firstTry);
  engine().wallClock().Advance(1);
  ASSERT_TRUE(Until([&] { return server->CallCount("storage/put") == puts + 1 && !sync->IsSavingDataToCloud(); }));
  EXPECT_TRUE(log.Contains("Periodic save data to cloud. "));
}

TEST_F(CloudSaveFlowsTest, ChoosingLocalRemovesTheCloudCopyAndUploadsTheLocalOne) {
  StartFlows();
  Row("marker", "cloud");
  ASSERT_TRUE(Upload().succeeded);
  Row("marker", "local");
  UIViews::Popup::Generic.ClearShown();
  FirebaseRecoverHelper::OnSelected(*sync, SaveSource::Local);
  // The popup belongs to the removal, which comes first. The upload follows, so the next wait
  // looks for an object on the server again and for the busy flag to fall. Checking earlier could
  // find the storage empty.
  ASSERT_TRUE(Until([&] { return !UIViews::Popup::Generic.Shown().empty(); }));
  EXPECT_EQ(UIViews::Popup::Generic.Shown().front().title, "Success");
  EXPECT_EQ(UIViews::Popup::Generic.Shown().front().text, UIHelper::Translate("UI/cloud_save/cloud_data_removed"));
  ASSERT_TRUE(Until([&] { return !server->ObjectPaths().empty() && !sync->IsSavingDataToCloud(); }));
  // The cloud now holds the local progress.
  Result got;
  std::optional<ByteArray> bytes;
  sync->DownloadSaveData(
      true, nullptr, [&](DateTime, const ByteArray& b) { bytes = b; }, Failure(got));
  ASSERT_TRUE(Until([&] { return bytes.has_value() || got.done(); }));
  ASSERT_TRUE(bytes.has_value()) << got.message;
  // The downloaded bytes are the serialized database itself, so they are read back the way the
  // game reads them and compared by row, which proves that the content changed and not just the
  // object's time.
  const DatabaseItems cloud = DatabaseUtils::Deserialize(Serializer::Protobuf, *bytes);
  EXPECT_EQ(Json::parse(cloud.at("marker").data), "local");
}

TEST_F(CloudSaveFlowsTest, ChoosingCloudReplacesTheLocalRowsAndRestartsOnThem) {
  StartFlows();
  Row("marker", "cloud");
  services->persistence->SetValue("marker_setting", "cloud");
  ASSERT_TRUE(Upload().succeeded);
  Row("marker", "local");
  // This row exists on the device but not in the cloud copy. It has to be gone afterwards, which
  // shows that a recover replaces the rows and does not merge them.
  Row("local_only", "x");
  services->persistence->SetValue("marker_setting", "local");
  FirebaseRecoverHelper::OnSelected(*sync, SaveSource::Cloud);
  ASSERT_TRUE(Until([&] { return reloads == 1; }));
  RunFrames(1);
  // The settings in memory are the recovered ones, so a save on the way out
  // keeps them.
  EXPECT_EQ(services->persistence->GetValue("marker_setting", ""), Json("cloud"));
  // Forces a save after the recover. Old settings still held in memory would be written over the
  // recovered rows at this point.
  services->persistence->Save(true);
  EXPECT_EQ(RowValue("marker"), "cloud");
  EXPECT_FALSE(RowValue("local_only").has_value());
  // What the file holds, not only memory.
  DatabaseService reopened;
  reopened.OnInit();
  EXPECT_EQ(Json::parse(reopened.GetAll().at("marker").data), "cloud");
  std::vector<std::string> steps;
  // The earlier upload logged its own steps with the type Save, so only Load events are gathered.
  // The order matters: SaveDataLoaded comes after StartRecover, and SaveDataRecovered closes the
  // sequence.
  for (const Json& e : CloudSaveEvents(log))
    if (e["type"] == "Load") steps.push_back(e["step"]);
  EXPECT_EQ(steps, (std::vector<std::string>{"StartDownloadSaveData", "SaveDataDownloaded", "StartRecover",
                                             "SaveDataLoaded", "SaveDataRecovered"}));
}

TEST_F(CloudSaveFlowsTest, ABadDownloadLeavesTheLocalDatabaseAsItWas) {
  StartFlows();
  Row("marker", "local");
  const auto header = [](int32_t length) {
    // The explicit length of 5 is needed because the text contains zero bytes, at the first of
    // which a plain conversion from a literal would stop.
    std::string bytes = std::string("\x5d\x00\x00\x40\x00", 5);
    // Writes the length as four bytes, lowest first: 2 MiB is 0x00200000 and becomes 00 00 20 00,
    // while -1 becomes four ff bytes. The cast to unsigned keeps the shifts well defined for the
    // negative length.
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((static_cast<uint32_t>(length) >> (8 * i)) & 0xff);
    return bytes + std::string(64, '\0');
  };
  // Correctly compressed, but the 300 bytes inside are not a database. The failure therefore comes
  // after unpacking, at a later stage than with the two bad lengths.
  const ByteArray garbage = CompressionUtils::Compress(CompressionType::SevenZip, ByteArray(300, 0xEE));
  const std::string notADatabase(garbage.begin(), garbage.end());
  for (const std::string& planted : {header(-1), header(2 * 1024 * 1024), notADatabase}) {
    ASSERT_TRUE(Plant(planted, Stored(1, "EARLIERRUN", "")));
    Result loaded;
    // The object was planted behind the service's back, so its metadata are read first. Otherwise
    // the recover would work from what the service knew before the planting.
    sync->LoadMetadata([&loaded] { loaded.succeeded = true; }, Failure(loaded));
    ASSERT_TRUE(Until([&] { return loaded.done(); }));
    UIViews::Popup::Generic.ClearShown();
    FirebaseRecoverHelper::OnSelected(*sync, SaveSource::Cloud);
    ASSERT_TRUE(Until([&] { return !UIViews::Popup::Generic.Shown().empty(); }));
    const GenericPopupProperties& popup = UIViews::Popup::Generic.Shown().back();
    EXPECT_EQ(popup.title, UIHelper::Translate("UI/cloud_save/error"));
    EXPECT_NE(popup.text.find(" - "), std::string::npos) << popup.text;
    EXPECT_EQ(RowValue("marker"), "local");
    EXPECT_EQ(reloads, 0);
    // Checked in each round, because a download flag left up after one failure would spoil the
    // next round's attempt.
    EXPECT_FALSE(sync->IsDownloadingDataFromCloud());
  }
  DatabaseService reopened;
  reopened.OnInit();
  EXPECT_EQ(Json::parse(reopened.GetAll().at("marker").data), "local");
}

TEST_F(CloudSaveFlowsTest, ADownloadFailingDuringARecoverShowsTheErrorAndKeepsTheLocalData) {
  StartFlows();
  Row("marker", "cloud");
  ASSERT_TRUE(Upload().succeeded);
  Row("marker", "local");
  // Only the next download fails, which puts the failure between the player's choice and any
  // change to the database.
  server->FailNext("storage/get", -13000);
  UIViews::Popup::Generic.ClearShown();
  FirebaseRecoverHelper::OnSelected(*sync, SaveSource::Cloud);
  ASSERT_TRUE(Until([&] { return !UIViews::Popup::Generic.Shown().empty(); }));
  // The popup alone does not prove that the recover has ended. Settling and two more frames give a
  // late restart or a late write the chance to show itself.
  SettleQuiet();
  RunFrames(2);
  EXPECT_EQ(UIViews::Popup::Generic.Shown().back().title, UIHelper::Translate("UI/cloud_save/error"));
  EXPECT_EQ(reloads, 0);
  EXPECT_FALSE(sync->IsDownloadingDataFromCloud());
  EXPECT_EQ(RowValue("marker"), "local");
  EXPECT_EQ(CloudSaveEvents(log).back()["step"], "SaveDataDownloadFailed");
}

// A restore the database cannot take ends the recover: the old rows and
// settings stay, the load is reported failed, and the game does not restart
// on data that are not there.
TEST_F(CloudSaveFlowsTest, ARestoreThatFailsKeepsTheOldRowsAndDoesNotRestart) {
  StartFlows();
  Row("marker", "cloud");
  ASSERT_TRUE(Upload().succeeded);
  struct Case {
    const char* name;
    std::function<void()> breakDatabase;
    std::optional<std::string> markerAfter;
  };
  // The order matters: deleting the data refuses writes for the rest of the process, so that case
  // has to come last. In the first case the row must still be there, in the second it must stay
  // gone.
  const std::vector<Case> cases = {
      {"the transaction aborts",
       [&] {
         testing_support::RawDatabase raw(services->database->path());
         // The trigger refuses only the row named marker, so the restore fails part of the way
         // through. The expected value "local" holds only if the rows replaced before that point
         // are rolled back with it.
         ASSERT_TRUE(raw.Exec(R"(CREATE TRIGGER refuse BEFORE INSERT ON "DatabaseItem" WHEN NEW."Key" = 'marker'
                                 BEGIN SELECT RAISE(ABORT, 'refused'); END)"));
       },
       "local"},
      // Writes are refused for the rest of the process once the player's data were deleted.
      {"the data were deleted", [&] { services->database->DeleteEverything(); }, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Row("marker", "local");
    services->persistence->SetValue("marker_setting", "local");
    c.breakDatabase();
    UIViews::Popup::Generic.ClearShown();
    // Clears the events of the first upload and of the previous case, so the loads gathered below
    // belong to this recover alone.
    log.Clear();
    FirebaseRecoverHelper::OnSelected(*sync, SaveSource::Cloud);
    ASSERT_TRUE(Until([&] { return !UIViews::Popup::Generic.Shown().empty(); }));
    SettleQuiet();
    RunFrames(2);
    const GenericPopupProperties& popup = UIViews::Popup::Generic.Shown().back();
    EXPECT_EQ(popup.title, UIHelper::Translate("UI/cloud_save/error"));
    EXPECT_NE(popup.text.find("could not be stored"), std::string::npos) << popup.text;
    EXPECT_EQ(reloads, 0);
    EXPECT_FALSE(sync->IsDownloadingDataFromCloud());
    EXPECT_EQ(RowValue("marker"), c.markerAfter);
    // The settings in memory stay local in both cases, even though the second has no marker row
    // any more.
    EXPECT_EQ(services->persistence->GetValue("marker_setting", ""), Json("local"));
    // A blocking trigger makes the table one a start sets aside.
    ASSERT_TRUE(testing_support::RawDatabase(services->database->path()).Exec("DROP TRIGGER IF EXISTS refuse"));
    DatabaseService reopened;
    reopened.OnInit();
    const auto onDisk = reopened.GetAll().find("marker");
    EXPECT_EQ(onDisk == reopened.GetAll().end() ? std::nullopt
                                                : std::optional(Json::parse(onDisk->second.data).get<std::string>()),
              c.markerAfter);
    std::vector<Json> loads;
    for (const Json& e : CloudSaveEvents(log))
      if (e["type"] == "Load") loads.push_back(e);
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.back()["step"], "SaveDataDownloadFailed");
    for (const char* key : {"start_time", "end_time", "duration", "firebase_storage_error", "message"})
      EXPECT_TRUE(loads.back().contains(key)) << key;
    // The failure may not come after a success was already reported: no step of this recover may
    // claim that the data were loaded.
    for (const Json& e : loads) EXPECT_NE(e["step"], "SaveDataLoaded");
  }
}

TEST_F(CloudSaveFlowsTest, TheChoicePopupShowsMinusOneAndTheMinimumDateWhenTheyAreNotKnown) {
  StartFlows();
  EXPECT_EQ(FirebaseRecoverHelper::CloudPlayerLevel({}), -1);
  // A level of the wrong type counts as unknown and gives -1, the same as a missing one, so a
  // malformed payload does not keep the popup from opening.
  EXPECT_EQ(FirebaseRecoverHelper::CloudPlayerLevel({{"player_level", "x"}}), -1);
  EXPECT_EQ(FirebaseRecoverHelper::CloudPlayerLevel({{"player_level", 12}}), 12);
  // Nothing was uploaded for this account, so there is no save time, and the popup falls back to a
  // default DateTime.
  ASSERT_FALSE(sync->LastSaveTimeUtc().has_value());
  FirebaseRecoverHelper::ConfirmToRecoverCloudData(*sync, {});
  ASSERT_EQ(UIViews::Popup::SelectSave.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::SelectSave.Shown().back().cloudPlayerLevel, -1);
  EXPECT_EQ(UIViews::Popup::SelectSave.Shown().back().cloudSaveDate, DateTime{});
}

TEST_F(CloudSaveFlowsTest, ProgressIsAWholePercentOfKibibytes) {
  // Sizes are cut to whole KiB first: 512 of 1024 gives 50. 500 and 1000 bytes both become 0 KiB,
  // so half of a tiny file shows as 0%, and a total of zero must not be divided by.
  EXPECT_EQ(FirebaseCloudSaveHelper::GetDataTransferProgress(512 * 1024, 1024 * 1024), "[50%]");
  EXPECT_EQ(FirebaseCloudSaveHelper::GetDataTransferProgress(500, 1000), "[0%]");
  EXPECT_EQ(FirebaseCloudSaveHelper::GetDataTransferProgress(0, 0), "[0%]");
}

TEST_F(CloudSaveFlowsTest, UploadPointsTriggerSilentUploads) {
  StartFlows();
  Contexts& contexts = Contexts::sharedInstance();
  MetaEventSystems events(contexts);
  MetaEntity* diamond = testing_support::MakeCurrency(contexts, "diamond", 0);
  MetaEntity* gold = testing_support::MakeCurrency(contexts, "gold", 0);
  MetaEntity* token = testing_support::MakeCurrency(contexts, "star_token", 0);
  // The tag is what makes star_token count as a token. Gold is made the same way but is not
  // tagged, and its change gives no points.
  ConfigManager::GetConfig("star_token")->AddTag({"token"});
  events.Execute();
  // Settling first lets an upload that is on its way reach the server, so the count includes it.
  // Each comparison below relies on that.
  const auto puts = [&] {
    SettleQuiet();
    RunFrames(1);
    return server->CallCount("storage/put");
  };
  const auto newItems = [&](int count) {
    // Each new item is worth 2 points, so 15 of them give 30 and 14 give 28.
    for (int i = 0; i < count; ++i) contexts.meta().CreateEntity()->isNewItem(true);
    events.Execute();
    RunFrames(1);
  };
  const auto change = [&](MetaEntity* currency) {
    // Replacing the component with a changed amount is what the event systems react to. They run
    // in Execute, so without it the handler would hear nothing.
    currency->ReplaceCurrency(currency->currency().amount + 1);
    events.Execute();
    RunFrames(1);
  };
  const auto step = [&](double seconds) { engine().wallClock().Advance(seconds); };

  // The first trigger of a run is not held back.
  int before = puts();
  newItems(15);
  EXPECT_EQ(puts(), before + 1) << "30 points";
  // A trigger uses up the points, so the next count starts from zero.
  EXPECT_EQ(handler->TriggerUploadPoints(), 0);

  // 28 points, then a diamond change 121 s after that trigger.
  before = puts();
  newItems(14);
  EXPECT_EQ(handler->TriggerUploadPoints(), 28);
  step(121);
  change(diamond);
  EXPECT_EQ(puts(), before + 1);

  // A gold change adds nothing; a token's adds one.
  change(gold);
  EXPECT_EQ(handler->TriggerUploadPoints(), 0);
  change(token);
  EXPECT_EQ(handler->TriggerUploadPoints(), 1);

  // 40 points within 120 s of a trigger wait; the first event after 120 s fires them.
  before = puts();
  newItems(20);
  EXPECT_EQ(puts(), before);
  // The 20 items add 40 to the 1 left by the token. The clock was not stepped since the diamond's
  // trigger, so the points are held and not lost.
  EXPECT_EQ(handler->TriggerUploadPoints(), 41);
  step(121);
  change(token);
  EXPECT_EQ(puts(), before + 1);

  // A store purchase 10 s after a trigger: at once.
  before = puts();
  step(10);
  // Neither the 120 s wait nor the points gathered so far hold this back, unlike the currency and
  // item changes above.
  handler->PurchaseSucceeded();
  EXPECT_EQ(puts(), before + 1);

  // A player level is 20.
  step(121);
  contexts.meta().SetPlayerLevel(3);
  events.Execute();
  // The 121 s step has ended the wait, so these points stay only because 20 is too few. A trigger
  // would have put them back to zero.
  EXPECT_EQ(handler->TriggerUploadPoints(), 20);
}

// A purchase through the store, its handler granting the goods: its 200
// points upload at once, 10 s after the last trigger. A declined one adds
// nothing.
TEST_F(CloudSaveFlowsTest, AStorePurchaseUploadsAtOnce) {
  StartFlows();
  Contexts& contexts = Contexts::sharedInstance();
  MetaEventSystems events(contexts);
  // The product's content calls this function by name, so it has to be registered before the
  // purchase grants the goods.
  VelkScript::AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
  // The bundleId has to match the storeId in the catalogue written below, since that is how the
  // configured product "gems" and the store's offer share an identity.
  ASSERT_TRUE(ConfigManager::LoadJsonData(R"json({
    "gems": {"ShopProductConfig": {"purchaseAmount": -1,
                                   "content": "#AddCurrency(\"currency\":\"diamond\",\"amount\":60)"},
             "IAPConfig": {"bundleId": "isles.gems", "type": "consumable", "price": 4.99}}})json"));
  testing_support::MakeCurrency(contexts, "diamond", 0);
  events.Execute();
  const std::filesystem::path dir = dataDir() / "store";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "catalogue.json")
      << R"({"products": [{"storeId": "isles.gems", "type": "consumable", "priceText": "$4.99", "price": 4.99}]})";
  testing_support::FileStore store(dir);
  SaveService save(services->database.get(), services->persistence.get());
  save.isGameLaunched = true;
  StoreHandlerService shop(&store, &save);
  shop.OnInit();
  // As the game's composition root joins them.
  shop.PurchaseSucceeded.Subscribe(Event<StoreHandlerService*, const StorePurchaseArgs&>::Handler::From(
      [this](StoreHandlerService*, const StorePurchaseArgs&) { handler->PurchaseSucceeded(); }, this));
  store.Turn();
  const auto puts = [&] {
    SettleQuiet();
    RunFrames(1);
    return server->CallCount("storage/put");
  };
  // A first trigger.
  int before = puts();
  // 15 items at 2 points each reach 30 and fire the run's first trigger, which starts the 120 s
  // wait that the purchases then have to break through.
  for (int i = 0; i < 15; ++i) contexts.meta().CreateEntity()->isNewItem(true);
  events.Execute();
  RunFrames(1);
  ASSERT_EQ(puts(), before + 1);

  // The declined purchase goes first, so the paid one comes 20 s after the first trigger, still
  // far inside the 120 s. Nothing but the purchase's own weight can explain its upload.
  for (const bool declined : {true, false}) {
    SCOPED_TRACE(declined ? "declined" : "paid");
    before = puts();
    engine().wallClock().Advance(10);
    store.Hooks() = {.fail = declined};
    shop.Purchase("gems");
    store.Turn();
    events.Execute();
    RunFrames(1);
    EXPECT_EQ(puts(), before + (declined ? 0 : 1));
    if (declined) {
      // Zero also shows that no points carry over from the declined purchase to help the paid one.
      EXPECT_EQ(handler->TriggerUploadPoints(), 0);
    }
  }
  // 60 is one grant. A declined purchase that still delivered its goods would make it 120.
  EXPECT_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "diamond"), 60);
  shop.OnDestroy();
}

TEST_F(CloudSaveFlowsTest, PointsWhileUploadsAreRefusedAreNotKept) {
  StartReady();  // anonymous: uploads refused with 7
  Contexts& contexts = Contexts::sharedInstance();
  MetaEventSystems events(contexts);
  // 20 items would be 40 points, enough to fire. They are dropped because uploading is refused,
  // not saved up for later.
  for (int i = 0; i < 20; ++i) contexts.meta().CreateEntity()->isNewItem(true);
  events.Execute();
  EXPECT_EQ(handler->TriggerUploadPoints(), 0);
  // The e-mail is attached on the server only, so the client stays anonymous until
  // RefreshFirebaseUser brings the change over.
  ASSERT_EQ(server->AttachEmail(uid, "pat@example.test", "pat-password", true), 0);
  bool refreshed = false;
  auth->OnUserRefreshed.Subscribe(Event<>::Handler::From([&refreshed] { refreshed = true; }));
  auth->RefreshFirebaseUser(true);
  // All three are needed before uploads are allowed: the refresh has arrived, the user counts as
  // linked by e-mail, and the metadata for the account are read.
  ASSERT_TRUE(Until([&] { return refreshed && auth->IsEmailLoggedIn() && sync->IsMetadataLoaded(); }));
  RunFrames(1);
  const int before = server->CallCount("storage/put");
  for (int i = 0; i < 10; ++i) contexts.meta().CreateEntity()->isNewItem(true);
  events.Execute();
  // 10 items give exactly 20, too few to fire. Had the earlier 40 been kept, the sum would be 60
  // and an upload would have gone out.
  EXPECT_EQ(handler->TriggerUploadPoints(), 20);
  SettleQuiet();
  EXPECT_EQ(server->CallCount("storage/put"), before);
}

// Another player's account that owns the Google account `email`, made over
// the wire by a client of its own.
std::string OtherAccountWithGoogle(cloud::CloudClient& client, services_testing::MainThread& main,
                                   const std::string& email) {
  // This client is separate from the fixture's auth service, so signing in here leaves the player
  // under test signed in as before.
  cloud::AuthClient other(&client, {});
  bool done = false;
  other.SignInAnonymously([&](const cloud::TaskResult& r) { done = r.IsCompleted(); });
  // Callbacks run when the main thread's queue is drained, so the loop alternates draining with
  // short sleeps. 20000 rounds of 100 microseconds give at least two seconds before it gives up.
  for (int i = 0; i < 20000 && !done; ++i) main.Drain(), std::this_thread::sleep_for(std::chrono::microseconds(100));
  signin::GoogleSignIn google(client.url(), main.poster());
  google.SetAccount(email);
  std::string token;
  google.SignIn([&](const signin::GoogleSignInResult& r) { token = r.idToken; });
  // An empty token stands for no answer yet, so a sign-in that yields none ends this loop by its
  // limit.
  for (int i = 0; i < 20000 && token.empty(); ++i)
    main.Drain(), std::this_thread::sleep_for(std::chrono::microseconds(100));
  done = false;
  other.LinkWithCredential(cloud::Credential::Google(token),
                           [&](const cloud::TaskResult& r) { done = r.IsCompleted(); });
  for (int i = 0; i < 20000 && !done; ++i) main.Drain(), std::this_thread::sleep_for(std::chrono::microseconds(100));
  // An empty result means that no user was signed in, and the caller asserts against it.
  return other.CurrentUser() ? other.CurrentUser()->uid : std::string();
}

TEST_F(CloudSaveFlowsTest, ALinkUploadsSilentlyFirstAndAFailureShowsItsOperationCodeAndMessage) {
  StartFlows();
  ASSERT_TRUE(Until([&] { return auth->HasGoogleSignInConfiguration(); }));
  auth->SetGoogleAccount("pat.google@example.test");
  bool uploadingAtSuccess = false;
  bool linked = false;
  FirebaseLoginHelper::LinkWithGoogle(*auth, *sync, [&] {
    // Read inside the callback, because by the time the test's wait returns the upload may already
    // be over.
    uploadingAtSuccess = sync->IsSavingDataToCloud();
    linked = true;
  });
  ASSERT_TRUE(Until([&] { return linked; }));
  EXPECT_TRUE(uploadingAtSuccess) << "the silent upload starts before the caller hears";
  // The upload has to end before the second link, so that the popup seen next can only come from
  // the refused link.
  ASSERT_TRUE(Until([&] { return !sync->IsSavingDataToCloud(); }));

  UIViews::Popup::Generic.ClearShown();
  // The account is linked already, so the second attempt is refused. The popup then carries the
  // operation, the numeric code and the message on three lines.
  FirebaseLoginHelper::LinkWithGoogle(*auth, *sync, nullptr);
  ASSERT_TRUE(Until([&] { return !UIViews::Popup::Generic.Shown().empty(); }));
  EXPECT_EQ(UIViews::Popup::Generic.Shown().back().text,
            "Operation: Link with Google\nErrorCode: 7\nMessage: User is not authorized to link with Google");
}

TEST_F(CloudSaveFlowsTest, AGoogleAccountOwnedElsewhereAsksBeforeSwitching) {
  StartFlows();
  ASSERT_TRUE(Until([&] { return auth->HasGoogleSignInConfiguration(); }));
  // The account has to own the Google identity before the player tries to link it, since that
  // ownership is what turns the link into a question.
  const std::string owner = OtherAccountWithGoogle(*client, main, "sam@example.test");
  ASSERT_FALSE(owner.empty());
  auth->SetGoogleAccount("sam@example.test");
  const int puts = server->CallCount("storage/put");
  for (const bool yes : {false, true}) {
    UIViews::Popup::Confirmation.ClearShown();
    bool switched = false;
    FirebaseLoginHelper::LinkWithGoogle(*auth, *sync, [&] { switched = true; });
    ASSERT_TRUE(Until([&] { return !UIViews::Popup::Confirmation.Shown().empty(); }));
    // Copied, not referenced, so the button callbacks stay usable whatever happens to the list of
    // shown popups while they run.
    const ConfirmationPopupProperties popup = UIViews::Popup::Confirmation.Shown().back();
    EXPECT_EQ(popup.Text, UIHelper::Translate("UI/cloud_save/google_already_in_use"));
    const int signIns = server->IdentitySignIns("google");
    if (!yes) {
      // The second button is No and the first is Yes, so the first round leaves the account as it
      // was and the second round starts again from the same state.
      popup.OnButton2ClickBeforeClose();
      SettleQuiet();
      RunFrames(2);
      EXPECT_NE(auth->GetUserId(), owner) << "No keeps the account";
      EXPECT_EQ(server->CallCount("storage/put"), puts) << "and uploads nothing";
      continue;
    }
    popup.OnButton1ClickBeforeClose();
    ASSERT_TRUE(Until([&] { return switched; }));
    EXPECT_EQ(auth->GetUserId(), owner);
    // The count was taken after the popup appeared, so an equal count shows that the switch reuses
    // the credential of the refused link and does not ask the player to sign in again.
    EXPECT_EQ(server->IdentitySignIns("google"), signIns) << "no second interactive sign-in";
    EXPECT_EQ(server->CallCount("storage/put"), puts);
  }
}

// A refusal naming no owner's credential leaves nothing to switch to: the
// popup says which credential is missing and nothing is uploaded. (Google's
// own link always holds the credential it just made, so only the page
// sign-in of a phone meets this.)
TEST_F(CloudSaveFlowsTest, ALinkRefusedWithoutACredentialSaysWhichOneIsMissing) {
  StartFlows();
  // The platform decides how the Apple sign-in runs. On Android it goes through the provider page,
  // the path on which the credential can be missing.
  auth->SetPlatform("Android");
  // An e-mail in use, inside an aggregate: the owner's credential is not told.
  server->FailNext("accounts/link_with_provider", cloud::AuthErrorCode::EmailAlreadyInUse, true);
  UIViews::Popup::Generic.ClearShown();
  UIViews::Popup::Confirmation.ClearShown();
  const int puts = server->CallCount("storage/put");
  bool linked = false;
  FirebaseLoginHelper::LinkWithApple(*auth, *sync, [&linked] { linked = true; });
  ASSERT_TRUE(Until([&] { return !UIViews::Popup::Generic.Shown().empty(); }));
  SettleQuiet();
  RunFrames(2);
  const GenericPopupProperties& popup = UIViews::Popup::Generic.Shown().back();
  EXPECT_EQ(popup.title, UIHelper::Translate("UI/cloud_save/error"));
  EXPECT_EQ(popup.text, "Apple auth credential is null.");
  // With no credential there is nothing to switch to, so the question must not be asked. An error
  // popup takes its place.
  EXPECT_TRUE(UIViews::Popup::Confirmation.Shown().empty());
  EXPECT_FALSE(linked);
  EXPECT_FALSE(auth->IsAppleLoggedIn());
  EXPECT_EQ(server->CallCount("storage/put"), puts);
}

// Apple on a phone signs in through the cloud's own page: a link uploads
// silently before the caller hears.
TEST_F(CloudSaveFlowsTest, AnAppleLinkUploadsSilentlyFirst) {
  StartFlows();
  auth->SetPlatform("Android");
  bool uploadingAtSuccess = false;
  bool linked = false;
  FirebaseLoginHelper::LinkWithApple(*auth, *sync, [&] {
    uploadingAtSuccess = sync->IsSavingDataToCloud();
    linked = true;
  });
  ASSERT_TRUE(Until([&] { return linked; }));
  EXPECT_TRUE(uploadingAtSuccess) << "the silent upload starts before the caller hears";
  EXPECT_TRUE(auth->IsAppleLoggedIn());
  // Waiting for the upload to end before looking at the server makes the check below about the
  // finished object.
  ASSERT_TRUE(Until([&] { return !sync->IsSavingDataToCloud(); }));
  EXPECT_FALSE(server->ObjectPaths().empty());
}

TEST_F(CloudSaveFlowsTest, AnAppleAccountOwnedElsewhereAsksBeforeSwitching) {
  StartFlows();
  auth->SetPlatform("Android");
  // Another install signed in with the same Apple account first.
  cloud::AuthClient other(client.get(), {});
  bool done = false;
  // Signing in directly, not linking, makes a separate account that owns the Apple identity. The
  // later assertion that its uid differs guards the whole setup, as equal ids would leave no
  // conflict to ask about.
  other.SignInWithProvider("apple.com", {"email", "name"}, [&](const cloud::TaskResult& r) { done = r.IsCompleted(); });
  ASSERT_TRUE(Until([&] { return done; }));
  ASSERT_TRUE(other.CurrentUser().has_value());
  const std::string owner = other.CurrentUser()->uid;
  ASSERT_NE(owner, uid);

  UIViews::Popup::Confirmation.ClearShown();
  const int puts = server->CallCount("storage/put");
  bool switched = false;
  FirebaseLoginHelper::LinkWithApple(*auth, *sync, [&] { switched = true; });
  ASSERT_TRUE(Until([&] { return !UIViews::Popup::Confirmation.Shown().empty(); }));
  const ConfirmationPopupProperties popup = UIViews::Popup::Confirmation.Shown().back();
  EXPECT_EQ(popup.Title, UIHelper::Translate("UI/cloud_save/attention"));
  EXPECT_EQ(popup.Text, UIHelper::Translate("UI/cloud_save/apple_already_in_use"));
  EXPECT_EQ(popup.Button1Text, UIHelper::Translate("UI/cloud_save/yes"));
  EXPECT_EQ(popup.Button2Text, UIHelper::Translate("UI/cloud_save/no"));
  popup.OnButton1ClickBeforeClose();
  ASSERT_TRUE(Until([&] { return switched; }));
  EXPECT_EQ(auth->GetUserId(), owner);
  EXPECT_TRUE(auth->IsAppleLoggedIn());
  // The switch is already reported here. Settling gives an upload started by mistake time to reach
  // the server, so the unchanged count can be relied on.
  SettleQuiet();
  EXPECT_EQ(server->CallCount("storage/put"), puts) << "the progress here is not uploaded over the owner's";
}

TEST_F(CloudSaveFlowsTest, DeletingTheAccountTakesItsCloudSaveAndAFailureShowsItsOperation) {
  StartFlows();
  ASSERT_TRUE(Upload().succeeded);
  ASSERT_FALSE(server->ObjectPaths().empty());
  // Applies to the next deletion only, so the second DeleteUser below goes through without any
  // reset.
  server->FailNext("accounts/delete", 1);
  UIViews::Popup::Generic.ClearShown();
  bool deleted = false;
  FirebaseLoginHelper::DeleteUser(*auth, [&deleted] { deleted = true; });
  ASSERT_TRUE(Until([&] { return !UIViews::Popup::Generic.Shown().empty(); }));
  EXPECT_FALSE(deleted);
  EXPECT_EQ(UIViews::Popup::Generic.Shown().back().text,
            "Operation: Delete user\nErrorCode: " +
                std::to_string(static_cast<int32_t>(FirebaseAuthError::FirebaseException)) +
                "\nMessage: An error occurred");
  EXPECT_FALSE(server->ObjectPaths().empty()) << "a failed deletion keeps the save";
  EXPECT_EQ(auth->GetUserId(), uid);

  // The failed attempt left the player signed in, so the deletion can simply be tried again. This
  // time both the sign-in and the stored object have to be gone.
  FirebaseLoginHelper::DeleteUser(*auth, [&deleted] { deleted = true; });
  ASSERT_TRUE(Until([&] { return deleted; }));
  EXPECT_FALSE(auth->IsLoggedIn());
  EXPECT_TRUE(server->ObjectPaths().empty()) << "the account's cloud save goes with it";
}

}  // namespace
