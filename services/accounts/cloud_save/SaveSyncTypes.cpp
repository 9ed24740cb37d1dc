/*
 * Builds the result of a recover check and turns statuses, event types and steps into text. A
 * status selects both its analytics name and whether the load counts as a success, so a new status
 * needs a case in each switch.
 */
#include "services/accounts/cloud_save/SaveSyncTypes.h"

#include <utility>

const char* ToString(CloudSaveEventType type) {
  switch (type) {
    case CloudSaveEventType::Save: return "Save";
    case CloudSaveEventType::Load: return "Load";
  }
  // Reached only by a number cast to the enum that matches none of its names.
  return "Unknown";
}

const char* ToString(CloudSaveEventStep step) {
  switch (step) {
    case CloudSaveEventStep::Start: return "Start";
    case CloudSaveEventStep::Success: return "Success";
    case CloudSaveEventStep::Fail: return "Fail";
  }
  return "Unknown";
}

// Fields that a constructor does not take stay empty optionals, which differ from an empty string
// or an empty database.
RecoverData::RecoverData(RecoverStatus status, float startTime) : Status(status), StartTime(startTime) {}

RecoverData::RecoverData(RecoverStatus status, float startTime, std::string appVersion)
    : Status(status), StartTime(startTime), AppVersion(std::move(appVersion)) {}

RecoverData::RecoverData(RecoverStatus status, float startTime, DatabaseItems dbDict, std::string oldUserId,
                         std::string newUserId)
    : Status(status),
      StartTime(startTime),
      DbDict(std::move(dbDict)),
      OldUserId(std::move(oldUserId)),
      NewUserId(std::move(newUserId)) {}

std::string RecoverData::GetStatusString(RecoverStatus status) {
  switch (status) {
    case RecoverStatus::NotAvailable: return "not_available";
    case RecoverStatus::AppVersionMissMatch: return "app_version_miss_match";
    case RecoverStatus::AccountSwitchWithData: return "account_switch_with_data";
    case RecoverStatus::AccountSwitchWithoutData: return "account_switch_without_data";
    case RecoverStatus::UserRecover: return "user_recover";
    case RecoverStatus::ProgressRecover: return "progress_recover";
  }
  return "unknown";
}

CloudSaveEventStep RecoverData::GetCloudSaveEventStep(RecoverStatus status) {
  switch (status) {
    case RecoverStatus::AccountSwitchWithData:
    case RecoverStatus::AccountSwitchWithoutData:
    case RecoverStatus::UserRecover:
    case RecoverStatus::ProgressRecover: return CloudSaveEventStep::Success;
    // NotAvailable and AppVersionMissMatch end here along with unknown values, as they offer
    // nothing to restore.
    default: return CloudSaveEventStep::Fail;
  }
}

// Absent ids and versions print as empty text. The database copy is left out.
std::string RecoverData::ToString() const {
  return "Status: " + GetStatusString() + ", OldUserId: " + OldUserId.value_or("") +
         ", NewUserId: " + NewUserId.value_or("") + ", AppVersion: " + AppVersion.value_or("") + ".";
}
