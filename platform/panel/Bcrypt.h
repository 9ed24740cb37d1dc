#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace panel {

// bcrypt's input limit: bytes past it are not hashed.
inline constexpr size_t kBcryptMaxInput = 72;

// The bcrypt hash of `text` in its standard text form, with a fresh salt
// from the OS's entropy. `prefix` names the variant ("$2b$" or "$2a$").
// Throws std::invalid_argument for a text past kBcryptMaxInput bytes or an
// unknown prefix, std::runtime_error when hashing fails.
std::string BcryptHash(std::string_view text, int cost, std::string_view prefix = "$2b$");

// Whether `hash` is the bcrypt hash of `text` with its own salt and cost, and
// of the given variant; compared in constant time.
bool BcryptMatches(std::string_view text, std::string_view hash, std::string_view prefix = "$2b$");

}  // namespace panel
