#pragma once

#include <string>

#include "platform/signin/SocialSdk.h"

namespace GameCenter {

// The Game Center identity: what a game server checks the player's
// signature with. The signature and salt never reach a log.
struct SignInInfo {
  std::string PublicKeyUrl;
  std::string Timestamp;  // decimal text of a 64-bit unsigned number
  std::string Signature;
  std::string Salt;
  std::string PlayerId;
  std::string BundleId;
  bool IsSet = false;

  void SetAll(std::string publicKeyUrl, std::string timestamp, std::string signature, std::string salt,
              std::string playerId, std::string bundleId);
  std::string ToString() const;
};

}  // namespace GameCenter

namespace ICloud {

struct SignInInfo {
  explicit SignInInfo(std::string ubiquityIdentityToken) : UbiquityIdentityToken(std::move(ubiquityIdentityToken)) {}
  std::string UbiquityIdentityToken;
};

}  // namespace ICloud

// The social network SDK's access token.
using FacebookAccessToken = signin::AccessToken;
