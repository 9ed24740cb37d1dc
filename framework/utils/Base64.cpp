/*
 * Converts between bytes and padded Base64 text by packing three bytes, or four 6-bit values, into
 * one 24-bit block. The decoder throws on a wrong length, on characters outside the alphabet,
 * white space included, and on misplaced padding.
 */
#include "framework/utils/Base64.h"

#include <algorithm>

namespace {

constexpr std::string_view kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string Base64Encode(std::string_view text) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const size_t size = text.size();
  std::string out;
  // Counts groups rounded up: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((size + 2) / 3 * 4);
  for (size_t i = 0; i < size; i += 3) {
    const size_t n = std::min<size_t>(3, size - i);
    uint32_t block = uint32_t{bytes[i]} << 16;
    if (n > 1) block |= uint32_t{bytes[i + 1]} << 8;
    if (n > 2) block |= bytes[i + 2];
    // n bytes fill n + 1 characters and '=' takes the remaining places. The single byte "M" (0x4D)
    // gives the indices 19 and 16, hence "TQ==".
    for (size_t k = 0; k < 4; ++k) out += k <= n ? kBase64Alphabet[(block >> (18 - 6 * k)) & 0x3F] : '=';
  }
  return out;
}

std::vector<uint8_t> Base64Decode(std::string_view text) {
  const auto fail = [] { throw std::invalid_argument("The text is not valid Base64"); };
  if (text.size() % 4 != 0) fail();
  std::vector<uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    uint32_t block = 0;
    size_t padding = 0;
    for (size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      uint32_t value = 0;
      if (c == '=') {
        // Padding only at the end, and never in the first two places.
        if (i + 4 != text.size() || k < 2) fail();
        ++padding;
      } else {
        // Refuses a character that follows padding within the group, as in "TQ=A".
        if (padding > 0) fail();
        const size_t at = kBase64Alphabet.find(c);
        if (at == std::string_view::npos) fail();
        value = static_cast<uint32_t>(at);
      }
      // Padding shifts in zero bits, so the block is a full 24 bits and its bytes sit at fixed
      // positions below.
      block = (block << 6) | value;
    }
    out.push_back(static_cast<uint8_t>(block >> 16));
    if (padding < 2) out.push_back(static_cast<uint8_t>(block >> 8));
    if (padding < 1) out.push_back(static_cast<uint8_t>(block));
  }
  return out;
}
