#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace cloud {

// What a sign-in hands the cloud: an e-mail and password, a Google ID token,
// or an OAuth provider's ID token with the raw nonce bound into it and its
// access token. Every text but the provider id is a secret: never logged.
struct Credential {
  std::string providerId;
  std::string email;
  std::string password;
  std::string idToken;
  std::string rawNonce;
  std::string accessToken;

  static Credential Email(std::string email, std::string password);
  static Credential Google(std::string idToken);
  static Credential OAuth(std::string providerId, std::string idToken, std::string rawNonce, std::string accessToken);

  // Holds what its provider needs: e-mail and password, or an ID token.
  bool IsValid() const;
  nlohmann::json ToJson() const;
  // None when the value is not a credential.
  static std::optional<Credential> FromJson(const nlohmann::json& value);
};

namespace ProviderIds {
inline constexpr const char* Password = "password";
inline constexpr const char* Google = "google.com";
inline constexpr const char* Apple = "apple.com";
}  // namespace ProviderIds

}  // namespace cloud
