/*
 * Stores the parts of a Game Center identity in one call and describes them as text, leaving out
 * the signature and salt.
 */
#include "services/accounts/signin/SignInInfo.h"

#include <utility>

namespace GameCenter {

void SignInInfo::SetAll(std::string publicKeyUrl, std::string timestamp, std::string signature, std::string salt,
                        std::string playerId, std::string bundleId) {
  PublicKeyUrl = std::move(publicKeyUrl);
  Timestamp = std::move(timestamp);
  Signature = std::move(signature);
  Salt = std::move(salt);
  PlayerId = std::move(playerId);
  BundleId = std::move(bundleId);
  // Set last and without checking the values, so it tells that SetAll ran, not that the strings
  // are non-empty.
  IsSet = true;
}

std::string SignInInfo::ToString() const {
  return "PublicKeyUrl: " + PublicKeyUrl + ", Timestamp: " + Timestamp + ", PlayerId: " + PlayerId +
         ", BundleId: " + BundleId;
}

}  // namespace GameCenter
