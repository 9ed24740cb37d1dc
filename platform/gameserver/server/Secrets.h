#pragma once

#include <string>
#include <string_view>

namespace gameserver {

// A fresh random token: 32 bytes from the OS, as 64 hex digits.
std::string NewToken();
// SHA-256 as 64 hex digits: tokens are stored only so.
std::string Sha256Hex(std::string_view text);
// bcrypt ("$2b$") of the password at `cost`; throws std::runtime_error when
// the library refuses.
std::string HashPassword(std::string_view password, int cost);
bool PasswordMatches(std::string_view password, const std::string& stored);
// Compares in time that does not depend on where they differ.
bool SameSecret(std::string_view a, std::string_view b);

}  // namespace gameserver
