#pragma once

#include <string>

// Developer-console commands that exercise the redeem-code service by hand:
// a link delivered as the attribution SDK delivers one, and its record
// looked up or deleted.
class RedeemCodeHelper {
 public:
  // "redeem_code_deep_link_call": this application's link for the code.
  static void RedeemCodeDeepLinkCallConsoleTest(bool isDirect, std::string redeemCode);
  // "delete_redeem_code_claim"
  static void DeleteRedeemCodeClaimConsoleTest(std::string redeemCode);
  // "is_redeem_code_deep_link_called_before"
  static void IsRedeemCodeDeepLinkCalledBeforeConsoleTest(std::string redeemCode);
};
