// The values the saved-games sync reads and writes inside a database copy,
// the saved game's byte form, the decision record and the "cloud_save"
// event's shape.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/utils/Dbg.h"
#include "save/database/DatabaseService.h"
#include "save/database/DatabaseUtils.h"
#include "save/persistence/CorePersistenceService.h"
#include "services/accounts/cloud_save/SaveSyncHandlerService.h"
#include "services/accounts/cloud_save/SaveSyncService.h"
#include "services/accounts/cloud_save/SaveSyncUtils.h"
#include "support/EngineFixture.h"

namespace {

// Gives each test its own database and a persistence service that writes into it, so a test can
// take a realistic copy and then edit it through SaveSyncUtils. The log checks need
// Dbg::isLoggable raised.
class SaveSyncUtilsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The flag is static and outlives the fixture, so its old value is kept here and put back in
    // TearDown. Otherwise one test's logging would leak into the next.
    loggable = Dbg::isLoggable;
    Dbg::isLoggable = true;
    // The version is set before any save, because the app_version row of a saved copy is expected
    // to hold exactly this text.
    engine().application().version = "1.8.2";
    database = std::make_unique<DatabaseService>();
    persistence = std::make_unique<CorePersistenceService>(database.get());
  }
  void TearDown() override {
    Dbg::isLoggable = loggable;
    EngineTest::TearDown();
  }
  // The database as the game leaves it after a save of its settings.
  DatabaseItems Saved() {
    // These two values are what GetLastSavedEventIndex and GetUserId must later find in the
    // core_persistence row.
    persistence->SetValue("event_index", 12);
    persistence->SetValue("user_id_key", "u-1");
    // The copy is taken after the save, so it holds both the core_persistence and the app_version
    // rows, which the tests look up with at().
    persistence->Save(true);
    return database->GetAll();
  }

  // The persistence service is built on a raw pointer to the database. Members are destroyed in
  // reverse order of declaration, so keeping the database first makes it outlive its user.
  std::unique_ptr<DatabaseService> database;
  std::unique_ptr<CorePersistenceService> persistence;
  bool loggable = false;
};

TEST_F(SaveSyncUtilsTest, CorePersistenceValuesOfACopy) {
  // A copy without the row is not an error: the event index reads as 0, and the user id as no
  // value rather than as an empty text.
  DatabaseItems empty;
  EXPECT_EQ(SaveSyncUtils::GetLastSavedEventIndex(empty), 0);
  EXPECT_EQ(SaveSyncUtils::GetUserId(empty), std::nullopt);
  // The write makes the missing row by itself; no call to CreateCorePersistence is needed first.
  SaveSyncUtils::SetToCorePersistence(empty, "google_id", "g1");
  ASSERT_TRUE(empty.contains("core_persistence"));
  EXPECT_EQ(SaveSyncUtils::GetFromCorePersistence<std::string>(empty, "google_id", ""), "g1");

  const DatabaseItems saved = Saved();
  EXPECT_EQ(SaveSyncUtils::GetLastSavedEventIndex(saved), 12);
  EXPECT_EQ(SaveSyncUtils::GetUserId(saved), "u-1");

  // The row is added to the map passed in, and its data is JSON text, so an empty object is the
  // two characters {}.
  DatabaseItems created;
  SaveSyncUtils::CreateCorePersistence(created);
  EXPECT_EQ(created.at("core_persistence").data, "{}");
  DatabaseItems kept = saved;
  EXPECT_EQ(SaveSyncUtils::CreateCorePersistence(kept), saved) << "an existing row stays";
}

TEST_F(SaveSyncUtilsTest, EveryWriteRaisesItsRowAndTheVersionRow) {
  DatabaseItems copy = Saved();
  // The starting versions are read instead of assumed, as only the increase matters here.
  const int32_t row = copy.at("core_persistence").version;
  const int32_t version = copy.at("app_version").version;
  // One call replaces the whole row and the next sets one value inside it. Each raises the row by
  // one, hence + 2, and each also raises app_version by one, although neither names that row.
  SaveSyncUtils::SetToPersistence(copy, "core_persistence", Json::object());
  SaveSyncUtils::SetToCorePersistence(copy, "google_id", "g1");
  EXPECT_EQ(copy.at("core_persistence").version, row + 2);
  EXPECT_EQ(copy.at("app_version").version, version + 2);
  // Row data is JSON, so a text value keeps its quotes inside the stored string.
  EXPECT_EQ(copy.at("app_version").data, "\"1.8.2\"");
  // A row that did not exist counts its first write as version 1.
  SaveSyncUtils::SetToPersistence(copy, "fresh", 1);
  EXPECT_EQ(copy.at("fresh").version, 1);
}

TEST_F(SaveSyncUtilsTest, TheAppVersionOfACopy) {
  const DatabaseItems saved = Saved();
  DatabaseItems tutorialOnly = saved;
  tutorialOnly.erase("app_version");
  // This write must not bring the erased app_version row back, or the "no fallback" case below
  // would find a version.
  SaveSyncUtils::SetToPersistenceDict(tutorialOnly, "tutorial", Json{{"appVersion", "1.7.0"}});
  DatabaseItems neither = saved;
  neither.erase("app_version");
  struct Case {
    const char* name;
    // Only a reference is held, so the copies above must live as long as the table.
    const DatabaseItems& copy;
    bool withFallback;
    std::optional<std::string> version;
  };
  // The row wins when it is there. Without it the answer comes from the fallback function, which
  // finds 1.7.0 in the tutorial's record; with a null fallback, or with neither source, there is
  // no version.
  const Case cases[] = {
      {"its row", saved, true, "1.8.2"},
      {"the tutorial's record", tutorialOnly, true, "1.7.0"},
      {"no fallback", tutorialOnly, false, std::nullopt},
      {"neither", neither, true, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(
        SaveSyncUtils::GetAppVersion(c.copy, c.withFallback ? &SaveSyncHandlerService::GetAppVersionFallback : nullptr),
        c.version)
        << c.name;
  // Earlier lines are dropped so that both checks see only what this one read logs.
  log.Clear();
  SaveSyncUtils::GetFromPersistence<Json>(saved, "core_persistence", Json());
  EXPECT_TRUE(log.Contains("Get =>core_persistence"));
  EXPECT_FALSE(log.Contains("u-1")) << "the row's data stays out of the log";
}

TEST_F(SaveSyncUtilsTest, TheSavedGameIsTheDatabasesJsonForm) {
  const DatabaseItems saved = Saved();
  // The bytes travel in a std::string while the serializer gives a vector, so the vector is copied
  // into a string to compare them.
  const auto [bytes, size] = SaveSyncUtils::ToBytes(saved);
  const std::vector<uint8_t> json = DatabaseUtils::SerializeWithJson(saved);
  EXPECT_EQ(bytes, std::string(json.begin(), json.end()));
  EXPECT_EQ(size, static_cast<int64_t>(bytes.size()));
  EXPECT_EQ(SaveSyncUtils::GetLoadSize(saved), size);
  // The save size is the length of the bytes plus that of the optional second text: nothing adds
  // 0, and "{}" adds 2.
  EXPECT_EQ(SaveSyncUtils::GetSaveSize(bytes, std::nullopt), size);
  EXPECT_EQ(SaveSyncUtils::GetSaveSize(bytes, std::string("{}")), size + 2);
  // Reading the bytes back must give equal items, or a download would differ from what was
  // uploaded.
  EXPECT_EQ(SaveSyncUtils::FromBytes(bytes), saved);
}

TEST_F(SaveSyncUtilsTest, TheDecisionRecord) {
  struct Case {
    // Held as a number so that values beyond the named statuses can be tried too. It also pins the
    // numeric value of each status.
    int32_t status;
    const char* text;
    CloudSaveEventStep step;
  };
  // Statuses 2 to 5 count as a success. The values 6 and -1 show that anything outside 0 to 5 in
  // this table reads as "unknown" and fails.
  const Case cases[] = {
      {0, "not_available", CloudSaveEventStep::Fail},
      {1, "app_version_miss_match", CloudSaveEventStep::Fail},
      {2, "account_switch_with_data", CloudSaveEventStep::Success},
      {3, "account_switch_without_data", CloudSaveEventStep::Success},
      {4, "user_recover", CloudSaveEventStep::Success},
      {5, "progress_recover", CloudSaveEventStep::Success},
      {6, "unknown", CloudSaveEventStep::Fail},
      {-1, "unknown", CloudSaveEventStep::Fail},
  };
  for (const Case& c : cases) {
    const auto status = static_cast<RecoverStatus>(c.status);
    EXPECT_EQ(RecoverData::GetStatusString(status), c.text);
    EXPECT_EQ(RecoverData::GetCloudSaveEventStep(status), c.step) << c.text;
  }
  // Fields that were not given print as empty text but keep their labels, so the version part ends
  // as "AppVersion: .".
  EXPECT_EQ(RecoverData(RecoverStatus::UserRecover, 1, DatabaseItems{}, "old", "new").ToString(),
            "Status: user_recover, OldUserId: old, NewUserId: new, AppVersion: .");
  EXPECT_EQ(RecoverData(RecoverStatus::AppVersionMissMatch, 1, "1.9.0").ToString(),
            "Status: app_version_miss_match, OldUserId: , NewUserId: , AppVersion: 1.9.0.");
  // No items given means no dictionary at all, which callers can tell apart from an empty one.
  EXPECT_FALSE(RecoverData(RecoverStatus::NotAvailable, 1).DbDict.has_value());
}

// The event's entries by what is given; the abstract sync sends it.
class NamedSync final : public SaveSyncService {
 public:
  NamedSync() : SaveSyncService(nullptr, nullptr, nullptr, nullptr, false) {}
  // This name becomes the event's backend_name.
  std::string GetSaveSyncServiceName() override { return "google_play"; }
  void DownloadCloudMetadata() override {}
  void SaveDataToCloud(const DatabaseItems&) override {}
  void DownloadCloudData() override {}
  void SetIsPassedToNewSystem(bool, Action, Action) override {}
  void IsPassedToNewSystem(BoolCallback) override {}
  bool CanSaveDataToCloud(const DatabaseItems*) override { return false; }
  std::pair<std::string, std::string> GetSocialIds() override { return {}; }
  bool IsAccountSwitch(const std::optional<std::string>&, const std::optional<std::string>&) override { return false; }
  bool CanRecover() override { return false; }
};

TEST_F(SaveSyncUtilsTest, TheCloudSaveEventLeavesOutWhatIsNotGiven) {
  NamedSync sync;
  EXPECT_EQ(sync.Timer, 120.0F) << "the first write is not held back";
  struct Case {
    // Zero stands for "not given": the entry is left out of the event instead of being written as
    // 0.
    int64_t size;
    std::optional<std::string> oldId;
    std::optional<std::string> newId;
    std::optional<std::string> details;
    const char* json;
  };
  // The first case gives nothing optional, so neither size, id_mapping nor details appears. The
  // second has only the old id, so id_mapping holds that one key. The third has both ids and
  // details, but size 0, so size is missing again.
  const Case cases[] = {
      {0, std::nullopt, std::nullopt, std::nullopt,
       R"({"type":"Load","step":"Start","backend_name":"google_play","duration":2.5})"},
      {7, "a", std::nullopt, std::nullopt,
       R"({"type":"Load","step":"Start","backend_name":"google_play","duration":2.5,"size":7,"id_mapping":{"old_user_id":"a"}})"},
      {0, "a", "b", "why",
       R"({"type":"Load","step":"Start","backend_name":"google_play","duration":2.5,"id_mapping":{"old_user_id":"a","new_user_id":"b"},"details":"why"})"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so a match can come only from the event sent just below.
    log.Clear();
    sync.SendCloudSaveEvent(CloudSaveEventType::Load, CloudSaveEventStep::Start, 2.5F, c.size, c.oldId, c.newId,
                            c.details);
    // The text is matched literally, which fixes the order of the entries; the closing brace in it
    // means that an extra entry at the end would fail the check.
    EXPECT_TRUE(log.Contains(std::string("Event: cloud_save, event_data: ") + c.json)) << c.json;
  }
}

}  // namespace
