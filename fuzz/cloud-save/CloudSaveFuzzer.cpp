// A downloaded cloud save over any bytes: the container within the cloud
// save's own bound, then the protobuf database it holds, with a round trip.
#include <cstddef>
#include <cstdint>

#include "framework/utils/compression/CompressionError.h"
#include "framework/utils/compression/CompressionUtils.h"
#include "support/DatabaseRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr int64_t kLargest = 1048576;
  ByteArray database;
  try {
    const CompressionUtils::DecodeLimit limit(kLargest);
    database = CompressionUtils::Decompress(CompressionType::SevenZip, ByteArray(data, data + size));
  } catch (const CompressionError&) {
    return 0;
  }
  if (static_cast<int64_t>(database.size()) > kLargest) fuzz_support::Fail("a decode passed the download's bound");
  return fuzz_support::ReadThenRoundTrip(Serializer::Protobuf, database.data(), database.size());
}
