/*
 * Builds the credential for each kind of sign-in, checks that it is complete, and converts it to
 * and from JSON. ToJson and FromJson use the same six field names, so a rename in one must be made
 * in the other.
 */
#include "platform/cloud/Credential.h"

#include <utility>

namespace cloud {

namespace {

// A missing field and one that is not a text both read as empty.
std::string CredentialField(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

Credential Credential::Email(std::string email, std::string password) {
  Credential c;
  c.providerId = ProviderIds::Password;
  c.email = std::move(email);
  c.password = std::move(password);
  return c;
}

Credential Credential::Google(std::string idToken) {
  Credential c;
  c.providerId = ProviderIds::Google;
  c.idToken = std::move(idToken);
  return c;
}

Credential Credential::OAuth(std::string providerId, std::string idToken, std::string rawNonce,
                             std::string accessToken) {
  Credential c;
  c.providerId = std::move(providerId);
  c.idToken = std::move(idToken);
  c.rawNonce = std::move(rawNonce);
  c.accessToken = std::move(accessToken);
  return c;
}

// The raw nonce and the access token are not checked: an OAuth credential with only an ID token
// passes.
bool Credential::IsValid() const {
  if (providerId.empty()) return false;
  if (providerId == ProviderIds::Password) return !email.empty() && !password.empty();
  return !idToken.empty();
}

nlohmann::json Credential::ToJson() const {
  return {{"provider", providerId}, {"email", email},        {"password", password},
          {"id_token", idToken},    {"raw_nonce", rawNonce}, {"access_token", accessToken}};
}

std::optional<Credential> Credential::FromJson(const nlohmann::json& value) {
  // Only the provider is required here. An e-mail credential without its password still parses,
  // and it is IsValid that refuses it.
  if (!value.is_object() || CredentialField(value, "provider").empty()) return std::nullopt;
  Credential c;
  c.providerId = CredentialField(value, "provider");
  c.email = CredentialField(value, "email");
  c.password = CredentialField(value, "password");
  c.idToken = CredentialField(value, "id_token");
  c.rawNonce = CredentialField(value, "raw_nonce");
  c.accessToken = CredentialField(value, "access_token");
  return c;
}

}  // namespace cloud
