#include "platform/gameserver/server/Secrets.h"

#include <crypt.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "platform/local_services/Secrets.h"

namespace gameserver {

std::string NewToken() { return local_services::NewToken(); }

std::string Sha256Hex(std::string_view text) { return local_services::Sha256Hex(text); }

std::string HashPassword(std::string_view password, int cost) {
  char setting[CRYPT_GENSALT_OUTPUT_SIZE];
  if (!crypt_gensalt_rn("$2b$", static_cast<unsigned long>(cost), nullptr, 0, setting, sizeof setting))
    throw std::runtime_error("password hashing: no bcrypt setting");
  const std::string pass(password);
  auto data = std::make_unique<crypt_data>();
  const char* hashed = crypt_r(pass.c_str(), setting, data.get());
  std::string out = hashed && hashed[0] != '*' ? std::string(hashed) : std::string();
  explicit_bzero(data.get(), sizeof(crypt_data));
  if (out.empty()) throw std::runtime_error("password hashing failed");
  return out;
}

bool PasswordMatches(std::string_view password, const std::string& stored) {
  if (stored.rfind("$2b$", 0) != 0) return false;
  const std::string pass(password);
  auto data = std::make_unique<crypt_data>();
  const char* hashed = crypt_r(pass.c_str(), stored.c_str(), data.get());
  const bool same = hashed && SameSecret(hashed, stored);
  explicit_bzero(data.get(), sizeof(crypt_data));
  return same;
}

bool SameSecret(std::string_view a, std::string_view b) { return local_services::SameSecret(a, b); }

}  // namespace gameserver
