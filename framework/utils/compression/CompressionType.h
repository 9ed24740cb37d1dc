#pragma once

#include <cstdint>

// The container forms of a compressed byte array. The values are stored with
// cloud files, so they never change.
enum class CompressionType : int32_t {
  None = 0,
  Zip = 1,
  Gzip = 2,
  SevenZip = 3,
};
