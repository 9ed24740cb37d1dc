#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/utils/compression/CompressionError.h"
#include "framework/utils/compression/CompressionUtils.h"
#include "support/FuzzEnvironment.h"

namespace fuzz_support {

// Decodes any bytes as `type`; what decodes must encode and decode back to
// the same bytes.
inline int DecompressThenRoundTrip(CompressionType type, const uint8_t* data, size_t size) {
  // Well below libFuzzer's memory limit, so a claimed size is refused, not allocated.
  CompressionUtils::maxDecompressedSize = int64_t{16} * 1024 * 1024;
  ByteArray decoded;
  try {
    decoded = CompressionUtils::Decompress(type, ByteArray(data, data + size));
  } catch (const CompressionError&) {
    return 0;
  }
  if (CompressionUtils::Decompress(type, CompressionUtils::Compress(type, decoded)) != decoded)
    Fail("decoded bytes do not survive their own round trip");
  return 0;
}

}  // namespace fuzz_support
