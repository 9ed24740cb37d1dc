/*
 * Compress forwards to CompressionUtils; Decompress reads the stated length from the end of the
 * data, checks it against the limits, and inflates with it as the bound.
 */
#include "framework/utils/compression/Compression.h"

#include <string>

#include "framework/utils/compression/CompressionError.h"
#include "framework/utils/compression/GzipMember.h"

ByteArray Compression::Compress(std::span<const uint8_t> data) { return CompressionUtils::CompressWithGzip(data); }

ByteArray Compression::Decompress(std::span<const uint8_t> data) {
  if (data.size() < 4) throw CompressionError("GZIP data of " + std::to_string(data.size()) + " bytes has no trailer.");
  uint32_t raw = 0;
  // Little-endian: the bytes 10 27 00 00 (hex) give 0x2710, that is 10000.
  for (size_t i = 0; i < 4; ++i) raw |= uint32_t{data[data.size() - 4 + i]} << (8 * i);
  // The signed cast turns lengths from 2^31 up negative, which the check below refuses.
  const int64_t length = static_cast<int32_t>(raw);
  CompressionUtils::CheckDecompressedSize(length, "GZIP");

  // Grown as the member inflates: the trailer bounds the output, it does
  // not size a buffer up front.
  ByteArray out = InflateGzipMember(data, length);
  // Inflating stops one byte past the bound, so the real length is unknown here and the message
  // does not state it.
  if (out.size() > static_cast<size_t>(length))
    throw CompressionError("GZIP member is longer than the " + std::to_string(length) + " bytes its trailer states.");
  if (out.size() != static_cast<size_t>(length))
    throw CompressionError("GZIP member holds " + std::to_string(out.size()) + " bytes, not the " +
                           std::to_string(length) + " its trailer states.");
  return out;
}
