/*
 * Checks the random nonce strings for length, alphabet and spread, and the SHA-256 step for its
 * lower-case hex output. Random output cannot be compared with fixed text, so those tests use
 * properties that hold for any draw or fail only with a negligible chance.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "framework/utils/CryptographicUtils.h"

TEST(CryptographicUtils, RandomStringsHaveTheLengthAndAlphabetAsked) {
  EXPECT_EQ(CryptographicUtils::GenerateRandomCryptographicString(0), "");
  for (int32_t length : {1, 15, 16, 17, 32, 1000}) {
    const std::string nonce = CryptographicUtils::GenerateRandomCryptographicString(length);
    EXPECT_EQ(nonce.size(), static_cast<size_t>(length));
    EXPECT_EQ(nonce.find_first_not_of(CryptographicUtils::kNonceCharacters), std::string::npos) << nonce;
    // Checked apart from the alphabet, because the line above would still pass if the alphabet
    // constant itself contained this letter.
    EXPECT_EQ(nonce.find('W'), std::string::npos);
  }
  EXPECT_THROW(CryptographicUtils::GenerateRandomCryptographicString(-1), std::invalid_argument);
}

TEST(CryptographicUtils, RandomStringsDifferAndUseTheWholeAlphabet) {
  std::set<std::string> seen;
  std::set<char> characters;
  for (int i = 0; i < 200; ++i) {
    const std::string nonce = CryptographicUtils::GenerateRandomCryptographicString(32);
    seen.insert(nonce);
    characters.insert(nonce.begin(), nonce.end());
  }
  // 32 characters out of 64 allow 2^192 strings, so a repeat among 200 points to a broken
  // generator.
  EXPECT_EQ(seen.size(), 200u);
  // 200 strings of 32 give 6400 characters, about 100 for each of the 64 symbols, so a symbol that
  // is absent is not bad luck.
  EXPECT_EQ(characters.size(), 64u);
}

TEST(CryptographicUtils, Sha256OfTheUtf8Text) {
  EXPECT_EQ(CryptographicUtils::GenerateSHA256NonceFromRawNonce(""),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(CryptographicUtils::GenerateSHA256NonceFromRawNonce("abc"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}
