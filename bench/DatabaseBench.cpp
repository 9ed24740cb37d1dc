// A flush of a save database of realistic size, beside plain SQLite writing
// the same rows in one transaction with the same journal and sync settings,
// with one date text for every row or with each row's own date formatted
// as a flush did before it reused the text; and the three whole-database
// forms of the same records.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "save/database/DatabaseService.h"
#include "save/database/DatabaseUtils.h"

namespace {

// Both flush benchmarks report this as their rows counter, so it has to stay the number of records
// that Records() returns.
constexpr int kRecords = 300;

// 300 records of 150 B to 2.5 KB of JSON, about 400 KB in all.
std::vector<std::pair<std::string, std::string>> Records() {
  // The fixed seed makes each call return the same records, so the service and plain SQLite write
  // identical keys and data.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> entities(2, 32);
  std::vector<std::pair<std::string, std::string>> records;
  for (int i = 0; i < kRecords; ++i) {
    Json list = Json::array();
    // The number of entities is drawn once, in the initializer, and then counted down: a draw of 3
    // appends entity_3, entity_2 and entity_1.
    for (int e = entities(rng); e > 0; --e)
      list.push_back(Json{{"UniqueIdComponent", {{"id", "entity_" + std::to_string(e)}}},
                          {"PositionComponent", {{"x", e * 1.5}, {"y", -e}}}});
    records.emplace_back("record_" + std::to_string(i), list.dump());
  }
  return records;
}

// Declared first in both flush benchmarks, so the engine is up before a database is opened and
// goes away only after the locals that follow it.
struct Fixture {
  BenchEngine engine{/*withDataDir=*/true};
  // Key and data bytes of one pass over the records; the date and version columns are not counted.
  size_t bytes = 0;
};

void BM_DatabaseServiceFlush(benchmark::State& state) {
  Fixture f;
  DatabaseService db;
  for (auto& [key, data] : Records()) {
    db.SetDataToDict(key, data);
    f.bytes += key.size() + data.size();
  }
  // The records were staged once, before the loop, so the time is that of Flush alone and not of
  // SetDataToDict.
  for (auto _ : state)
    if (!db.Flush()) state.SkipWithError("flush failed");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes));
  state.counters["rows"] = kRecords;
  state.counters["KB"] = static_cast<double>(f.bytes) / 1024;
}
BENCHMARK(BM_DatabaseServiceFlush)->Unit(benchmark::kMillisecond);

// An SQLite error marks the run as failed, but control still returns to the caller, which goes on
// with its next statement.
void Exec(sqlite3* db, const char* sql, benchmark::State& state) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) state.SkipWithError(sqlite3_errmsg(db));
}

void BM_RawSQLiteOneTransaction(benchmark::State& state) {
  Fixture f;
  const auto records = Records();
  const bool formatEach = state.range(0) != 0;
  // Dates as the service stamps them: written a moment apart.
  std::vector<DatabaseDate> dates;
  for (size_t i = 0; i < records.size(); ++i) {
    dates.push_back(DatabaseDate::LocalNow());
    f.engine->wallClock().SetManual(f.engine->wallClock().Now() + 1e-6);
  }
  // Declared outside the loop because the bindings point into it. Without formatEach this first
  // text serves all rows; with it the text is rewritten before each bind.
  std::string date = dates.front().ToRoundTripString();
  sqlite3* db = nullptr;
  sqlite3_open_v2((f.engine.dataDir() / "raw.db").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Exec(db, "PRAGMA journal_mode=DELETE", state);
  Exec(db, "PRAGMA synchronous=FULL", state);
  Exec(db, R"(CREATE TABLE "DatabaseItem" ("Key" TEXT PRIMARY KEY, "Data" TEXT, "Date" TEXT, "Version" INTEGER))",
       state);
  sqlite3_stmt* stmt = nullptr;
  // Prepared once, so an iteration pays for reset, bind and step but not for parsing SQL. As Key
  // is the primary key, from the second iteration on each insert replaces the row of the previous
  // one and the table stays at 300 rows.
  sqlite3_prepare_v2(db, R"(INSERT OR REPLACE INTO "DatabaseItem" VALUES (?1, ?2, ?3, ?4))", -1, &stmt, nullptr);
  for (const auto& [key, data] : records) f.bytes += key.size() + data.size();
  int64_t version = 0;
  for (auto _ : state) {
    ++version;
    // One transaction around all the rows means one synced commit per iteration instead of one per
    // row.
    Exec(db, "BEGIN IMMEDIATE", state);
    for (size_t i = 0; i < records.size(); ++i) {
      const auto& [key, data] = records[i];
      if (formatEach) date = dates[i].ToRoundTripString();
      // SQLite rejects new bindings on a statement that has been stepped and not reset; on the
      // very first row this does nothing.
      sqlite3_reset(stmt);
      // SQLITE_STATIC makes SQLite keep the pointers without copying, so key, data and date must
      // stay unchanged until the step below has finished.
      sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_text(stmt, 2, data.data(), static_cast<int>(data.size()), SQLITE_STATIC);
      sqlite3_bind_text(stmt, 3, date.data(), static_cast<int>(date.size()), SQLITE_STATIC);
      sqlite3_bind_int64(stmt, 4, version);
      if (sqlite3_step(stmt) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
    }
    Exec(db, "COMMIT", state);
  }
  // The statement goes first, since sqlite3_close refuses to close a connection that still has
  // prepared statements.
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes));
  state.counters["rows"] = kRecords;
  state.counters["KB"] = static_cast<double>(f.bytes) / 1024;
  state.SetLabel(formatEach ? "each row's date formatted" : "one date text");
}
BENCHMARK(BM_RawSQLiteOneTransaction)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The key is stored both as map key and inside the item. All items share one fixed date, and the
// versions run from 1 to 300.
DatabaseItems Items() {
  DatabaseItems items;
  int version = 1;
  for (auto& [key, data] : Records())
    items[key] =
        DatabaseItem{key, data, DatabaseDate::LocalFromUniversal(DateTime{638'000'000'000'000'000}), version++};
  return items;
}

void BM_DatabaseUtilsSerialize(benchmark::State& state) {
  // The argument is cast straight to the enum, so DenseRange(0, 2) relies on 0, 1 and 2 being
  // valid forms.
  const auto form = static_cast<Serializer>(state.range(0));
  const DatabaseItems items = Items();
  // Kept for the throughput, which therefore counts the bytes of the form produced: two forms with
  // equal bytes per second need not take equal time.
  size_t size = 0;
  for (auto _ : state) size = DatabaseUtils::Serialize(form, items).size();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_DatabaseUtilsSerialize)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_DatabaseUtilsDeserialize(benchmark::State& state) {
  const auto form = static_cast<Serializer>(state.range(0));
  // Made by the matching Serialize before timing starts, so the loop measures reading alone.
  const std::vector<uint8_t> bytes = DatabaseUtils::Serialize(form, Items());
  for (auto _ : state) benchmark::DoNotOptimize(DatabaseUtils::Deserialize(form, bytes));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DatabaseUtilsDeserialize)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
