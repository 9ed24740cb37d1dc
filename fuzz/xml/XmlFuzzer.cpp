// The advertising network list reader over any file.
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "framework/utils/SKAdNetworkXmlParser.h"
#include "support/FuzzEnvironment.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = fuzz_support::WriteTempFile("networks.xml", data, size);
  try {
    SKAdNetworkXmlParser::GetAdNetworkIds(file.string());
  } catch (const std::runtime_error&) {
    // Malformed or foreign documents are refused.
  }
  return 0;
}
