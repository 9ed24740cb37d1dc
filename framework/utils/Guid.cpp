/*
 * Makes GUID texts in two ways: drawn from a 64-bit generator, or computed from an MD5 digest, so
 * that equal texts give equal ids. The random path writes into a fixed buffer, and the string form
 * is a copy of it. On the engine's main thread the draws advance the engine's GUID generator,
 * which ContinueGuids can reseed; elsewhere each thread has a generator of its own.
 */
#include "framework/utils/Guid.h"

#include <openssl/evp.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>

#include "framework/utils/RandomUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Entropy.h"

namespace {

// Off the main thread, or with no engine, ids still never repeat.
std::mt19937_64& Generator() {
  if (engine::Engine* drawing = RandomUtils::DrawingEngine()) return drawing->guidGenerator();
  static thread_local std::mt19937_64 fallback(engine::OsEntropy64());
  return fallback;
}

}  // namespace

GuidText NewGuidText() {
  std::mt19937_64& generator = Generator();
  std::array<uint8_t, 16> b{};
  for (size_t i = 0; i < b.size(); i += 8) {
    const uint64_t r = generator();
    // Shifts take the lowest byte first, so a given draw gives the same id whatever the machine's
    // byte order.
    for (size_t k = 0; k < 8; ++k) b[i + k] = static_cast<uint8_t>(r >> (8 * k));
  }
  b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  // 8-4-4-4-12 lower-case hex digits.
  static constexpr char kDigits[] = "0123456789abcdef";
  GuidText text{};
  size_t at = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    // 32 digits and 4 hyphens fill the 36 characters exactly; no terminating null is written.
    if (i == 4 || i == 6 || i == 8 || i == 10) text.chars[at++] = '-';
    text.chars[at++] = kDigits[b[i] >> 4];
    text.chars[at++] = kDigits[b[i] & 0x0F];
  }
  return text;
}

std::string NewGuid() { return std::string(NewGuidText().view()); }

void ContinueGuids(uint64_t from) {
  engine::Engine& engine = engine::Engine::Current();
  if (engine.config().randomSeed) return;
  // Apart from the stream the engine starts (the run seed's stream 1).
  engine.guidGenerator().seed(engine::MixSeed(engine::MixSeed((uint64_t{engine.config().seed} << 8) | 1) ^ from));
}

std::string GuidFromMd5(const std::string& text) {
  unsigned char d[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), d, &length, EVP_md5(), nullptr) != 1 || length != 16)
    throw std::runtime_error("MD5 is not available");
  char out[37];
  // A digest starting 01 02 03 04 05 06 07 08 prints as 04030201-0605-0807; the last eight bytes
  // keep their order.
  std::snprintf(out, sizeof out, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", d[3], d[2],
                d[1], d[0], d[5], d[4], d[7], d[6], d[8], d[9], d[10], d[11], d[12], d[13], d[14], d[15]);
  return out;
}
