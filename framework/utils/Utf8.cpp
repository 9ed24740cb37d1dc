/*
 * Walks the text from the start, skipping ASCII and handing other lead bytes to
 * engine::Utf8SequenceAt, whose zero result marks the offset to return.
 */
#include "framework/utils/Utf8.h"

#include <cstdint>
#include <cstring>

#include "platform/engine/SafeText.h"

namespace {

constexpr uint64_t kHighBits = 0x8080'8080'8080'8080;

}  // namespace

std::optional<size_t> FirstInvalidUtf8(std::string_view text) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const size_t size = text.size();
  size_t at = 0;
  while (at < size) {
    // Eight ASCII bytes at once: save data is mostly ASCII JSON.
    if (size - at >= sizeof(uint64_t)) {
      uint64_t word = 0;
      // memcpy because the position need not be aligned for a 64-bit read.
      std::memcpy(&word, bytes + at, sizeof word);
      // One byte with its top bit set sends this position to the single-byte path below.
      if ((word & kHighBits) == 0) {
        at += sizeof word;
        continue;
      }
    }
    const uint8_t lead = bytes[at];
    if (lead < 0x80) {
      ++at;
      continue;
    }
    const size_t length = engine::Utf8SequenceAt(text.substr(at));
    if (length == 0) return at;
    at += length;
  }
  return std::nullopt;
}
