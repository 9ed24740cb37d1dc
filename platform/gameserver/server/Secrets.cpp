#include "platform/gameserver/server/Secrets.h"

#include <crypt.h>
#include <openssl/sha.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "platform/engine/Entropy.h"

namespace gameserver {
namespace {

std::string Hex(const unsigned char* bytes, size_t n) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(n * 2);
  for (size_t i = 0; i < n; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

}  // namespace

std::string NewToken() {
  std::array<std::uint8_t, 32> bytes{};
  engine::FillFromOsEntropy(bytes);
  std::string token = Hex(bytes.data(), bytes.size());
  explicit_bzero(bytes.data(), bytes.size());
  return token;
}

std::string Sha256Hex(std::string_view text) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  return Hex(digest, sizeof digest);
}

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

bool SameSecret(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

}  // namespace gameserver
