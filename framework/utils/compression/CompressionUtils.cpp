#include "framework/utils/compression/CompressionUtils.h"

#include <string>
#include <utility>

#include "framework/utils/compression/CompressionError.h"

ByteArray CompressionUtils::Compress(CompressionType compressionType, ByteArray data) {
  switch (compressionType) {
    case CompressionType::Zip: return CompressWithZip(data);
    case CompressionType::Gzip: return CompressWithGzip(data);
    case CompressionType::SevenZip: return CompressWithSevenZip(data);
    case CompressionType::None: break;
  }
  return data;
}

ByteArray CompressionUtils::Decompress(CompressionType compressionType, ByteArray data) {
  switch (compressionType) {
    case CompressionType::Zip: return DecompressWithZip(data);
    case CompressionType::Gzip: return DecompressWithGzip(data);
    case CompressionType::SevenZip: return DecompressWithSevenZip(data);
    case CompressionType::None: break;
  }
  return data;
}

void CompressionUtils::CheckDecompressedSize(int64_t size, const char* container) {
  if (size < 0)
    throw CompressionError(std::string(container) + " data states a negative length (" + std::to_string(size) + ").");
  const int64_t cap = maxDecompressedSize.load(std::memory_order_relaxed);
  if (size > cap)
    throw CompressionError(std::string(container) + " data of " + std::to_string(size) +
                           " bytes exceeds the decompression limit of " + std::to_string(cap) + " bytes.");
}
