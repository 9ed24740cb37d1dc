// The script parser over any text, then every parsed call evaluated.
#include <cstddef>
#include <cstdint>
#include <exception>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/script/PrintVelkScriptFunction.h"
#include "framework/script/RandomNumberDoubleVelkScriptFunction.h"
#include "framework/script/RandomNumberVelkScriptFunction.h"
#include "framework/script/VelkScript.h"
#include "framework/script/WeightedRandomVelkScriptFunction.h"
#include "support/FuzzEnvironment.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    fuzz_support::Engine();
    VelkScript::AddFunction<PrintVelkScriptFunction>("Print");
    VelkScript::AddFunction<RandomNumberVelkScriptFunction>("RandomNumber");
    VelkScript::AddFunction<RandomNumberDoubleVelkScriptFunction>("RandomNumberDouble");
    VelkScript::AddFunction<WeightedRandomVelkScriptFunction>("WeightedRandom");
    return true;
  }();
  (void)registered;
  fuzz_support::Reseed();
  try {
    for (const auto& function : VelkScript::ParseFunctions(fuzz_support::Text(data, size))) {
      function->ToString();
      try {
        function->GetAllPossibleResults();
        FunctionData call;
        call.seed = 7;
        function->Execute(&call);
        function->Execute(nullptr);
      } catch (const std::exception&) {
        // Evaluation may refuse its arguments; only a crash counts.
      }
    }
  } catch (const std::exception&) {
    // Text that does not parse is refused with an error.
  }
  return 0;
}
