// The raw LZMA decoder over any bytes, with a round trip of what it decodes.
#include <cstddef>
#include <cstdint>

#include "support/CompressionRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz_support::DecompressThenRoundTrip(CompressionType::SevenZip, data, size);
}
