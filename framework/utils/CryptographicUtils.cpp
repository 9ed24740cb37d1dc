/*
 * Builds a random nonce by drawing bytes and rejecting those outside the character table, and
 * hashes a nonce to hex with OpenSSL. The two methods share no state.
 */
#include "framework/utils/CryptographicUtils.h"

#include <openssl/evp.h>

#include <array>
#include <cstdio>
#include <stdexcept>

#include "platform/engine/Entropy.h"

static_assert(CryptographicUtils::kNonceCharacters.size() == 64);

std::string CryptographicUtils::GenerateRandomCryptographicString(int32_t length) {
  if (length < 0) throw std::invalid_argument("A nonce length cannot be negative: " + std::to_string(length));
  std::string result;
  result.reserve(static_cast<size_t>(length));
  std::array<unsigned char, 16> batch{};
  // 64 of the 256 byte values pass, so a batch of 16 yields four characters on average and longer
  // nonces take several rounds; length 0 draws nothing.
  while (result.size() < static_cast<size_t>(length)) {
    engine::FillFromOsEntropy(batch);
    // Only bytes below 64 are used, so every character is equally likely.
    for (unsigned char b : batch)
      if (b < kNonceCharacters.size() && result.size() < static_cast<size_t>(length)) result += kNonceCharacters[b];
  }
  return result;
}

std::string CryptographicUtils::GenerateSHA256NonceFromRawNonce(std::string_view rawNonce) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  if (EVP_Digest(rawNonce.data(), rawNonce.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("SHA-256 of the nonce failed.");
  std::string hex;
  hex.reserve(size * 2);
  // Two hex digits and the terminating null.
  char pair[3];
  for (unsigned int i = 0; i < size; ++i) {
    std::snprintf(pair, sizeof pair, "%02x", digest[i]);
    hex += pair;
  }
  return hex;
}
