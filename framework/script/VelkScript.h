#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "framework/script/ScriptFunctionRegistry.h"

class AbstractVelkScriptFunction;

// The script language's registry and parser. Names are registered once at
// start; configuration text is parsed once when it loads into trees of
// function objects, which are then evaluated many times. Parsing evaluates
// nothing, and every failure propagates to the caller.
class VelkScript {
 public:
  // Nesting deeper than this is refused rather than risking the stack;
  // configuration nests a handful of levels.
  static constexpr int kMaxNesting = 256;

  // Registers F under `name`; a name already registered keeps its class.
  template <class F>
  static void AddFunction(std::string_view name) {
    Registry().AddFunction<F>(name);
  }

  // One object per call found in `text`, in text order (calls nested in a
  // found call belong to it); none when the text holds no call.
  static std::vector<std::shared_ptr<AbstractVelkScriptFunction>> ParseFunctions(std::string_view text);
  // The first call in `text`, with everything nested in it. Text without a
  // call fails as the call of an unregistered empty name.
  static std::shared_ptr<AbstractVelkScriptFunction> ParseFunction(std::string_view text);

  // The process-wide registry.
  static ScriptFunctionRegistry& Registry();

 private:
  static std::shared_ptr<AbstractVelkScriptFunction> ParseCall(std::string_view name, std::string_view arguments,
                                                               int depth);
  static std::shared_ptr<AbstractVelkScriptFunction> CreateFunction(std::string_view name,
                                                                    std::string_view argumentText);
};
