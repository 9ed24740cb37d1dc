#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

#include "framework/utils/compression/CompressionType.h"

using ByteArray = std::vector<uint8_t>;

// Byte arrays in and out of the containers cloud files are stored in. Every
// failure throws CompressionError.
class CompressionUtils {
 public:
  // No container may claim or produce more than this many bytes: a length
  // read from the data is checked against it before anything is allocated,
  // so a corrupt or hostile header cannot exhaust memory.
  static constexpr int64_t kDefaultMaxDecompressedSize = int64_t{256} * 1024 * 1024;
  static inline std::atomic<int64_t> maxDecompressedSize{kDefaultMaxDecompressedSize};

  // None and values outside the enumeration hand back `data` itself (moved,
  // never copied).
  static ByteArray Compress(CompressionType compressionType, ByteArray data);
  static ByteArray Decompress(CompressionType compressionType, ByteArray data);

  // A ZIP archive with the single entry "data".
  static ByteArray CompressWithZip(std::span<const uint8_t> data);
  static ByteArray DecompressWithZip(std::span<const uint8_t> data);

  // One GZIP member (zlib level 6, memory level 8, default strategy); bytes
  // after the first member are ignored when reading.
  static ByteArray CompressWithGzip(std::span<const uint8_t> data);
  static ByteArray DecompressWithGzip(std::span<const uint8_t> data);

  // 5 LZMA property bytes, the length as signed 32-bit little-endian, then a
  // raw LZMA stream without an end marker. Readers also accept a stream that
  // carries an end marker after the stated length.
  static ByteArray CompressWithSevenZip(std::span<const uint8_t> data);
  static ByteArray DecompressWithSevenZip(std::span<const uint8_t> data);

  // Throws unless 0 <= size <= maxDecompressedSize, and the limit of the
  // calling thread's innermost DecodeLimit.
  static void CheckDecompressedSize(int64_t size, const char* container);

  // While it lives, decodes on this thread are held to `limit` bytes as well
  // (a download's own bound), leaving the process-wide cap alone.
  class DecodeLimit {
   public:
    explicit DecodeLimit(int64_t limit);
    ~DecodeLimit();
    DecodeLimit(const DecodeLimit&) = delete;
    DecodeLimit& operator=(const DecodeLimit&) = delete;

   private:
    int64_t previous;
  };
};
