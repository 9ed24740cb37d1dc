#pragma once

#include <cstdint>

// How a cloud file is compressed.
enum class CompressionType : int32_t {
  None = 0,
  Zip = 1,
  Gzip = 2,
  SevenZip = 3,
};
