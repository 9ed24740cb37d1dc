/*
 * Holds the records in memory and mirrors them in one SQLite table. The constructor opens the
 * file, checks its table and reads the rows, and starts a new file if the old one is corrupt or
 * its table unusable. Reads are answered from memory; SetDataToDict changes memory only, and Flush
 * then writes the whole dictionary in one transaction. Remove, RemoveAll and Restore change the
 * file at once. After DeleteEverything, writesRefused turns away further writes, flushes, loads
 * and restores.
 */
#include "save/database/DatabaseService.h"

#include <sqlite3.h>
#include <strings.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "framework/utils/Dbg.h"
#include "platform/engine/Engine.h"
#include "platform/engine/KeepAside.h"
#include "save/database/DatabaseUtils.h"

namespace {

// Table and column names are fixed here; keys and values are always bound.
constexpr const char* kCreateTable =
    R"(CREATE TABLE IF NOT EXISTS "DatabaseItem" ("Key" TEXT PRIMARY KEY, "Data" TEXT, "Date" TEXT, "Version" INTEGER))";
constexpr const char* kDropTable = R"(DROP TABLE IF EXISTS "DatabaseItem")";
// ReadRows fetches the columns by their position here, 0 to 3.
constexpr const char* kSelectAll = R"(SELECT "Key", "Data", "Date", "Version" FROM "DatabaseItem")";
// A row with the same key is replaced whole, so one statement serves both new and changed records.
// Upsert binds by these parameter numbers.
constexpr const char* kUpsert =
    R"(INSERT OR REPLACE INTO "DatabaseItem" ("Key", "Data", "Date", "Version") VALUES (?1, ?2, ?3, ?4))";
constexpr const char* kDelete = R"(DELETE FROM "DatabaseItem" WHERE "Key" = ?1)";
constexpr const char* kDeleteAll = R"(DELETE FROM "DatabaseItem")";

// Read-write and create: 2 + 4.
constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

// Read at once: the next call on the connection replaces SQLite's record
// of the failure.
SQLiteException Error(sqlite3* db, int code, const std::string& what) {
  int extended = db ? sqlite3_extended_errcode(db) : code;
  // The connection may have no failure on record; the code the caller got then stands.
  if (extended == SQLITE_OK) extended = code;
  const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  return SQLiteException(what + ": " + message + " (code " + std::to_string(extended) + ")", extended);
}

// A file nobody may write, or one in a folder nobody may write (where its
// journal cannot go): the player's own "do not touch", which even a process
// that could override it respects.
bool WithoutWritePermission(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  constexpr fs::perms kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  // A file that does not exist yet counts as writable, so that Open can create it.
  if (ec || !fs::exists(status)) return false;
  // One write bit of any class is enough to count as writable: mode 0444 is refused, 0464 is not.
  if ((status.permissions() & kWrite) == fs::perms::none) return true;
  const fs::file_status folder = fs::status(file.parent_path().empty() ? fs::path(".") : file.parent_path(), ec);
  return !ec && (folder.permissions() & kWrite) == fs::perms::none;
}

[[noreturn]] void Fail(sqlite3* db, int code, const std::string& what) { throw Error(db, code, what); }

void Exec(sqlite3* db, const char* sql, const std::string& what) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) Fail(db, rc, what);
}

sqlite3_stmt* Prepare(sqlite3* db, const char* sql, const std::string& what) {
  sqlite3_stmt* stmt = nullptr;
  // The persistent flag tells SQLite that the statement may be kept for a long time, as the upsert
  // and delete statements are. The caller must finalize what it gets.
  const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
  if (rc != SQLITE_OK) Fail(db, rc, what);
  return stmt;
}

// SQLITE_STATIC makes SQLite keep the pointer instead of copying, so `text` must stay alive and
// unchanged until the statement has run and is reset or bound anew.
void BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
  sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Eight hexadecimal digits padded with zeros: 13 becomes "0000000D", 2067 becomes "00000813".
std::string Hex8(int code) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08X", static_cast<unsigned>(code));
  return buf;
}

std::string Describe(const std::string& key, size_t length, int32_t version) {
  return key + " (" + std::to_string(length) + " bytes) " + std::to_string(version);
}

// A sound file whose table the game cannot use: its rows would not read,
// or no flush could ever write them.
class UnusableTable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The table must be the one the game creates: the four columns in order,
// the key the primary key, and nothing that acts on a write.
void CheckTable(sqlite3* db, const std::string& file) {
  const std::string what = "Checking the table of " + file;
  // SQLite matches table names without regard to case, hence the lower(). Without a matching entry
  // there is no row, `type` stays empty and the error says "missing table".
  sqlite3_stmt* stmt = Prepare(
      db,
      R"(SELECT type, (SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND lower(tbl_name) = 'databaseitem'))"
      R"( FROM sqlite_master WHERE lower(name) = 'databaseitem')",
      what);
  std::string type;
  int64_t triggers = 0;
  if (sqlite3_step(stmt) == SQLITE_ROW) {
    if (const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) type = t;
    triggers = sqlite3_column_int64(stmt, 1);
  }
  sqlite3_finalize(stmt);
  if (type != "table")
    throw UnusableTable("\"DatabaseItem\" is a " + (type.empty() ? std::string("missing table") : type));
  if (triggers > 0) throw UnusableTable("\"DatabaseItem\" has " + std::to_string(triggers) + " trigger(s)");

  static constexpr const char* kColumns[] = {"Key", "Data", "Date", "Version"};
  // table_xinfo also lists hidden and generated columns, which table_info leaves out. Result
  // column 1 is the name, 5 the position in the primary key, 6 the hidden mark.
  stmt = Prepare(db, R"(PRAGMA table_xinfo("DatabaseItem"))", what);
  std::string columns;
  bool matches = true;
  size_t n = 0;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    columns += (n ? ", " : "") + std::string(name ? name : "");
    const bool primary = sqlite3_column_int(stmt, 5) != 0;
    const bool hidden = sqlite3_column_int(stmt, 6) != 0;
    // The bound on `n` is tested before kColumns is indexed, so a fifth column fails the match
    // instead of reading past the array. `primary == (n == 0)` demands the key on the first column
    // and on no other.
    matches = matches && n < std::size(kColumns) && name && strcasecmp(name, kColumns[n]) == 0 && primary == (n == 0) &&
              !hidden;
    ++n;
  }
  sqlite3_finalize(stmt);
  // The count catches a table that stops early: "Key", "Data" and "Date" alone would all have
  // matched.
  if (!matches || n != std::size(kColumns))
    throw UnusableTable("\"DatabaseItem\" has the columns (" + columns + "), not (Key, Data, Date, Version)");
}

}  // namespace

// Owns the SQLite handle and its two long-lived statements. The destructor accepts null members,
// so a connection that failed halfway through Open is released as well.
struct DatabaseService::Connection {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;

  ~Connection() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    sqlite3_close_v2(db);
  }

  // Runs `work` inside one transaction; any failure rolls it back.
  template <class F>
  void Transaction(const std::string& what, F&& work) {
    // IMMEDIATE takes the write lock now, so a locked or read-only database fails before any work
    // is done. It stands outside the try because a failed BEGIN leaves nothing to roll back.
    Exec(db, "BEGIN IMMEDIATE", what);
    try {
      work();
      Exec(db, "COMMIT", what);
    } catch (...) {
      // A statement that failed in the middle of a step is still active; it is reset before the
      // rollback and is then ready for its next use.
      sqlite3_reset(upsert);
      sqlite3_reset(remove);
      // SQLite may have rolled back on its own (a full disk, an I/O error).
      if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }
};

DatabaseService::DatabaseService() {
  const std::filesystem::path& dir = engine::Engine::Current().config().dataDir;
  if (dir.empty())
    Dbg::LogWarning("No data folder: the database lives in memory and nothing of it outlives the run");
  else
    path_ = dir.string() + "/" + kFileName;
  std::string problem;
  std::error_code ec;
  // Something other than a regular file, such as a folder, is never opened; it goes straight to
  // being kept aside.
  if (!path_.empty() && std::filesystem::exists(path_, ec) && !std::filesystem::is_regular_file(path_, ec))
    problem = "it is not a file";
  if (problem.empty()) {
    try {
      Open();
      ReadRows();
      return;
    } catch (const SQLiteException& e) {
      // Only damage to the file itself justifies a fresh start. Other errors, such as a locked
      // file, say nothing against the rows, so they leave the constructor and the file stays in
      // place. An in-memory database has no file to set aside.
      if (path_.empty() || (e.Result() != SQLITE_CORRUPT && e.Result() != SQLITE_NOTADB)) throw;
      problem = e.what();
    } catch (const UnusableTable& e) {
      if (path_.empty()) throw;
      problem = e.what();
    }
  }
  // The connection is closed before its file is moved, and the rows that were read before the
  // failure are dropped, so that they do not mix into the new database.
  connection.reset();
  dbDict.clear();
  std::error_code moved;
  const std::filesystem::path kept = engine::KeepAside(path_, {"-journal", "-wal", "-shm"}, moved);
  // If the old file cannot be moved away, construction fails rather than starting a new database
  // on top of it.
  if (moved) throw std::filesystem::filesystem_error("Keeping the unusable database aside", path_, moved);
  Dbg::LogError("The database " + name() + " cannot be used (" + problem + "); it is kept as " + kept.string() +
                " and a new one is started");
  Open();
  ReadRows();
}

DatabaseService::~DatabaseService() = default;

std::string DatabaseService::name() const { return path_.empty() ? ":memory:" : path_.string(); }

void DatabaseService::Open() {
  // Built in a local and handed to the member only at the end: when a step throws, the half-open
  // connection is closed and `connection` stays as it was.
  auto c = std::make_unique<Connection>();
  const std::string file = name();
  readOnly_ = !path_.empty() && WithoutWritePermission(path_);
  if (readOnly_)
    Dbg::LogWarning("The database " + file +
                    " has no write permission: it is read, and no write of this run reaches it");
  const int rc = sqlite3_open_v2(file.c_str(), &c->db, readOnly_ ? SQLITE_OPEN_READONLY : kOpenFlags, nullptr);
  // SQLite usually supplies a handle even when opening fails. It is needed for the message, and
  // `c` closes it as the exception passes.
  if (rc != SQLITE_OK) Fail(c->db, rc, "Opening the database " + file);
  sqlite3_extended_result_codes(c->db, 1);
  // A rollback journal and a synced commit: after a crash at any moment the
  // file holds either the rows before or the rows after a flush.
  Exec(c->db, "PRAGMA journal_mode=DELETE", "Setting up the database " + file);
  Exec(c->db, "PRAGMA synchronous=FULL", "Setting up the database " + file);
  // A read-only file cannot be given its table; if the table is missing, CheckTable throws.
  if (!readOnly_) Exec(c->db, kCreateTable, "Creating the table of " + file);
  CheckTable(c->db, file);
  c->upsert = Prepare(c->db, kUpsert, "Preparing the writes of " + file);
  c->remove = Prepare(c->db, kDelete, "Preparing the deletes of " + file);
  connection = std::move(c);
}

void DatabaseService::ReadRows() {
  sqlite3* db = connection->db;
  sqlite3_stmt* stmt = Prepare(db, kSelectAll, "Reading the database " + name());
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    // SQLite allows NULL in a TEXT primary key, so such a row can exist.
    if (key == nullptr) {
      Dbg::LogWarning("A row without a key is skipped");
      continue;
    }
    DatabaseItem item;
    item.key = key;
    // The length is taken after the text, so it counts the bytes of the UTF-8 form. Data with an
    // embedded zero byte is read whole.
    if (const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)))
      item.data.assign(data, static_cast<size_t>(sqlite3_column_bytes(stmt, 1)));
    const auto* dateText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
    if (auto date = dateText ? DatabaseDate::ParseRoundTrip(dateText) : std::nullopt)
      item.date = *date;
    else
      Dbg::LogWarning("The row " + item.key + " has no readable date; it is kept with an unset date");
    item.version = static_cast<int32_t>(sqlite3_column_int64(stmt, 3));
    if (Dbg::isLoggable) Dbg::Log("registered => " + Describe(item.key, item.data.size(), item.version));
    // The item is moved into the map in the same call, its own key included, so the map's key has
    // to be a separate copy.
    std::string mapKey = item.key;
    dbDict.insert_or_assign(std::move(mapKey), std::move(item));
  }
  if (rc != SQLITE_DONE) {
    // Built before the statement is finalized, while the connection still holds the message of the
    // failed step.
    const SQLiteException error = Error(db, rc, "Reading the database " + name());
    sqlite3_finalize(stmt);
    throw error;
  }
  sqlite3_finalize(stmt);
}

void DatabaseService::OnInit() {
  Dbg::Log("Initialization of Persistence Service");
  Status = ServiceStatus::INITIALIZED;
}

void DatabaseService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

bool DatabaseService::Has(const std::string& key) { return dbDict.contains(key); }

std::vector<std::string> DatabaseService::Keys() {
  std::vector<std::string> keys;
  keys.reserve(dbDict.size());
  for (const auto& [key, item] : dbDict) keys.push_back(key);
  return keys;
}

std::optional<std::string> DatabaseService::GetData(const std::string& key) {
  auto it = dbDict.find(key);
  if (it == dbDict.end()) return std::nullopt;
  if (Dbg::isLoggable) Dbg::Log("Get => " + Describe(key, it->second.data.size(), it->second.version));
  return it->second.data;
}

void DatabaseService::SetDataToDict(const std::string& key, std::string jsonText) {
  if (writesRefused) {
    Dbg::LogWarning("Refused the write of " + key + " to " + name() + ": the player's data were deleted");
    return;
  }
  // Refused here, at the write, rather than when a cloud save made of it
  // turns out unreadable.
  DatabaseUtils::RequireUtf8(key, jsonText);
  // A first write creates the record with version 1; a later one replaces text and date and counts
  // the version up.
  auto it = dbDict.find(key);
  if (it == dbDict.end()) {
    dbDict.emplace(key, DatabaseItem{key, std::move(jsonText), DatabaseDate::LocalNow(), 1});
    return;
  }
  DatabaseItem& item = it->second;
  item.data = std::move(jsonText);
  item.date = DatabaseDate::LocalNow();
  // Wraps like the counter it stands for rather than overflowing.
  item.version = static_cast<int32_t>(static_cast<uint32_t>(item.version) + 1u);
}

// Without `flush` the change stays in memory until some later Flush, and SetValue is not raised.
// With it, SetValue is raised whatever Flush returned, and its listeners get the whole dictionary.
void DatabaseService::SetData(const std::string& key, std::string jsonText, bool flush) {
  SetDataToDict(key, std::move(jsonText));
  if (!flush) return;
  Flush();
  SetValue.Raise(dbDict);
}

void DatabaseService::SetAppVersion() {
  Dbg::Log("SetAppVersion", "00BFFF");
  SetToDict(AppVersionKey, engine::Engine::Current().application().version);
}

// Returns false instead of throwing when SQLite fails. The transaction has then been rolled back,
// so the file keeps its former rows, and dbDict keeps the newer ones for the next attempt.
bool DatabaseService::Flush() {
  if (writesRefused) return false;
  Dbg::Log("Flush");
  SetAppVersion();
  try {
    WriteAll();
    writeFailed_ = false;
    return true;
  } catch (const SQLiteException& e) {
    Json data = Json::object();
    data["error_code"] = e.ExtendedResult();
    // Two codes of 13 read "x0000000Dx0000000D" in the popup.
    const std::string codeText =
        "\n<size=25>\n</size><size=80%>Error Code\nx" + Hex8(e.Result()) + "x" + Hex8(e.ExtendedResult()) + "</size>";
    // Said once, at the first failure, and again only after a flush got through.
    const char* unsaved = writeFailed_ ? "" : ": progress is not being saved";
    writeFailed_ = true;
    Dbg::LogError("The game could not be saved to " + name() + unsaved + "; the records stay in memory: " + e.what());
    // Raised at every failed flush; only the wording of the log line above depends on
    // writeFailed_.
    FailedToSaveGame.Raise(e, codeText, data);
    return false;
  }
}

// Writes every record, changed or not, but deletes nothing: a row whose key has left dbDict is not
// touched here, which is why Remove and Restore delete rows themselves.
void DatabaseService::WriteAll() {
  const std::string what = "Writing the database " + name();
  connection->Transaction(what, [&] { Upsert(dbDict, what); });
}

void DatabaseService::Upsert(const DatabaseItems& items, const std::string& what) {
  Connection& c = *connection;
  // Rows flushed together were mostly written within one second, and a date's
  // text differs within a second only in its seven fraction digits (after
  // "yyyy-MM-ddTHH:mm:ss."; the offset holds for the whole second): the rest
  // is formatted once.
  std::string date;
  std::optional<DatabaseDate> formatted;
  constexpr int64_t kSecond = DateTime::kTicksPerSecond;
  // "2026-01-02T03:04:05." has 20 characters, so the fraction digits sit at positions 20 to 26.
  constexpr size_t kFraction = 20;
  const auto inRange = [](int64_t ticks) { return ticks >= 0 && ticks <= DatabaseDate::kMaxTicks; };
  for (const auto& [key, item] : items) {
    const int64_t ticks = item.date.time.ticks;
    // Ticks out of range are clamped by ToRoundTripString, so their text does not match their own
    // digits; they always take the full path.
    if (formatted && formatted->kind == item.date.kind && inRange(ticks) && inRange(formatted->time.ticks) &&
        formatted->time.ticks / kSecond == ticks / kSecond) {
      int64_t fraction = ticks % kSecond;
      // Fills the digits from the last to the first: for 1234567 the 7 goes to position 26 and the
      // 1 to position 20. Leading zeros come out by themselves, as the loop always runs seven
      // times.
      for (size_t i = kFraction + 7; i-- > kFraction; fraction /= 10) date[i] = static_cast<char>('0' + fraction % 10);
    } else {
      date = item.date.ToRoundTripString();
      formatted = item.date;
    }
    // SQLite refuses new bindings on a statement that has been stepped and not reset.
    sqlite3_reset(c.upsert);
    BindText(c.upsert, 1, key);
    BindText(c.upsert, 2, item.data);
    BindText(c.upsert, 3, date);
    sqlite3_bind_int64(c.upsert, 4, item.version);
    const int rc = sqlite3_step(c.upsert);
    // The statement is left as it is here; Transaction resets it while rolling back.
    if (rc != SQLITE_DONE) Fail(c.db, rc, what);
  }
  sqlite3_reset(c.upsert);
  // The bindings still point into the last record and the local `date`, which is about to go out
  // of scope.
  sqlite3_clear_bindings(c.upsert);
}

// Deletes the row at once, without waiting for a Flush. The record leaves memory only after the
// row is gone, so a failure throws with both still in place. An unknown key does nothing.
void DatabaseService::Remove(const std::string& key) {
  auto it = dbDict.find(key);
  if (it == dbDict.end()) return;
  Connection& c = *connection;
  sqlite3_reset(c.remove);
  BindText(c.remove, 1, key);
  const int rc = sqlite3_step(c.remove);
  if (rc != SQLITE_DONE) {
    const SQLiteException error = Error(c.db, rc, "Deleting the record " + key + " from " + name());
    sqlite3_reset(c.remove);
    throw error;
  }
  sqlite3_reset(c.remove);
  sqlite3_clear_bindings(c.remove);
  dbDict.erase(it);
}

// Drop and create share one transaction, so a failure leaves the old table with its rows, and
// memory is cleared only after the commit. The prepared statements survive, since SQLite
// recompiles them when the schema has changed.
void DatabaseService::RemoveAll() {
  Connection& c = *connection;
  c.Transaction("Emptying the database " + name(), [&] {
    Exec(c.db, kDropTable, "Dropping the table of " + name());
    Exec(c.db, kCreateTable, "Creating the table of " + name());
  });
  dbDict.clear();
}

void DatabaseService::DeleteEverything() {
  // Comes first: if it throws, writes are still accepted and no file beside the database has been
  // touched.
  RemoveAll();
  writesRefused = true;
  if (path_.empty()) return;
  const std::filesystem::path folder = path_.parent_path();
  std::error_code error;
  std::vector<std::filesystem::path> aside = {folder / (std::string(kFileName) + "-before-0120")};
  // The paths are collected before anything is removed, so the folder does not change while it is
  // being listed.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.path().filename().string().starts_with(std::string(kFileName) + ".corrupt"))
      aside.push_back(entry.path());
  for (const std::filesystem::path& file : aside) {
    // A path that does not exist is no error here. A failed removal is logged and the remaining
    // ones are still tried.
    std::filesystem::remove_all(file, error);
    if (error) Dbg::LogError("Could not delete " + file.string() + ": " + error.message());
  }
}

void DatabaseService::Load(DatabaseItems items) {
  if (writesRefused) {
    Dbg::LogWarning("Refused to load records into " + name() + ": the player's data were deleted");
    return;
  }
  // Checked before the swap, so text that is refused leaves the present records untouched.
  DatabaseUtils::RequireUtf8(items);
  dbDict = std::move(items);
  // The result is not passed on: a failed write is logged and raised by Flush, and the loaded
  // records stay in memory. Restore instead throws and puts the old records back.
  Flush();
}

void DatabaseService::Restore(DatabaseItems items) {
  // A restore is asked for on purpose and its caller reports the outcome:
  // a refusal is a failure, never a quiet success with nothing stored.
  if (writesRefused)
    throw SQLiteException("Refused to restore records into " + name() + ": the player's data were deleted",
                          SQLITE_READONLY);
  DatabaseUtils::RequireUtf8(items);
  // The old records are kept until the transaction is through, since Upsert reads the new ones
  // from dbDict.
  DatabaseItems previous = std::exchange(dbDict, std::move(items));
  SetAppVersion();
  const std::string what = "Restoring the database " + name();
  try {
    // One transaction: a kill or a failure in the middle leaves the old
    // rows, never an empty table.
    connection->Transaction(what, [&] {
      // Clears rows whose keys are not among the restored records; the upsert alone would leave
      // them in the table.
      Exec(connection->db, kDeleteAll, what);
      Upsert(dbDict, what);
    });
  } catch (...) {
    // Memory returns to the old records just as the rollback returned the file to the old rows, so
    // the two still agree when the caller gets the exception.
    dbDict = std::move(previous);
    throw;
  }
}
