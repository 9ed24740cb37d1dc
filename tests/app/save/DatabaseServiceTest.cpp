/*
 * Checks how the database service keeps its records in memory and its SQLite file in step,
 * including when the file is locked, damaged, read-only or holds odd text. A test works through
 * the fixture's open helper on one service at a time and looks at the file through a separate raw
 * connection, so it sees what was committed rather than what memory claims. Failures are provoked
 * from outside with triggers, locks, overwritten bytes or permissions. Static switches on the
 * service and the logger outlive a test, so teardown puts them back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "RawDatabase.h"
#include "framework/utils/Dbg.h"
#include "save/database/DatabaseService.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::RawDatabase;

class DatabaseServiceTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    // Both switches are static, so a test that deleted everything or turned logging on would
    // otherwise affect the next one.
    DatabaseService::AllowWritesForTests();
    db.reset();
    Dbg::isLoggable = false;
    EngineTest::TearDown();
  }

  std::filesystem::path file() const { return dataDir() / "gameDB"; }
  // Closes the previous service before constructing the next, so the two never hold the file
  // together; a reference returned by an earlier call dangles from then on.
  DatabaseService& Open() {
    db.reset();
    db = std::make_unique<DatabaseService>();
    return *db;
  }
  // Reads the table through its own short-lived connection. A failed read is recorded as a test
  // failure and yields an empty map, so callers go on without a check.
  std::map<std::string, RawDatabase::Row> FileRows() {
    RawDatabase raw(file());
    auto rows = raw.Rows();
    EXPECT_TRUE(rows.has_value());
    return rows.value_or(std::map<std::string, RawDatabase::Row>{});
  }
  // Stored data is JSON text, so the version is expected with its quotes.
  std::string AppVersionText() { return "\"" + engine().application().version + "\""; }

  std::unique_ptr<DatabaseService> db;
};

TEST_F(DatabaseServiceTest, VersionStartsAtOneAndGrowsByOnePerWriteFlushedOrNot) {
  struct Step {
    const char* what;
    std::function<void(DatabaseService&)> act;
    int32_t memory;
    long long file;  // 0: no row
  };
  // The steps build on each other, so their order matters. Unflushed writes count too: after two
  // of them the third, flushed one puts version 3 in the file at once. The bare flush later moves
  // the file from 3 to 4 and leaves the version in memory at 4.
  const std::vector<Step> steps = {
      {"SetToDict", [](DatabaseService& d) { d.SetToDict("k", 1); }, 1, 0},
      {"Set without flush", [](DatabaseService& d) { d.Set("k", 2, false); }, 2, 0},
      {"Set with flush", [](DatabaseService& d) { d.Set("k", 3, true); }, 3, 3},
      {"SetToDict after a flush", [](DatabaseService& d) { d.SetToDict("k", 4); }, 4, 3},
      {"Flush", [](DatabaseService& d) { d.Flush(); }, 4, 4},
      {"Set with flush again", [](DatabaseService& d) { d.Set("k", 5, true); }, 5, 5},
  };
  DatabaseService& d = Open();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act(d);
    EXPECT_EQ(d.GetAll().at("k").version, s.memory);
    auto rows = FileRows();
    EXPECT_EQ(rows.contains("k") ? rows.at("k").version : 0, s.file);
  }
  EXPECT_EQ(d.Get("k", 0), 5);
}

TEST_F(DatabaseServiceTest, SetWithoutFlushReachesTheFileOnlyWithTheNextFlushOfAnyKey) {
  DatabaseService& d = Open();
  int events = 0;
  std::vector<std::string> seenKeys;
  d.SetValue += Event<const DatabaseItems&>::Handler::From([&](const DatabaseItems& all) {
    ++events;
    seenKeys.clear();
    for (const auto& entry : all) seenKeys.push_back(entry.first);
  });

  d.Set("quiet", 1, false);
  EXPECT_EQ(events, 0);
  EXPECT_TRUE(FileRows().empty());

  d.Set("loud", 2, true);
  EXPECT_EQ(events, 1);
  // One event for two sets, carrying all records in key order; app_version is there because the
  // flush adds it before the event is raised.
  EXPECT_EQ(seenKeys, (std::vector<std::string>{"app_version", "loud", "quiet"}));
  auto rows = FileRows();
  EXPECT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows.at("quiet").data, "1");
  EXPECT_EQ(rows.at("loud").data, "2");
}

TEST_F(DatabaseServiceTest, EveryFlushWritesTheAppVersionAsAJsonString) {
  DatabaseService& d = Open();
  for (int flush = 1; flush <= 3; ++flush) {
    EXPECT_TRUE(d.Flush());
    auto rows = FileRows();
    ASSERT_TRUE(rows.contains("app_version"));
    EXPECT_EQ(rows.at("app_version").data, AppVersionText());
    // app_version is counted like other keys, so its version equals the number of flushes: 1, 2,
    // 3.
    EXPECT_EQ(rows.at("app_version").version, flush);
  }
  EXPECT_EQ(d.Get<std::string>("app_version", ""), engine().application().version);
}

TEST_F(DatabaseServiceTest, GetOfAMissingKeyReturnsTheInitialValueAndWritesNothing) {
  DatabaseService& d = Open();
  EXPECT_EQ(d.Get("missing", 42), 42);
  EXPECT_EQ(d.Get("missing", std::string("x")), "x");
  EXPECT_FALSE(d.Has("missing"));
  // Flushes so that an entry left behind by Get would show up in the file.
  d.Flush();
  EXPECT_FALSE(FileRows().contains("missing"));
}

TEST_F(DatabaseServiceTest, ValuesReadBackAsTheirTypeAndAWrongTypeIsAnError) {
  DatabaseService& d = Open();
  d.Set("int", 7, false);
  d.Set("text", "a \"quoted\" text", false);
  d.Set("list", std::vector<std::string>{"a", "b"}, false);
  d.Set("object", Json{{"b", 1}, {"a", 2}}, false);
  d.Set("flag", true, false);

  EXPECT_EQ(d.Get("int", 0), 7);
  EXPECT_EQ(d.Get("text", std::string()), "a \"quoted\" text");
  EXPECT_EQ(d.Get("list", std::vector<std::string>{}), (std::vector<std::string>{"a", "b"}));
  // The members come back as b, then a: insertion order is kept, not sorted.
  EXPECT_EQ(d.Get("object", Json()).dump(), R"({"b":1,"a":2})");
  EXPECT_TRUE(d.Get("flag", false));
  // GetData returns the stored JSON text with quotes and escapes, where Get decodes it.
  EXPECT_EQ(d.GetData("text"), R"("a \"quoted\" text")");
  // A type mismatch throws instead of falling back to the initial value, which is for missing
  // keys.
  EXPECT_THROW(d.Get("text", 0), PersistenceReadError);
  EXPECT_THROW(d.Get("int", std::vector<int>{}), PersistenceReadError);
}

TEST_F(DatabaseServiceTest, RemoveDeletesTheRowAtOnceAndLeavesKeysItDoesNotHold) {
  DatabaseService& d = Open();
  d.Set("gone", 1, true);
  d.Set("kept", 2, true);
  {
    RawDatabase raw(file());
    // Inserted after the service loaded its records, so the file has a row that memory lacks.
    ASSERT_TRUE(raw.Insert("foreign", "3", "2026-01-01T00:00:00.0000000Z", 1));
  }

  d.Remove("gone");
  d.Remove("foreign");  // not in memory: left alone, here and in the file
  auto rows = FileRows();
  EXPECT_FALSE(rows.contains("gone"));
  EXPECT_TRUE(rows.contains("kept"));
  EXPECT_TRUE(rows.contains("foreign"));
  EXPECT_FALSE(d.Has("gone"));
  EXPECT_FALSE(d.Has("foreign"));
}

// Load replaces the records in memory but leaves rows it was not given in the file. Without
// RemoveAll the file ends with old, new and app_version, three rows against two in memory; with it
// both hold just new and app_version.
TEST_F(DatabaseServiceTest, LoadKeepsOlderRowsUnlessRemoveAllRanFirst) {
  for (bool removeAllFirst : {false, true}) {
    SCOPED_TRACE(removeAllFirst);
    db.reset();
    // The second pass must not see rows of the first, and the service has to be closed before its
    // file is removed.
    std::filesystem::remove(file());
    DatabaseService& d = Open();
    d.Set("old", 1, true);
    DatabaseItems fresh;
    // The version is expected back as 4: Load stores it as given and does not count itself as a
    // write.
    fresh["new"] = DatabaseItem{"new", "2", DatabaseDate::LocalNow(), 4};
    if (removeAllFirst) d.RemoveAll();
    d.Load(fresh);

    auto rows = FileRows();
    EXPECT_EQ(rows.contains("old"), !removeAllFirst);
    EXPECT_EQ(rows.at("new").version, 4);
    EXPECT_EQ(rows.at("app_version").data, AppVersionText());
    EXPECT_EQ(rows.size(), removeAllFirst ? 2u : 3u);
    EXPECT_EQ(d.GetAll().size(), 2u);
  }
}

// Two ways a flush fails inside SQLite: a trigger that aborts the
// transaction half-way, and another connection holding the file locked.
struct FlushFailureCase {
  const char* name;
  const char* injectSql;
  // Undoes the injection after the failure was checked; null when the rollback on the raw
  // connection is enough.
  const char* releaseSql;
  // A lock lives as long as its connection, so that case keeps it open; a trigger is stored in the
  // file and stays after closing.
  bool keepRawOpen;
  int result;
  // SQLite's extended code holds the primary one in its low byte: 1811 is 7 * 256 + 19.
  int extended;
  // Both codes as eight hex digits, so 19 and 1811 give x00000013x00000713.
  const char* codeText;
};

void PrintTo(const FlushFailureCase& c, std::ostream* out) { *out << c.name; }

class FlushFailureTest : public DatabaseServiceTest, public testing::WithParamInterface<FlushFailureCase> {};

// Runs one failing flush, checks file, memory, events and log, then removes the cause and flushes
// again. Memory is not rolled back, so the second flush delivers the values that the first could
// not.
TEST_P(FlushFailureTest, LeavesTheFileUnchangedKeepsTheValuesAndReportsTheExtendedCode) {
  const FlushFailureCase& c = GetParam();
  DatabaseService& d = Open();
  d.Set("a", 1, true);
  const auto before = FileRows();

  struct Failure {
    int result;
    int extended;
    std::string text;
    Json data;
  };
  std::vector<Failure> failures;
  int setValueEvents = 0;
  d.FailedToSaveGame += Event<const SQLiteException&, const std::string&, const Json&>::Handler::From(
      [&](const SQLiteException& e, const std::string& text, const Json& data) {
        failures.push_back({e.Result(), e.ExtendedResult(), text, data});
      });
  d.SetValue += Event<const DatabaseItems&>::Handler::From([&](const DatabaseItems&) { ++setValueEvents; });

  auto raw = std::make_unique<RawDatabase>(file());
  std::string error;
  ASSERT_TRUE(raw->Exec(c.injectSql, &error)) << error;
  if (!c.keepRawOpen) raw.reset();

  // Left unflushed so that it goes into the same transaction as secret, ahead of it. When the
  // trigger fires, this row has already been written, and without a rollback the file would keep
  // version 2 of a.
  d.Set("a", 2, false);
  d.Set("secret", "do-not-log-me", true);  // sorts after "a" and "app_version"

  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].result, c.result);
  EXPECT_EQ(failures[0].extended, c.extended);
  EXPECT_EQ(failures[0].text, c.codeText);
  EXPECT_EQ(failures[0].data, (Json{{"error_code", c.extended}}));
  EXPECT_EQ(setValueEvents, 1);  // raised after the failed flush too
  EXPECT_FALSE(log.Contains("do-not-log-me"));
  // The lock must be released before FileRows can read the file; in the trigger case raw is
  // already closed.
  if (raw) raw->Exec("ROLLBACK");
  raw.reset();
  EXPECT_EQ(FileRows(), before);
  EXPECT_EQ(d.Get("a", 0), 2);
  EXPECT_EQ(d.GetAll().at("a").version, 2);
  EXPECT_EQ(d.Get<std::string>("secret", ""), "do-not-log-me");

  if (c.releaseSql) {
    RawDatabase release(file());
    ASSERT_TRUE(release.Exec(c.releaseSql, &error)) << error;
  }
  EXPECT_TRUE(d.Flush());
  auto rows = FileRows();
  EXPECT_EQ(rows.at("a").data, "2");
  // Still 2, because flushing again is not another write.
  EXPECT_EQ(rows.at("a").version, 2);
  EXPECT_EQ(rows.at("secret").data, "\"do-not-log-me\"");
  EXPECT_EQ(failures.size(), 1u);
}

// The trigger refuses just the row named secret and gives constraint code 19, extended 1811. The
// lock gives busy, 5, and here the extended code is the same number.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlushFailureTest,
    testing::Values(FlushFailureCase{"AbortingTrigger",
                                     R"(CREATE TRIGGER refuse BEFORE INSERT ON "DatabaseItem" WHEN NEW."Key" = 'secret'
                            BEGIN SELECT RAISE(ABORT, 'refused'); END)",
                                     "DROP TRIGGER refuse", false, 19, 1811,
                                     "\n<size=25>\n</size><size=80%>Error Code\nx00000013x00000713</size>"},
                    FlushFailureCase{"FileLockedByAnotherConnection", "BEGIN EXCLUSIVE", nullptr, true, 5, 5,
                                     "\n<size=25>\n</size><size=80%>Error Code\nx00000005x00000005</size>"}),
    [](const testing::TestParamInfo<FlushFailureCase>& p) { return std::string(p.param.name); });

// A failed flush is reported through an event, but these two throw. The record must survive in
// memory as well as in the file, so memory may not lose it before the delete has succeeded.
TEST_F(DatabaseServiceTest, RemoveAndRemoveAllThatCannotReachTheFileThrowAndChangeNothing) {
  struct Case {
    const char* name;
    std::function<void(DatabaseService&)> act;
  };
  const std::vector<Case> cases = {
      {"Remove", [](DatabaseService& d) { d.Remove("a"); }},
      {"RemoveAll", [](DatabaseService& d) { d.RemoveAll(); }},
  };
  DatabaseService& d = Open();
  d.Set("a", 1, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RawDatabase raw(file());
    ASSERT_TRUE(raw.Exec("BEGIN EXCLUSIVE"));
    EXPECT_THROW(c.act(d), SQLiteException);
    raw.Exec("ROLLBACK");
    EXPECT_TRUE(d.Has("a"));
    EXPECT_TRUE(FileRows().contains("a"));
  }
}

TEST_F(DatabaseServiceTest, AReopenedDatabaseReadsEveryRecordBackExactly) {
  DatabaseService& d = Open();
  d.Set("meta_data", Json{{"coins", 10}}, false);
  // The seventh decimal is a single tick of 100 nanoseconds, so rounding in storage would change
  // the date and break the comparison below.
  engine().wallClock().Advance(1.2345678);
  d.Set("tutorial", Json::array({1, 2}), false);
  d.Set("tutorial", Json::array({1, 2, 3}), true);
  // A copy, because the next Open destroys the service that owns the records.
  const DatabaseItems written = d.GetAll();

  DatabaseService& again = Open();
  EXPECT_EQ(again.GetAll(), written);
  EXPECT_EQ(again.GetAll().at("tutorial").version, 2);
  EXPECT_EQ(again.GetAll().at("tutorial").date.kind, DateKind::Local);
}

TEST_F(DatabaseServiceTest, EachRowIsStoredWithItsOwnDateWhateverTheRowsBeforeIt) {
  DatabaseService& d = Open();
  // One second is 10,000,000 ticks, so second + 9'999'999 is the last tick of this second and
  // second + 10'000'001 lies in the next.
  const int64_t second = 639'000'000'000'000'000;  // a whole second
  // Neighbours share a second, differ in kind alone or cross into another second, so text carried
  // over from the row before would be noticed. Ticks above kMaxTicks and below zero must be stored
  // just as ToRoundTripString renders them.
  const std::vector<DatabaseDate> dates = {
      {DateTime{second + 1'234'567}, DateKind::Local},
      {DateTime{second}, DateKind::Local},
      {DateTime{second + 9'999'999}, DateKind::Local},
      {DateTime{second + 9'999'999}, DateKind::Utc},
      {DateTime{second + 10'000'001}, DateKind::Utc},
      {DateTime{second + 10'000'002}, DateKind::Unspecified},
      {DateTime{DatabaseDate::kMaxTicks}, DateKind::Utc},
      {DateTime{DatabaseDate::kMaxTicks + 5}, DateKind::Utc},
      {DateTime{-3}, DateKind::Utc},
      {DateTime{7}, DateKind::Utc},
  };
  // Ten rows give one-digit suffixes, so key order, row_0 to row_9, is also the order of the
  // dates.
  for (size_t i = 0; i < dates.size(); ++i) d.SetDataToDict("row_" + std::to_string(i), "{}");
  // GetAll gives access to the live records, so this replaces the date in the service's own memory
  // before the flush.
  for (size_t i = 0; i < dates.size(); ++i) d.GetAll().at("row_" + std::to_string(i)).date = dates[i];
  ASSERT_TRUE(d.Flush());
  const auto rows = FileRows();
  for (size_t i = 0; i < dates.size(); ++i)
    EXPECT_EQ(rows.at("row_" + std::to_string(i)).date, dates[i].ToRoundTripString()) << "row " << i;
}

TEST_F(DatabaseServiceTest, KeysAndValuesAreStoredLiterallyWhateverTheyHold) {
  // Quotes, SQL fragments and wildcards would change the statement or the match if keys were
  // pasted into SQL or compared as patterns.
  const std::vector<std::string> keys = {"plain",         "it's", R"(x"); DROP TABLE "DatabaseItem"; --)", "ключ ✓", "",
                                         "with\nnewline", "%_*?"};
  DatabaseService& d = Open();
  for (const std::string& key : keys) d.Set(key, key + "'; DELETE FROM \"DatabaseItem\"; --", false);
  ASSERT_TRUE(d.Flush());

  DatabaseService& again = Open();
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    EXPECT_EQ(again.Get<std::string>(key, "missing"), key + "'; DELETE FROM \"DatabaseItem\"; --");
  }
  // Seven keys plus app_version: eight rows show that no two keys were merged and nothing was
  // deleted.
  EXPECT_EQ(FileRows().size(), keys.size() + 1);
}

TEST_F(DatabaseServiceTest, TheLogNamesKeysVersionsAndLengthsButNeverData) {
  // Logging has to be on, otherwise the missing token would prove nothing.
  Dbg::isLoggable = true;
  DatabaseService& d = Open();
  d.Set("account", "user-token-0123456789", true);
  EXPECT_EQ(d.Get<std::string>("account", ""), "user-token-0123456789");
  Open();  // the reopen logs every row it reads

  // The token has 21 characters and its JSON quotes add 2, hence 23 bytes; the last number is the
  // version.
  EXPECT_TRUE(log.Contains("Get => account (23 bytes) 1"));
  EXPECT_TRUE(log.Contains("registered => account (23 bytes) 1"));
  EXPECT_TRUE(log.Contains("Flush"));
  EXPECT_FALSE(log.Contains("user-token-0123456789"));
}

// Files that are not a readable database: kept whole beside a new one.
struct UnreadableCase {
  const char* name;
  // Damages the file at the given path; it is called while no service has the file open.
  std::function<void(const std::filesystem::path&)> spoil;
};

void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << c.name; }

class UnreadableFileTest : public DatabaseServiceTest, public testing::WithParamInterface<UnreadableCase> {};

// Returns the bytes untranslated; a path that cannot be opened gives an empty string, not an
// error.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Opens the same spoiled bytes twice. The first time they must end up in gameDB.corrupt, the
// second time, with that name taken, in gameDB.corrupt1. After each move the new database must
// accept writes.
TEST_P(UnreadableFileTest, IsKeptAsideAndANewDatabaseStarts) {
  {
    DatabaseService& d = Open();
    // 200 values of 200 characters make a file of more than 40,000 bytes, so damage to bytes 4096
    // to 12287 lies well inside it.
    for (int i = 0; i < 200; ++i) d.SetToDict("record" + std::to_string(i), std::string(200, 'x'));
    d.Flush();
    db.reset();
  }
  GetParam().spoil(file());
  const std::string spoiled = ReadAll(file());

  for (const char* kept : {"gameDB.corrupt", "gameDB.corrupt1"}) {
    SCOPED_TRACE(kept);
    std::ofstream(file(), std::ios::binary | std::ios::trunc) << spoiled;
    DatabaseService& d = Open();
    // Opening alone does not add app_version; that comes with the first flush.
    EXPECT_TRUE(d.GetAll().empty());
    EXPECT_EQ(ReadAll(dataDir() / kept), spoiled);
    EXPECT_TRUE(log.Contains(kept));
    d.Set("fresh", 1, true);
    EXPECT_EQ(FileRows().at("fresh").data, "1");
    db.reset();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableFileTest,
    testing::Values(UnreadableCase{"NotADatabase",
                                   [](const std::filesystem::path& f) {
                                     std::ofstream(f, std::ios::binary | std::ios::trunc)
                                         << "this is not a database file, only text of some length.......";
                                   }},
                    UnreadableCase{"DamagedPages",
                                   [](const std::filesystem::path& f) {
                                     // Opened for reading and writing so that the rest of the file
                                     // stays; output alone would truncate it.
                                     std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
                                     io.seekp(4096);
                                     const std::string junk(8192, '\xA5');
                                     io.write(junk.data(), static_cast<std::streamsize>(junk.size()));
                                   }}),
    [](const testing::TestParamInfo<UnreadableCase>& p) { return std::string(p.param.name); });

// Turns each unusable table into a case that runs its SQL on the file. The lambda copies the SQL
// because it runs long after the loop; the name stays a pointer and must outlive the case.
std::vector<UnreadableCase> UnusableTableCases() {
  std::vector<UnreadableCase> cases;
  for (const testing_support::UnusableTable& t : testing_support::UnusableTables())
    cases.push_back({t.name, [sql = t.sql](const std::filesystem::path& f) {
                       RawDatabase raw(f);
                       std::string error;
                       ASSERT_TRUE(raw.Exec(sql, &error)) << error;
                     }});
  return cases;
}

// Runs the same test body again; the separate prefix keeps these test names apart from the other
// instantiation.
INSTANTIATE_TEST_SUITE_P(UnusableTables, UnreadableFileTest, testing::ValuesIn(UnusableTableCases()),
                         [](const testing::TestParamInfo<UnreadableCase>& p) { return std::string(p.param.name); });

TEST_F(DatabaseServiceTest, AFolderInTheFilesPlaceIsKeptAsideWholeAndANewDatabaseStarts) {
  std::filesystem::create_directories(file() / "inside");
  std::ofstream(file() / "inside" / "note") << "kept";
  DatabaseService& d = Open();
  EXPECT_TRUE(d.GetAll().empty());
  EXPECT_EQ(ReadAll(dataDir() / "gameDB.corrupt" / "inside" / "note"), "kept");
  EXPECT_TRUE(log.Contains("gameDB.corrupt"));
  d.Set("fresh", 1, true);
  EXPECT_EQ(FileRows().at("fresh").data, "1");
}

TEST_F(DatabaseServiceTest, RowsWithoutDataOrWithAnUnreadableDateAreKept) {
  // Creates the file and its table so that raw rows can be inserted.
  Open().Flush();
  {
    RawDatabase raw(file());
    ASSERT_TRUE(raw.Insert("no_data", nullptr, "2026-01-01T00:00:00.0000000Z", 3));
    ASSERT_TRUE(raw.Insert("bad_date", "5", "yesterday", 2));
  }
  DatabaseService& d = Open();
  // Null data becomes empty text and the row still counts as present, which is why Get below does
  // not return its initial value 9.
  EXPECT_EQ(d.GetData("no_data"), "");
  EXPECT_EQ(d.Get("no_data", 9), 0);  // empty text reads as the type's default
  EXPECT_EQ(d.GetAll().at("no_data").version, 3);
  EXPECT_EQ(d.Get("bad_date", 0), 5);
  // The unreadable date stays unset, while the value and version of the row survive.
  EXPECT_FALSE(d.GetAll().at("bad_date").date.time.isSet());
  EXPECT_TRUE(log.Contains("bad_date has no readable date"));
}

}  // namespace

namespace {

// Texts no whole-database form could carry back: a lone continuation byte,
// an overlong slash, a surrogate, a truncated sequence.
const std::string kNotUtf8[] = {std::string("{\"name\":\"\x80\"}"), std::string("\"\xC0\xAF\""),
                                std::string("\"\xED\xA0\x80\""), std::string("\"caf\xC3\"")};

}  // namespace

TEST_F(DatabaseServiceTest, DataThatIsNotUtf8IsRefusedAtTheWriteNamingItsKey) {
  DatabaseService& d = Open();
  d.Set("kept", 1, true);
  for (const std::string& data : kNotUtf8) {
    SCOPED_TRACE(data);
    try {
      d.SetData("bad_record", data, true);
      ADD_FAILURE() << "written";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("\"bad_record\""), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("not valid UTF-8"), std::string::npos) << e.what();
    }
    // The check comes before memory is changed, so a refused write leaves no entry behind.
    EXPECT_FALSE(d.Has("bad_record"));
  }
  EXPECT_THROW(d.SetData(std::string("key\xFF"), "1", false), std::invalid_argument);
  // A successful Load would replace what memory holds, so kept surviving shows that the input is
  // checked before anything is replaced.
  EXPECT_THROW(d.Load({{"bad", DatabaseItem{"bad", kNotUtf8[0], DatabaseDate::LocalNow(), 1}}}), std::invalid_argument);
  EXPECT_TRUE(d.Has("kept"));
  d.SetData("fine", "\"ключ ✓ 𝄞\"", true);
  EXPECT_EQ(FileRows().at("fine").data, "\"ключ ✓ 𝄞\"");
}

TEST_F(DatabaseServiceTest, RestoreLeavesExactlyTheNewRowsAndAFailureLeavesTheOldOnes) {
  DatabaseService& d = Open();
  d.Set("old", 1, true);
  d.Set("poison", 2, true);
  DatabaseItems fresh;
  fresh["new"] = DatabaseItem{"new", "3", DatabaseDate::LocalNow(), 4};
  // Swaps the whole contents in one call: old and poison go, new keeps version 4 and app_version
  // is written again.
  d.Restore(fresh);
  auto rows = FileRows();
  EXPECT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows.at("new").version, 4);
  EXPECT_EQ(rows.at("app_version").data, AppVersionText());
  EXPECT_EQ(d.GetAll().size(), 2u);

  // A restore that SQLite aborts half-way: with RemoveAll and Load as two
  // steps the file would be left empty.
  {
    RawDatabase raw(file());
    ASSERT_TRUE(raw.Exec(R"(CREATE TRIGGER refuse BEFORE INSERT ON "DatabaseItem" WHEN NEW."Key" = 'poison'
                            BEGIN SELECT RAISE(ABORT, 'refused'); END)"));
  }
  const auto before = FileRows();
  DatabaseItems poisoned = fresh;
  poisoned["another"] = DatabaseItem{"another", "5", DatabaseDate::LocalNow(), 1};
  // Sorts after another and new, so with rows written in key order the abort comes when part of
  // the new set is already in.
  poisoned["poison"] = DatabaseItem{"poison", "6", DatabaseDate::LocalNow(), 1};
  const DatabaseItems memory = d.GetAll();
  EXPECT_THROW(d.Restore(poisoned), SQLiteException);
  EXPECT_EQ(FileRows(), before);
  // A failed restore leaves memory at the old records, unlike a failed flush, which keeps the new
  // values.
  EXPECT_EQ(d.GetAll(), memory);
}

// After the player deleted their data a restore stores nothing, and says so:
// the caller must not go on as if the rows were there.
TEST_F(DatabaseServiceTest, ARestoreAfterTheDataWereDeletedFailsAndStoresNothing) {
  DatabaseService& d = Open();
  d.Set("old", 1, true);
  // From here on writes are refused until AllowWritesForTests is called, a restore included.
  d.DeleteEverything();
  DatabaseItems fresh;
  fresh["new"] = DatabaseItem{"new", "3", DatabaseDate::LocalNow(), 4};
  EXPECT_THROW(d.Restore(fresh), SQLiteException);
  DatabaseService::AllowWritesForTests();
  EXPECT_TRUE(d.GetAll().empty());
  EXPECT_TRUE(FileRows().empty());
}

// A file nobody may write is opened read-only, even by a process that could
// override the permission: it is read, nothing reaches it, and the first
// failed flush says progress is not being saved, once.
TEST_F(DatabaseServiceTest, AFileWithoutWritePermissionIsReadAndNeverWritten) {
  Open().Set("meta_data", std::string("stored"), true);
  db.reset();
  const std::string before = ReadAll(file());
  std::filesystem::permissions(file(), std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
  // Hides the fixture's log and captures from here on, so lines from the first, writable service
  // are not counted.
  testing_support::LogCapture log;
  DatabaseService& d = Open();
  EXPECT_TRUE(d.IsReadOnly());
  EXPECT_EQ(d.Get("meta_data", std::string()), "stored");
  // Being read-only is not yet a failure; the flag turns on once a flush has been lost.
  EXPECT_FALSE(d.WriteFailed());
  d.Set("meta_data", std::string("new"), true);
  d.Set("other", std::string("new"), true);
  EXPECT_TRUE(d.WriteFailed());
  EXPECT_EQ(d.Get("meta_data", std::string()), "new") << "memory keeps the values";
  EXPECT_THROW(d.Remove("meta_data"), SQLiteException);
  db.reset();
  EXPECT_EQ(ReadAll(file()), before);
  // Two flushes failed above, but the warning may appear a single time.
  const std::vector<std::string> lines = log.texts();
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(),
                    [](const std::string& line) { return line.find("progress is not being saved") != line.npos; }),
      1);
  // Gives the owner write permission back, so the file is not left locked for whatever clears or
  // reuses the folder.
  std::filesystem::permissions(file(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}
