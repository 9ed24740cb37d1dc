#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RawDatabase.h"
#include "save/database/DatabaseService.h"
#include "save/persistence/CorePersistenceService.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::RawDatabase;

class CorePersistenceServiceTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    core.reset();
    db.reset();
    EngineTest::TearDown();
  }

  // A new run: the database reads its file, core persistence its record.
  CorePersistenceService& Start() {
    core.reset();
    db.reset();
    db = std::make_unique<DatabaseService>();
    core = std::make_unique<CorePersistenceService>(db.get());
    return *core;
  }
  std::string StoredRecord() {
    RawDatabase raw(dataDir() / "gameDB");
    auto rows = raw.Rows();
    if (!rows || !rows->contains("core_persistence")) return "<none>";
    return rows->at("core_persistence").data;
  }

  std::unique_ptr<DatabaseService> db;
  std::unique_ptr<CorePersistenceService> core;
};

TEST_F(CorePersistenceServiceTest, GetOfAMissingKeyStoresTheInitialValueWhichLaterGetsReturn) {
  CorePersistenceService& c = Start();
  EXPECT_EQ(c.Get("k", 5), 5);
  EXPECT_EQ(c.GetValue("k", Json()).dump(), "5");
  EXPECT_EQ(c.Get("k", 7), 5);
  c.Save(true);
  EXPECT_EQ(Start().Get("k", 7), 5);
}

TEST_F(CorePersistenceServiceTest, SaveWritesTheRecordAsAnObjectOfJsonTexts) {
  CorePersistenceService& c = Start();
  c.Set("number", 5);
  c.Set("language", "en");
  c.Set("flags", std::vector<bool>{true, false});
  c.Set("consent", Json{{"accepted", true}});
  c.Save(true);
  // A string setting is quoted twice: once as JSON, once as a member text.
  EXPECT_EQ(StoredRecord(),
            R"({"consent":"{\"accepted\":true}","flags":"[true,false]","language":"\"en\"","number":"5"})");
  EXPECT_EQ(db->GetAll().at("core_persistence").version, 2);  // the empty first record, then this
}

TEST_F(CorePersistenceServiceTest, OnTheFirstStartTheEmptyRecordExistsInMemoryOnly) {
  Start();
  ASSERT_TRUE(db->Has("core_persistence"));
  EXPECT_EQ(db->GetData("core_persistence"), "{}");
  EXPECT_EQ(db->GetAll().at("core_persistence").version, 1);
  EXPECT_EQ(StoredRecord(), "<none>");
}

TEST_F(CorePersistenceServiceTest, HasSeesRecordsOfTheDatabaseButGetReadsOnlyTheSettings) {
  Start();
  db->Set("meta_data", Json{{"coins", 1}}, false);
  EXPECT_TRUE(core->Has("meta_data"));
  EXPECT_EQ(core->Get("meta_data", 3), 3);
  EXPECT_EQ(db->Get("meta_data", Json()).dump(), R"({"coins":1})");
  EXPECT_FALSE(core->Has("nothing"));
}

TEST_F(CorePersistenceServiceTest, RemoveThenSaveDropsTheKeyAndLeavesTheDatabaseRecord) {
  CorePersistenceService& c = Start();
  c.Set("gone", 1);
  c.Set("kept", 2);
  db->Set("gone", "a record", false);
  c.Save(true);
  c.Remove("gone");
  c.Save(true);
  EXPECT_EQ(StoredRecord(), R"({"kept":"2"})");
  EXPECT_EQ(db->Get<std::string>("gone", ""), "a record");
}

TEST_F(CorePersistenceServiceTest, ASetWithoutSaveIsLostOnRestart) {
  CorePersistenceService& c = Start();
  c.Set("k", 1);
  c.Save(true);
  c.Set("k", 2);
  db->Flush();  // a flush of the database alone does not carry unsaved settings
  EXPECT_EQ(Start().Get("k", 0), 1);
}

TEST_F(CorePersistenceServiceTest, AStoredValueOfAnotherTypeIsAnErrorNamingTheKey) {
  CorePersistenceService& c = Start();
  c.Set("language", "secret-value");
  try {
    c.Get("language", 0);
    ADD_FAILURE() << "read a text as a number";
  } catch (const PersistenceReadError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("\"language\""), std::string::npos) << message;
    EXPECT_EQ(message.find("secret-value"), std::string::npos) << message;
  }
  EXPECT_EQ(c.Get("language", std::string()), "secret-value");
}

TEST_F(CorePersistenceServiceTest, DatesAreKeptAsIsoTexts) {
  CorePersistenceService& c = Start();
  const DateTime installed = DateTime::ParseIso("2026-01-02T03:04:05.5Z").value();
  c.Set("install_date", installed);
  EXPECT_EQ(c.GetValue("install_date", Json()).dump(), "\"2026-01-02T03:04:05.5000000Z\"");
  EXPECT_EQ(c.Get("install_date", DateTime{}), installed);
}

// Records that are not an object of texts: the settings start empty and
// the record is kept whole under another key, which the next flush writes.
TEST_F(CorePersistenceServiceTest, AnUnreadableRecordIsKeptAndTheSettingsStartEmpty) {
  const std::vector<std::string> records = {"not json at all", "[1,2,3]", "\"text\""};
  for (const std::string& record : records) {
    SCOPED_TRACE(record);
    {
      Start();
      db->GetAll().at("core_persistence").data = record;
      db->Flush();
    }
    CorePersistenceService& c = Start();
    EXPECT_EQ(c.Get("k", 1), 1);
    EXPECT_EQ(db->Get<std::string>(CorePersistenceService::kUnreadableRecordKey, ""), record);
    EXPECT_TRUE(log.Contains("kept as \"core_persistence_unreadable\""));
    EXPECT_FALSE(log.Contains(record));
    c.Save(true);
    RawDatabase raw(dataDir() / "gameDB");
    EXPECT_EQ(raw.Rows()->at(CorePersistenceService::kUnreadableRecordKey).data, Json(record).dump());
  }
}

TEST_F(CorePersistenceServiceTest, MembersThatAreNotTextsAreTakenAsTheJsonTheyHold) {
  Start();
  db->Set("core_persistence", Json{{"is_accepted", true}, {"name", "\"x\""}}, true);
  CorePersistenceService& c = Start();
  EXPECT_TRUE(c.Get("is_accepted", false));
  EXPECT_EQ(c.Get("name", std::string()), "x");
}

TEST_F(CorePersistenceServiceTest, SettingsOfThePlayerPreferencesAreTakenOverOnce) {
  engine().prefs().SetString("core_persistence", R"({"is_accepted": true, "user_id": "abc"})");
  CorePersistenceService& c = Start();
  EXPECT_TRUE(c.Get("is_accepted", false));
  EXPECT_EQ(c.Get("user_id", std::string()), "abc");
  c.Set("user_id", "def");
  c.Save(true);
  EXPECT_EQ(Start().Get("user_id", std::string()), "def");  // the database record wins from now on
}

}  // namespace
