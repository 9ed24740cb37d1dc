// The configuration record reader over any text, with every component and
// script function the game registers, from an empty configuration each time.
#include <cstddef>
#include <cstdint>
#include <exception>

#include "app/scripting/ScriptFunctionTable.h"
#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "support/FuzzEnvironment.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    fuzz_support::Engine();
    ScriptFunctionTable::RegisterAll();
    return true;
  }();
  (void)registered;
  fuzz_support::Reseed();
  Contexts::sharedInstance().Reset();
  try {
    ConfigManager::LoadJsonData(fuzz_support::Text(data, size));
  } catch (const std::exception&) {
    // Malformed records are refused with an error naming them.
  }
  Contexts::sharedInstance().Reset();
  return 0;
}
