#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The nonce pair of a platform sign-in: a random raw nonce for the request
// and its SHA-256 for the identity token.
class CryptographicUtils {
 public:
  static constexpr std::string_view kNonceCharacters =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._";

  // `length` characters from kNonceCharacters, drawn from the system's
  // cryptographic random source without bias. A negative length is
  // std::invalid_argument; a failing random source std::runtime_error.
  static std::string GenerateRandomCryptographicString(int32_t length);
  // 64 lower-case hex digits.
  static std::string GenerateSHA256NonceFromRawNonce(std::string_view rawNonce);
};
