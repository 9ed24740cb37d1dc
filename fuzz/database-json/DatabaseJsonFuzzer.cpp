// The whole-database reader of the JSON form over any bytes, with a round trip.
#include <cstddef>
#include <cstdint>

#include "support/DatabaseRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz_support::ReadThenRoundTrip(Serializer::Json, data, size);
}
