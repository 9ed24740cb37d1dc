/*
 * Picks the container function for a CompressionType and keeps the size limits for decoding: a
 * process-wide cap and a per-thread limit. DecodeLimit objects chain through the value each found
 * on creation and restores on destruction, so they must end in reverse order, on the thread that
 * made them.
 */
#include "framework/utils/compression/CompressionUtils.h"

#include <algorithm>
#include <string>
#include <utility>

#include "framework/utils/compression/CompressionError.h"

ByteArray CompressionUtils::Compress(CompressionType compressionType, ByteArray data) {
  switch (compressionType) {
    case CompressionType::Zip: return CompressWithZip(data);
    case CompressionType::Gzip: return CompressWithGzip(data);
    case CompressionType::SevenZip: return CompressWithSevenZip(data);
    // There is no default label, so values outside the enumeration also fall through to the return
    // below.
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

namespace {
// The innermost DecodeLimit of the thread; negative: none.
thread_local int64_t threadDecodeLimit = -1;
}  // namespace

CompressionUtils::DecodeLimit::DecodeLimit(int64_t limit) : previous(threadDecodeLimit) {
  // A negative limit would read as "none", so it becomes 0, which admits only empty output.
  const int64_t bounded = std::max<int64_t>(limit, 0);
  // Nesting can only tighten: a limit of 100 inside one of 50 stays at 50.
  threadDecodeLimit = previous < 0 ? bounded : std::min(previous, bounded);
}

CompressionUtils::DecodeLimit::~DecodeLimit() { threadDecodeLimit = previous; }

void CompressionUtils::CheckDecompressedSize(int64_t size, const char* container) {
  if (size < 0)
    throw CompressionError(std::string(container) + " data states a negative length (" + std::to_string(size) + ").");
  int64_t cap = maxDecompressedSize.load(std::memory_order_relaxed);
  if (threadDecodeLimit >= 0) cap = std::min(cap, threadDecodeLimit);
  if (size > cap)
    throw CompressionError(std::string(container) + " data of " + std::to_string(size) +
                           " bytes exceeds the decompression limit of " + std::to_string(cap) + " bytes.");
}
