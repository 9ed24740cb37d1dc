#pragma once

#include <optional>
#include <string>

// One redeem code received through a deep link.
struct RedeemCodeDeepLinkData {
  std::string BundleId;    // the link's "deep_link_sub1"
  std::string RedeemCode;  // the link's "deep_link_sub2"
  bool IsDirect = false;   // a direct deep link, not a deferred one
  bool IsDeepLinkDataValid = false;
  std::optional<bool> IsValidated;
  bool IsClaimed = false;
};
