#pragma once

#include <span>

#include "framework/utils/compression/CompressionUtils.h"

// GZIP only; the snapshot tool writes its files with it.
class Compression {
 public:
  // One GZIP member, exactly as CompressionUtils::CompressWithGzip.
  static ByteArray Compress(std::span<const uint8_t> data);
  // The member's bytes, sized from the length in its trailer (the last four
  // bytes). The inflated data must match that length exactly.
  static ByteArray Decompress(std::span<const uint8_t> data);
};
