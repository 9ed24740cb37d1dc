#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RawDatabase.h"
#include "TestStores.h"
#include "framework/utils/Json.h"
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
  // A new data folder whose database holds `record` as the settings, as
  // stored bytes; then a start over it.
  CorePersistenceService& StartWithRecord(const std::string& record) {
    core.reset();
    db.reset();
    std::filesystem::remove(dataDir() / "gameDB");
    Start();
    db->GetAll().at("core_persistence").data = record;
    db->Flush();
    return Start();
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

// A stored value its reader cannot read counts as absent: the reader gets
// its initial value, which is stored, and the record as it was on disk is
// kept aside first, byte for byte; the error names the key, never the value.
TEST_F(CorePersistenceServiceTest, AnUnreadableValueReadsAsAbsentAndTheRecordIsKeptAside) {
  struct Case {
    const char* name;
    std::function<void(CorePersistenceService&)> read;
  };
  const std::vector<Case> cases = {
      {"a text read as a number", [](CorePersistenceService& c) { EXPECT_EQ(c.Get("language", 0), 0); }},
      {"a text read as a date",
       [](CorePersistenceService& c) { EXPECT_EQ(c.Get("language", DateTime{}), DateTime{}); }},
      {"text that is not JSON", [](CorePersistenceService& c) { EXPECT_EQ(c.Get("broken", true), true); }},
      {"raw text that is not JSON",
       [](CorePersistenceService& c) { EXPECT_EQ(c.GetValue("broken", Json(3)), Json(3)); }},
  };
  const std::string record = R"({"language": "\"secret-value\"", "broken": "secret{", "kept": "5"})";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CorePersistenceService& core = StartWithRecord(record);
    log.Clear();
    c.read(core);
    int errors = 0;
    for (const auto& line : log.lines()) {
      if (line.severity != engine::LogSeverity::Error) continue;
      ++errors;
      EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
    }
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(db->Get<std::string>(CorePersistenceService::kUnreadableRecordKey, ""), record);
    EXPECT_EQ(core.Get("kept", 0), 5);
    log.Clear();
    c.read(core);  // the initial value now stands in its place
    EXPECT_FALSE(log.Contains("cannot be read"));
  }
}

// A second, different unreadable record never replaces the copy of the first.
TEST_F(CorePersistenceServiceTest, EachUnreadableRecordKeepsItsOwnCopy) {
  const std::vector<std::string> records = {"not json at all", R"({"k": "not json either"})"};
  for (const std::string& record : records) {
    Start();
    db->GetAll().at("core_persistence").data = record;
    db->Flush();
    Start().Get("k", 1);
    core->Save(true);
  }
  Start();
  EXPECT_EQ(db->Get<std::string>("core_persistence_unreadable", ""), records[0]);
  EXPECT_EQ(db->Get<std::string>("core_persistence_unreadable1", ""), records[1]);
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
  // Each later unreadable record takes the next free key, so none
  // overwrites the copy kept before it.
  const std::vector<std::string> records = {"not json at all", "[1,2,3]", "\"text\""};
  for (size_t i = 0; i < records.size(); ++i) {
    const std::string& record = records[i];
    const std::string key =
        std::string(CorePersistenceService::kUnreadableRecordKey) + (i == 0 ? "" : std::to_string(i));
    SCOPED_TRACE(record);
    {
      Start();
      db->GetAll().at("core_persistence").data = record;
      db->Flush();
    }
    CorePersistenceService& c = Start();
    EXPECT_EQ(c.Get("k", 1), 1);
    EXPECT_EQ(db->Get<std::string>(key, ""), record);
    EXPECT_TRUE(log.Contains("kept as \"" + key + "\""));
    EXPECT_FALSE(log.Contains(record));
    c.Save(true);
    RawDatabase raw(dataDir() / "gameDB");
    EXPECT_EQ(raw.Rows()->at(key).data, Json(record).dump());
  }
}

// Bytes that are not UTF-8 are kept as they were, in the save records'
// {"base64": …} form, and a record nested past any setting is kept whole
// without being built: the settings start empty either way.
TEST_F(CorePersistenceServiceTest, AnUnreadableRecordKeepsItsBytesExactly) {
  struct Case {
    const char* name;
    std::string record;
    bool base64;
  };
  const Case cases[] = {
      {"0xFF bytes", "\xFF\xFE{\"k\": 1}", true},
      {"a bad byte in a text", "{\"k\": \"\xC3\x28\"}", true},
      {"a NUL", std::string("{\"k\": \"a\0b\"}", 12), false},
      {"nested 100000 deep", "{\"k\": " + std::string(100'000, '[') + std::string(100'000, ']') + "}", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    CorePersistenceService& settings = StartWithRecord(c.record);
    EXPECT_EQ(settings.Get("k", 1), 1) << "the settings start empty";
    const std::string kept = *db->GetData(CorePersistenceService::kUnreadableRecordKey);
    if (c.base64) {
      EXPECT_EQ(testing_support::KeptBytes(kept), c.record);
    } else {
      EXPECT_EQ(Json::parse(kept).get<std::string>(), c.record);
    }
    for (const std::string& line : log.texts()) EXPECT_LE(line.size(), 400u) << line.substr(0, 80);
    settings.Save(true);
    RawDatabase raw(dataDir() / "gameDB");
    EXPECT_EQ(raw.Rows()->at(CorePersistenceService::kUnreadableRecordKey).data, kept) << "and so in the file";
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
