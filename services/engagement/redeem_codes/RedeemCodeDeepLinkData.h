#pragma once

#include <map>
#include <optional>
#include <string>

#include "framework/utils/Json.h"

// One redeem code received through a deep link.
struct RedeemCodeDeepLinkData {
  std::string BundleId;    // the link's "deep_link_sub1"
  std::string RedeemCode;  // the link's "deep_link_sub2"
  bool IsDirect = false;   // a direct deep link, not a deferred one
  bool IsDeepLinkDataValid = false;
  std::optional<bool> IsValidated;
  bool IsClaimed = false;

  // Valid only with both parameters.
  static RedeemCodeDeepLinkData FromParameters(bool isDirect, const std::map<std::string, std::string>& parameters);
  // Throws on a record that is not an object.
  static RedeemCodeDeepLinkData FromJson(const Json& json);
  // Under the JSON names, "is_validated" true, false or null.
  Json ToJson() const;
  Json GetEventData() const;
};
