/*
 * Reads and writes the fields the sync needs inside a database copy, and converts whole copies to
 * and from bytes. Lookups turn a missing row or broken JSON into an absent value or a default, so
 * callers can treat a damaged row like a missing one.
 */
#include "services/accounts/cloud_save/SaveSyncUtils.h"

#include <span>
#include <vector>

#include "framework/utils/Dbg.h"
#include "save/database/DatabaseDate.h"
#include "save/database/DatabaseUtils.h"
#include "services/accounts/cloud_save/SaveSyncTypes.h"

std::optional<Json> SaveSyncUtils::PersistenceValue(const DatabaseItems& dbDict, const std::string& key) {
  const auto row = dbDict.find(key);
  if (row == dbDict.end()) return std::nullopt;
  // The data itself stays out of the log: a downloaded copy is the player's save.
  Dbg::Log(
      "Get =>" + key + " " + std::to_string(row->second.data.size()) + " chars " + std::to_string(row->second.version),
      SaveSyncConstants::LogColor);
  // With exceptions turned off, bad JSON comes back as a discarded value. A valid JSON null is
  // still returned as a value.
  Json value = Json::parse(row->second.data, nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

// An existing row is kept untouched, whatever it holds.
DatabaseItems& SaveSyncUtils::CreateCorePersistence(DatabaseItems& dbDict) {
  if (!dbDict.contains(SaveSyncConstants::CorePersistenceKey))
    dbDict[SaveSyncConstants::CorePersistenceKey] =
        DatabaseItem{SaveSyncConstants::CorePersistenceKey, "{}", DatabaseDate::LocalNow(), 1};
  return dbDict;
}

// Without an index the result is 0, so a fresh database is behind any copy with a positive index.
int32_t SaveSyncUtils::GetLastSavedEventIndex(const DatabaseItems& dbDict) {
  return GetFromCorePersistence<int32_t>(dbDict, SaveSyncConstants::EventIndexKey, 0);
}

std::optional<std::string> SaveSyncUtils::GetUserId(const DatabaseItems& dbDict) {
  // Read as raw Json so that a value of another type gives no id instead of a failed conversion.
  const Json id = GetFromCorePersistence<Json>(dbDict, SaveSyncConstants::UserIdKey, Json());
  if (!id.is_string()) return std::nullopt;
  return id.get<std::string>();
}

std::optional<std::string> SaveSyncUtils::GetAppVersion(const DatabaseItems& dbDict,
                                                        const AppVersionFallback& fallback) {
  const Json version = GetFromPersistence<Json>(dbDict, SaveSyncConstants::AppVersionKey, Json());
  if (version.is_string()) return version.get<std::string>();
  if (fallback) return fallback(dbDict);
  return std::nullopt;
}

// Serializes the whole database just to measure it, so the cost grows with the data.
int64_t SaveSyncUtils::GetLoadSize(const DatabaseItems& dbDict) {
  return static_cast<int64_t>(DatabaseUtils::SerializeWithJson(dbDict).size());
}

int64_t SaveSyncUtils::GetSaveSize(const std::string& dbJson, const std::optional<std::string>& metadataJson) {
  return static_cast<int64_t>(dbJson.size() + (metadataJson ? metadataJson->size() : 0));
}

std::pair<std::string, int64_t> SaveSyncUtils::ToBytes(const DatabaseItems& dbDict) {
  const std::vector<uint8_t> bytes = DatabaseUtils::SerializeWithJson(dbDict);
  return {std::string(bytes.begin(), bytes.end()), static_cast<int64_t>(bytes.size())};
}

DatabaseItems SaveSyncUtils::FromBytes(const std::string& bytes) {
  // A view without a copy, valid only while bytes lives.
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  return DatabaseUtils::DeserializeWithJson(std::span<const uint8_t>(data, bytes.size()));
}
