/*
 * Draws random letter strings and percent-escapes query values; the two functions are independent
 * and keep no state between calls.
 */
#include "services/engagement/panel/StringUtils.h"

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/Entropy.h"

namespace backend_http {

std::string StringUtils::GetRandomStringWithLength(int n) {
  std::string out;
  if (n < 1) return out;
  out.reserve(static_cast<size_t>(n));
  // 52 letters: bytes of 208 and above would favour the first ones, so they
  // are drawn again.
  constexpr unsigned kLimit = 256 - 256 % LETTERS.size();
  std::array<std::uint8_t, 64> bytes{};
  while (out.size() < static_cast<size_t>(n)) {
    engine::FillFromOsEntropy(bytes);
    // On average 48 of 256 byte values are skipped, about 12 of the 64 drawn, so a 32-letter
    // string seldom needs a second fill.
    for (std::uint8_t b : bytes) {
      if (b >= kLimit) continue;
      out += LETTERS[b % LETTERS.size()];
      if (out.size() == static_cast<size_t>(n)) break;
    }
  }
  return out;
}

std::string StringUtils::EscapeQueryValue(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Reading bytes as unsigned keeps `c >> 4` within 0 to 15: the two UTF-8 bytes of "é" become
  // "%C3%A9".
  for (unsigned char c : value) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace backend_http
