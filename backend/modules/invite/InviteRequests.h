#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "backend/core/JsonModel.h"

namespace backend::invite {

struct CreateInviteAcknowledgementReq {
  std::string ReferencedUserId;
  std::string InstalledDeviceId;
  std::string InstalledVelkId;
  static constexpr auto kFields =
      std::make_tuple(Field(&CreateInviteAcknowledgementReq::ReferencedUserId, "referenced_user_id"),
                      Field(&CreateInviteAcknowledgementReq::InstalledDeviceId, "installed_device_id"),
                      Field(&CreateInviteAcknowledgementReq::InstalledVelkId, "installed_velk_id"));
};

struct CreateInviteClaimReq {
  int64_t TotalInviteAcknowledgementCount = 0;
  std::map<std::string, Json> ClaimData;
  static constexpr auto kFields = std::make_tuple(
      Field(&CreateInviteClaimReq::TotalInviteAcknowledgementCount, "total_invite_acknowledgement_count"),
      Field(&CreateInviteClaimReq::ClaimData, "claim_data"));
};

struct ReadInviteAcknowledgementReq {
  std::string InstalledDeviceId;
  static constexpr auto kFields =
      std::make_tuple(Field(&ReadInviteAcknowledgementReq::InstalledDeviceId, "installed_device_id"));
};

struct ListInviteAcknowledgementsReq {
  std::optional<int32_t> Limit;
  std::optional<std::string> Cursor;
  static constexpr auto kFields = std::make_tuple(Field(&ListInviteAcknowledgementsReq::Limit, "limit"),
                                                  Field(&ListInviteAcknowledgementsReq::Cursor, "cursor"));
};

struct ListInviteClaimsReq {
  std::optional<int32_t> Limit;
  std::optional<std::string> Cursor;
  static constexpr auto kFields =
      std::make_tuple(Field(&ListInviteClaimsReq::Limit, "limit"), Field(&ListInviteClaimsReq::Cursor, "cursor"));
};

}  // namespace backend::invite
