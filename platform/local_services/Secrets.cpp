/*
 * Makes random tokens, hashes texts and compares secrets, with bytes written as lower-case hex.
 */
#include "platform/local_services/Secrets.h"

#include <openssl/sha.h>
#include <string.h>

#include <array>
#include <cstdint>

#include "platform/engine/Entropy.h"

namespace local_services {
namespace {

// High half first: 0xAF becomes "af".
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
  // A plain memset on a buffer about to go out of scope may be optimised away; this call is not.
  explicit_bzero(bytes.data(), bytes.size());
  return token;
}

std::string Sha256Hex(std::string_view text) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  return Hex(digest, sizeof digest);
}

bool SameSecret(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  // Collects differences without leaving early, so the time depends on the length alone.
  for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

}  // namespace local_services
