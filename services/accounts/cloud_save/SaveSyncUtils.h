#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "framework/utils/Json.h"
#include "save/database/DatabaseItem.h"
#include "services/accounts/cloud_save/FirebaseSaveSyncService.h"

// Values inside a database dictionary, the live one or a downloaded copy,
// for the saved-games sync. The core-persistence helpers are the cloud
// save's own; the saved game's bytes are the database's JSON form.
class SaveSyncUtils {
 public:
  // The app version of a copy without an "app_version" row, or none.
  using AppVersionFallback = std::function<std::optional<std::string>(const DatabaseItems&)>;

  template <class T>
  static T GetFromCorePersistence(const DatabaseItems& dbDict, const std::string& key, T initial) {
    return FirebaseSaveSyncService::GetFromCorePersistence<T>(dbDict, key, std::move(initial));
  }
  static DatabaseItems& SetToCorePersistence(DatabaseItems& dbDict, const std::string& key, const Json& value) {
    FirebaseSaveSyncService::SetToCorePersistence(dbDict, key, value);
    return dbDict;
  }
  static DatabaseItems& SetToPersistence(DatabaseItems& dbDict, const std::string& key, const Json& value) {
    FirebaseSaveSyncService::SetToPersistence(dbDict, key, value);
    return dbDict;
  }
  static DatabaseItems& SetToPersistenceDict(DatabaseItems& dbDict, const std::string& key, const Json& value) {
    return FirebaseSaveSyncService::SetToPersistenceDict(dbDict, key, value);
  }

  // The row's data read as JSON into T; `initial` without the row or when
  // it does not read as T.
  template <class T>
  static T GetFromPersistence(const DatabaseItems& dbDict, const std::string& key, T initial) {
    const std::optional<Json> value = PersistenceValue(dbDict, key);
    if (!value) return initial;
    try {
      return value->get<T>();
    } catch (const Json::exception&) {
      return initial;
    }
  }

  // Adds an empty "core_persistence" row when there is none.
  static DatabaseItems& CreateCorePersistence(DatabaseItems& dbDict);
  // 0 when absent.
  static int32_t GetLastSavedEventIndex(const DatabaseItems& dbDict);
  static std::optional<std::string> GetUserId(const DatabaseItems& dbDict);
  // The "app_version" row, else the fallback's answer for the same copy.
  static std::optional<std::string> GetAppVersion(const DatabaseItems& dbDict, const AppVersionFallback& fallback);

  // UTF-8 bytes of the dictionary's JSON form.
  static int64_t GetLoadSize(const DatabaseItems& dbDict);
  static int64_t GetSaveSize(const std::string& dbJson, const std::optional<std::string>& metadataJson);

  // The saved game's bytes: the database's JSON form as UTF-8, and their count.
  static std::pair<std::string, int64_t> ToBytes(const DatabaseItems& dbDict);
  // Throws DatabaseFormatError naming why when the bytes are not UTF-8 JSON
  // of a database.
  static DatabaseItems FromBytes(const std::string& bytes);

 private:
  // Logs the "Get =>" line: the key, the data's length and the version.
  static std::optional<Json> PersistenceValue(const DatabaseItems& dbDict, const std::string& key);
};
