#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "save/database/DatabaseItem.h"

// What the recover check decided about the platform's saved game.
enum class RecoverStatus : int32_t {
  NotAvailable = 0,
  AppVersionMissMatch = 1,
  AccountSwitchWithData = 2,
  AccountSwitchWithoutData = 3,
  UserRecover = 4,
  ProgressRecover = 5,
};

// What a "cloud_save" event of the saved-games sync is about, and how far it got.
enum class CloudSaveEventType : int32_t { Save = 0, Load = 1 };
enum class CloudSaveEventStep : int32_t { Start = 0, Success = 1, Fail = 2 };
const char* ToString(CloudSaveEventType type);
const char* ToString(CloudSaveEventStep step);

// One decision of the recover check. Statuses 2 to 5 carry the cloud copy
// of the database (empty for an account switch without data); the others
// carry none.
struct RecoverData {
  RecoverData(RecoverStatus status, float startTime);
  RecoverData(RecoverStatus status, float startTime, std::string appVersion);
  RecoverData(RecoverStatus status, float startTime, DatabaseItems dbDict, std::string oldUserId,
              std::string newUserId);

  // The analytics text of a status; "unknown" outside the six.
  static std::string GetStatusString(RecoverStatus status);
  std::string GetStatusString() const { return GetStatusString(Status); }
  // Success for the recoverable statuses 2 to 5, Fail for every other value.
  static CloudSaveEventStep GetCloudSaveEventStep(RecoverStatus status);
  CloudSaveEventStep GetCloudSaveEventStep() const { return GetCloudSaveEventStep(Status); }
  // "Status: …, OldUserId: …, NewUserId: …, AppVersion: …."
  std::string ToString() const;

  RecoverStatus Status;
  // Engine seconds since start at which the download began.
  float StartTime;
  std::optional<DatabaseItems> DbDict;
  std::optional<std::string> OldUserId;
  std::optional<std::string> NewUserId;
  // Only for AppVersionMissMatch: the version that wrote the cloud copy.
  std::optional<std::string> AppVersion;
};

// The keys and names the saved-games sync shares.
struct SaveSyncConstants {
  static constexpr const char* UserIdKey = "user_id_key";
  static constexpr const char* EventIndexKey = "event_index";
  static constexpr const char* CorePersistenceKey = "core_persistence";
  static constexpr const char* AppVersionKey = "app_version";
  static constexpr const char* OnlineSyncEventId = "online_sync";
  static constexpr const char* CloudSaveEventId = "cloud_save";
  static constexpr const char* IsPassedToNewSystemKey = "is_passed_to_new_system";
  // The save timer's threshold, in seconds.
  static constexpr float AutoSaveDuration = 120.0F;
  static constexpr const char* LogColor = "FF7F00";
};
