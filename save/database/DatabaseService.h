#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/services/AbstractService.h"
#include "framework/utils/Event.h"
#include "framework/utils/Json.h"
#include "save/database/DatabaseItem.h"
#include "save/database/IPersistenceService.h"
#include "save/database/SQLiteException.h"

// The local database: every record is a row of the table `DatabaseItem` in
// the SQLite file "gameDB" of the data folder, and all rows are mirrored in
// memory, which is the working copy while the game runs. Writes change
// memory; a flush writes every record in one transaction, so a crash or a
// failure leaves the file with either the old or the new rows. The log names
// keys, versions and data lengths, never the data (it holds account
// identifiers and consent answers).
class DatabaseService final : public AbstractService, public IPersistenceService {
 public:
  static constexpr const char* AppVersionKey = "app_version";
  static constexpr const char* kFileName = "gameDB";

  // Opens (or creates) the file in the engine's data folder and reads every
  // row; without a data folder the database lives in memory only. A file
  // that is not a readable database, a sound one whose table the game cannot
  // use (other columns, a view, triggers) and a folder in the file's place
  // are kept aside, as "gameDB.corrupt" (then ".corrupt1", …), and a new one
  // started. Other failures throw SQLiteException.
  DatabaseService();
  ~DatabaseService() override;
  DatabaseService(const DatabaseService&) = delete;
  DatabaseService& operator=(const DatabaseService&) = delete;

  void OnInit() override;
  // Leaves the connection open; the destructor closes it.
  void OnDestroy() override;

  bool Has(const std::string& key) override;
  std::optional<std::string> GetData(const std::string& key) override;
  // SetToDict, then with `flush` a Flush and SetValue (raised after a failed
  // flush too, which FailedToSaveGame reports).
  void SetData(const std::string& key, std::string jsonText, bool flush) override;
  // Deletes the row from the file at once, then from memory; a key not in
  // memory is left alone. Throws SQLiteException (and changes nothing) when
  // the file cannot be changed.
  void Remove(const std::string& key) override;
  // Empties the file's table and memory. Throws SQLiteException (and changes
  // nothing) when the file cannot be changed.
  void RemoveAll() override;
  // RemoveAll, then the files kept aside ("gameDB-before-0120",
  // "gameDB.corrupt*") go too, and every later write of this process, to
  // this or any other instance, is refused with a warning.
  void DeleteEverything() override;
  static bool WritesRefused() { return writesRefused; }
  // Tests run many deletions in one process.
  static void AllowWritesForTests() { writesRefused = false; }

  // Memory only, no event.
  template <class T>
  void SetToDict(const std::string& key, const T& value) {
    SetDataToDict(key, persistence_value::ToText(value));
  }
  // Throws std::invalid_argument naming the key when the key or the text is
  // not UTF-8: no whole-database form could carry it back.
  void SetDataToDict(const std::string& key, std::string jsonText);

  // After a failed flush, until one succeeds.
  bool WriteFailed() const override { return writeFailed_; }
  std::vector<std::string> Keys() override;
  // The file had no write permission at all when it was opened: it is read
  // and every flush fails, so not even a process that could override the
  // permission changes it.
  bool IsReadOnly() const { return readOnly_; }

  // The live records; callers may change them, the next flush writes them.
  DatabaseItems& GetAll() { return dbDict; }
  // The records become the working copy, then a flush. Rows of other keys
  // stay in the file unless RemoveAll ran first.
  // Throws std::invalid_argument, before changing anything, for a record
  // whose key or data is not UTF-8.
  void Load(DatabaseItems items);
  // RemoveAll then Load, as one transaction: the file and memory hold
  // exactly `items` (and "app_version") afterwards, or, when SQLite fails,
  // both keep the old rows and SQLiteException is thrown. After
  // DeleteEverything it changes nothing and throws SQLiteException too.
  void Restore(DatabaseItems items);
  // The running application version under "app_version", in memory.
  void SetAppVersion();
  // SetAppVersion, then every record into the file in one transaction.
  // False when SQLite failed: the file keeps its rows, memory keeps the
  // values, FailedToSaveGame is raised, and the next flush tries again.
  bool Flush();

  const std::filesystem::path& path() const { return path_; }

  // After every SetData that flushed, with the live records.
  Event<const DatabaseItems&> SetValue;
  // A flush failed: the error, the popup's error-code text, and the
  // report's data ({"error_code": the extended result code}).
  Event<const SQLiteException&, const std::string&, const Json&> FailedToSaveGame;

 private:
  struct Connection;

  std::string name() const;
  void Open();
  void ReadRows();
  void WriteAll();
  // Inside a transaction: every item, inserted or replaced.
  void Upsert(const DatabaseItems& items, const std::string& what);

  std::filesystem::path path_;
  std::unique_ptr<Connection> connection;
  DatabaseItems dbDict;
  bool readOnly_ = false;
  bool writeFailed_ = false;
  static inline bool writesRefused = false;
};
