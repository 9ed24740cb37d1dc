#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Base64 as RFC 4648 has it, padded.
std::string Base64Encode(std::string_view bytes);
// Throws std::invalid_argument for a text that is not padded Base64.
std::vector<uint8_t> Base64Decode(std::string_view text);
