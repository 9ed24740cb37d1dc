#pragma once

#include <string>
#include <string_view>

namespace local_services {

// What the stand-ins keep of secrets.
// A fresh random token: 32 bytes from the OS, as 64 hex digits.
std::string NewToken();
// SHA-256 as 64 hex digits: tokens are stored only so.
std::string Sha256Hex(std::string_view text);
// Compares in time that does not depend on where they differ.
bool SameSecret(std::string_view a, std::string_view b);

}  // namespace local_services
