// The --input reader over any text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/InputScript.h"
#include "support/FuzzEnvironment.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<engine::ScriptedInput> steps;
  std::string error;
  const bool read = engine::ParseInputScript(fuzz_support::Text(data, size), 720, steps, error);
  // Arbitrary text may be accepted or refused; the only property checked is that a refusal carries
  // a message. The parsed steps are not inspected.
  if (!read && error.empty()) fuzz_support::Fail("a refused script without a reason");
  return 0;
}
