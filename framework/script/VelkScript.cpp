#include "framework/script/VelkScript.h"

#include <cstdint>
#include <string>
#include <utility>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/ScriptCallScanner.h"
#include "framework/script/ScriptError.h"
#include "framework/script/ScriptFields.h"
#include "framework/script/VelkScriptProperty.h"
#include "framework/utils/Guid.h"

namespace {

using NestedCalls = std::vector<std::pair<std::string, std::shared_ptr<AbstractVelkScriptFunction>>>;

std::string Excerpt(std::string_view text) {
  constexpr size_t kMax = 200;
  if (text.size() <= kMax) return std::string(text);
  return std::string(text.substr(0, kMax)) + "...";
}

}  // namespace

ScriptFunctionRegistry& VelkScript::Registry() {
  static ScriptFunctionRegistry registry;
  return registry;
}

std::vector<std::shared_ptr<AbstractVelkScriptFunction>> VelkScript::ParseFunctions(std::string_view text) {
  std::vector<std::shared_ptr<AbstractVelkScriptFunction>> functions;
  size_t from = 0;
  while (auto call = ScriptCallScanner::Find(text, from)) {
    functions.push_back(ParseCall(call->name, call->arguments, 1));
    from = call->end;
  }
  return functions;
}

std::shared_ptr<AbstractVelkScriptFunction> VelkScript::ParseFunction(std::string_view text) {
  if (auto call = ScriptCallScanner::Find(text)) return ParseCall(call->name, call->arguments, 1);
  return CreateFunction({}, {});
}

std::shared_ptr<AbstractVelkScriptFunction> VelkScript::ParseCall(std::string_view name, std::string_view arguments,
                                                                  int depth) {
  if (depth > kMaxNesting)
    throw ScriptError("Script calls are nested deeper than " + std::to_string(kMaxNesting) + " levels at #" +
                      std::string(name) + "(" + Excerpt(arguments));

  // Each nested call, leftmost first, is parsed whole and replaced by a
  // quoted placeholder. Text before a replaced call holds no call and the
  // placeholder holds no "(", so the search simply resumes after the call.
  NestedCalls nested;
  std::string rewritten;
  size_t copied = 0;
  while (auto inner = ScriptCallScanner::Find(arguments, copied)) {
    auto function = ParseCall(inner->name, inner->arguments, depth + 1);
    std::string id = "Func#" + NewGuid();
    rewritten.append(arguments.substr(copied, inner->begin - copied));
    rewritten += '"';
    rewritten += id;
    rewritten += '"';
    copied = inner->end;
    nested.emplace_back(std::move(id), std::move(function));
  }
  if (!nested.empty()) rewritten.append(arguments.substr(copied));

  auto function = CreateFunction(name, nested.empty() ? arguments : std::string_view(rewritten));
  // Kept for bug reports: the dump shows a call as the designer wrote it.
  function->sourceText_.reserve(name.size() + arguments.size() + 3);
  function->sourceText_ += '#';
  function->sourceText_ += name;
  function->sourceText_ += '(';
  function->sourceText_ += arguments;
  function->sourceText_ += ')';
  if (nested.empty()) return function;

  // Each property holding a placeholder gets its call; calls that no property
  // claims (a placeholder in a plain field) are dropped.
  const ScriptFields fields = ScriptFields::Of(*function);
  for (const ScriptFields::Field& field : fields.fields()) {
    VelkScriptPropertyBase* property = field.property;
    if (property == nullptr || !property->isFunction || property->functionId.empty()) continue;
    for (const auto& [id, call] : nested) {
      if (id == property->functionId) {
        property->function = call;
        break;
      }
    }
  }
  return function;
}

std::shared_ptr<AbstractVelkScriptFunction> VelkScript::CreateFunction(std::string_view name,
                                                                       std::string_view argumentText) {
  const ScriptFunctionClass* functionClass = Registry().Find(name);
  if (functionClass == nullptr) throw ScriptError("Function " + std::string(name) + " is not registered!");
  auto function = functionClass->Create();
  std::string parameters;
  parameters.reserve(argumentText.size() + 2);
  parameters += '{';
  parameters += argumentText;
  parameters += '}';
  try {
    function->Populate(parameters);
  } catch (const ScriptJsonError& e) {
    throw ScriptJsonError("Cannot read the arguments of #" + std::string(name) + "(" + Excerpt(argumentText) +
                          "): " + e.what());
  }
  return function;
}
