/*
 * Makes and checks bcrypt hashes through the crypt library. Hashing draws a random salt, has the
 * library join it with the cost into a setting, and runs the text over that. Checking needs no
 * separate salt: the stored hash begins with its own setting, so it is passed as one and the
 * result is compared with it.
 */
#include "platform/panel/Bcrypt.h"

#include <crypt.h>
#include <string.h>

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "platform/engine/Entropy.h"

namespace panel {
namespace {

bool KnownPrefix(std::string_view prefix) { return prefix == "$2b$" || prefix == "$2a$"; }

// Gathers the differences of all bytes before answering, so the time taken does not tell where the
// first one lies.
bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

// crypt_r over a setting; empty when it refuses. The work area is wiped.
std::string Crypt(std::string_view text, const std::string& setting) {
  const std::string input(text);
  auto data = std::make_unique<crypt_data>();
  const char* hashed = crypt_r(input.c_str(), setting.c_str(), data.get());
  // A refusal comes back as null or as a text starting with '*'; both become the empty text.
  std::string out = hashed && hashed[0] != '*' ? std::string(hashed) : std::string();
  explicit_bzero(data.get(), sizeof(crypt_data));
  return out;
}

}  // namespace

std::string BcryptHash(std::string_view text, int cost, std::string_view prefix) {
  if (text.size() > kBcryptMaxInput) throw std::invalid_argument("bcrypt: the text is longer than 72 bytes");
  if (!KnownPrefix(prefix)) throw std::invalid_argument("bcrypt: unknown variant");
  std::array<std::uint8_t, 16> salt{};
  engine::FillFromOsEntropy(salt);
  char setting[CRYPT_GENSALT_OUTPUT_SIZE];
  const std::string variant(prefix);
  const char* made =
      crypt_gensalt_rn(variant.c_str(), static_cast<unsigned long>(cost), reinterpret_cast<const char*>(salt.data()),
                       static_cast<int>(salt.size()), setting, sizeof setting);
  // Wiped before the check below, so the throwing path leaves no salt behind either.
  explicit_bzero(salt.data(), salt.size());
  if (!made) throw std::runtime_error("bcrypt: no setting for this cost");
  std::string out = Crypt(text, setting);
  explicit_bzero(setting, sizeof setting);
  if (out.empty()) throw std::runtime_error("bcrypt: hashing failed");
  return out;
}

bool BcryptMatches(std::string_view text, std::string_view hash, std::string_view prefix) {
  if (!KnownPrefix(prefix) || !hash.starts_with(prefix) || text.size() > kBcryptMaxInput) return false;
  const std::string again = Crypt(text, std::string(hash));
  return !again.empty() && SameText(again, hash);
}

}  // namespace panel
