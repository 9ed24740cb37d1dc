#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/utils/DateTime.h"
#include "framework/utils/Json.h"

namespace backend_base {

// One install through a player's invite. JSON: "installed_device_id",
// "installed_velk_id", "installed_user_id", "is_read", "create_time",
// "read_time" (null until read).
struct InviteAcknowledgement {
  std::string InstalledDeviceId;
  std::string InstalledVelkId;
  std::string InstalledUserId;
  bool IsRead = false;
  DateTime CreateTime;
  std::optional<DateTime> ReadTime;

  InviteAcknowledgement() = default;
  InviteAcknowledgement(std::string deviceId, std::string velkId, std::string userId, DateTime createTime);

  Json ToJson() const;
  // Throws std::invalid_argument when the JSON is not the record's.
  static InviteAcknowledgement FromJson(const Json& json);
  // The members under their JSON names, dates as "yyyy-MM-ddTHH:mm:ss.fffZ"
  // and an absent date as empty text.
  Json ToDictionary() const;
  std::string ToString() const;
};

// How many installs a player brought. JSON: "total_count", "read_count",
// "create_time", "last_update_time", "read_time".
struct InviteAcknowledgementCount {
  int64_t TotalCount = 0;
  int64_t ReadCount = 0;
  DateTime CreateTime;
  std::optional<DateTime> LastTotalCountUpdateTime;
  std::optional<DateTime> LastReadCountUpdateTime;

  InviteAcknowledgementCount() = default;
  InviteAcknowledgementCount(int64_t totalCount, DateTime time);

  Json ToJson() const;
  static InviteAcknowledgementCount FromJson(const Json& json);
  Json ToDictionary() const;
  std::string ToString() const;
};

// A claimed invite-count reward. JSON: "invite_acknowledgement_count",
// "claim_data", "create_time".
struct InviteClaim {
  int64_t InviteAcknowledgementCount = 0;
  std::map<std::string, Json> ClaimData;
  DateTime CreateTime;

  InviteClaim() = default;
  InviteClaim(int64_t inviteCount, DateTime time, std::map<std::string, Json> claimData = {});

  Json ToJson() const;
  static InviteClaim FromJson(const Json& json);
  std::string ToString() const;
};

// JSON: "invite_acknowledgement", "invite_acknowledgement_count".
struct InviteAcknowledgementInfo {
  InviteAcknowledgement Acknowledgement;
  InviteAcknowledgementCount Count;

  Json ToJson() const;
  static InviteAcknowledgementInfo FromJson(const Json& json);
};

// JSON: "cursor", "invite_acknowledgements".
struct InviteAcknowledgementList {
  std::string Cursor;
  std::vector<InviteAcknowledgement> InviteAcknowledgements;

  Json ToJson() const;
  static InviteAcknowledgementList FromJson(const Json& json);
};

// JSON: "cursor", "invite_claims".
struct InviteClaimList {
  std::string Cursor;
  std::vector<InviteClaim> InviteClaims;

  Json ToJson() const;
  static InviteClaimList FromJson(const Json& json);
};

// "yyyy-MM-ddTHH:mm:ss.fffZ".
std::string FormatMilliseconds(DateTime time);

}  // namespace backend_base

namespace backend_base {

// Why an invite acknowledgement, a claim or the last claim did not come.
enum class CreateInviteAcknowledgementFailReason : int32_t { Unknown = 0, AlreadyReferenced = 1 };
enum class CreateInviteClaimFailReason : int32_t { Unknown = 0, AlreadyReferenced = 1 };
enum class GetLastInviteClaimFailReason : int32_t { Unknown = 0, NotFound = 1 };

}  // namespace backend_base
