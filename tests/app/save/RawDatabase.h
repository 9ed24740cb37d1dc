#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// Changes that leave a sound database whose table the game cannot use: no
// row would read, or no flush could write. Each is fixed SQL for Exec.
struct UnusableTable {
  const char* name;
  const char* sql;
};
inline const std::vector<UnusableTable>& UnusableTables() {
  static const std::vector<UnusableTable> cases = {
      {"OtherColumns", R"(ALTER TABLE "DatabaseItem" ADD COLUMN "Owner" TEXT)"},
      {"AView", R"(ALTER TABLE "DatabaseItem" RENAME TO "Items"; CREATE VIEW "DatabaseItem" AS SELECT * FROM "Items")"},
      {"ABlockingTrigger",
       R"(CREATE TRIGGER "block" BEFORE INSERT ON "DatabaseItem" BEGIN SELECT RAISE(ABORT, 'read only'); END)"},
  };
  return cases;
}

// A second, plain connection to a database file, for looking at what is on
// disk and for changing it behind the service's back.
class RawDatabase {
 public:
  struct Row {
    std::string data;
    std::string date;
    long long version = 0;
    bool operator==(const Row&) const = default;
  };

  explicit RawDatabase(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db_);
      sqlite3_close(db_);
      db_ = nullptr;
    }
  }
  ~RawDatabase() { sqlite3_close(db_); }
  RawDatabase(const RawDatabase&) = delete;
  RawDatabase& operator=(const RawDatabase&) = delete;

  bool ok() const { return db_ != nullptr; }
  sqlite3* handle() { return db_; }

  // Runs fixed SQL; false with `error` when it fails.
  bool Exec(const std::string& sql, std::string* error = nullptr) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK && error) *error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return rc == SQLITE_OK;
  }

  // SQLite's own check of the whole file: "ok" when it is sound.
  std::string IntegrityCheck() {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &stmt, nullptr) != SQLITE_OK) return sqlite3_errmsg(db_);
    std::string result;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      if (!result.empty()) result += "; ";
      result += t ? t : "";
    }
    if (rc != SQLITE_DONE) result = sqlite3_errmsg(db_);
    sqlite3_finalize(stmt);
    return result;
  }

  // Every row of the table; none when the table cannot be read.
  std::optional<std::map<std::string, Row>> Rows() {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, R"(SELECT "Key", "Data", "Date", "Version" FROM "DatabaseItem")", -1, &stmt, nullptr) !=
        SQLITE_OK)
      return std::nullopt;
    std::map<std::string, Row> rows;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      auto text = [&](int column) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return t ? std::string(t) : std::string();
      };
      rows[text(0)] = Row{text(1), text(2), sqlite3_column_int64(stmt, 3)};
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return std::nullopt;
    return rows;
  }

  // Inserts one row with bound values.
  bool Insert(const std::string& key, const char* data, const char* date, long long version) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, R"(INSERT OR REPLACE INTO "DatabaseItem" VALUES (?1, ?2, ?3, ?4))", -1, &stmt,
                           nullptr) != SQLITE_OK)
      return false;
    sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (data) sqlite3_bind_text(stmt, 2, data, -1, SQLITE_TRANSIENT);
    if (date) sqlite3_bind_text(stmt, 3, date, -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(stmt, 4, version);
    const bool done = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_finalize(stmt);
    return done;
  }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace testing_support
