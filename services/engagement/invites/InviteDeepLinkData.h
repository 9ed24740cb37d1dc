#pragma once

#include <map>
#include <string>

#include "framework/utils/Json.h"

// One received invite link: the referrer's ids from "deep_link_sub1" and
// "deep_link_sub2". JSON: "referrer_provider_id", "referrer_velk_id",
// "is_deep_link_data_valid", "is_validated".
struct InviteDeepLinkData {
  std::string ReferrerProviderId;
  std::string ReferrerVelkId;
  bool IsDeepLinkDataValid = false;
  bool IsValidated = false;

  InviteDeepLinkData() = default;
  explicit InviteDeepLinkData(const std::map<std::string, std::string>& parameters);

  Json GetEventData() const;
  Json ToJson() const { return GetEventData(); }
  // Throws std::invalid_argument when the JSON is not the record's.
  static InviteDeepLinkData FromJson(const Json& json);
};
