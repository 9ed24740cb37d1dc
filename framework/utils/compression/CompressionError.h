#pragma once

#include <stdexcept>
#include <string>

// A container that cannot be written or read back: too short, corrupt, or
// larger than the decompression cap.
class CompressionError : public std::runtime_error {
 public:
  explicit CompressionError(const std::string& message) : std::runtime_error(message) {}
};
