/*
 * Compares TextHash with known 32-bit FNV-1a results and checks that the signed seed keeps the
 * same bits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "framework/utils/TextHash.h"

namespace {

TEST(TextHash, MatchesThePublishedFnv1aVectors) {
  struct Case {
    std::string_view text;
    uint32_t hash;
  };
  const Case cases[] = {
      {"", 0x811c9dc5u},
      {"a", 0xe40c292cu},
      {"b", 0xe70c2de5u},
      {"foobar", 0xbf9cf968u},
      {"chongo was here!\n", 0xd49930d5u},
  };
  for (const Case& c : cases) EXPECT_EQ(TextHash::Fnv1a(c.text), c.hash) << c.text;
}

TEST(TextHash, SeedsKeepEveryBitAndHighBytesCountUnsigned) {
  EXPECT_EQ(static_cast<uint32_t>(TextHash::Seed("foobar")), 0xbf9cf968u);
  // The top bit of 0xbf9cf968 is set, so as a signed number the seed is -1080231576.
  EXPECT_LT(TextHash::Seed("foobar"), 0);
  // A byte above 0x7f must be taken as unsigned, whatever char's sign is.
  EXPECT_EQ(TextHash::Fnv1a("\xc3\xa9"), (((0x811c9dc5u ^ 0xc3u) * 16777619u) ^ 0xa9u) * 16777619u);
  // This also requires the hash to be computable at compile time.
  static_assert(TextHash::Fnv1a("a") == 0xe40c292cu);
}

}  // namespace
