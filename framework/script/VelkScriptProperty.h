#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/script/ScriptError.h"
#include "framework/script/ScriptText.h"
#include "framework/script/ScriptValue.h"

class AbstractVelkScriptFunction;
class FunctionData;

// What every script property has, whatever its element type: whether it
// holds a call, the call once linked, and the placeholder that named the call
// while parsing.
class VelkScriptPropertyBase {
 public:
  bool IsFunction() const { return isFunction; }
  const std::shared_ptr<AbstractVelkScriptFunction>& GetFunction() const { return function; }
  const std::string& GetFunctionId() const { return functionId; }
  // True until the property receives a constant or a call, as for an argument
  // the call left out. Reading a null property fails.
  bool IsNull() const { return isNull; }

 protected:
  VelkScriptPropertyBase() = default;
  explicit VelkScriptPropertyBase(bool null) : isNull(null) {}
  ~VelkScriptPropertyBase() = default;
  VelkScriptPropertyBase(const VelkScriptPropertyBase&) = default;
  VelkScriptPropertyBase(VelkScriptPropertyBase&&) = default;
  VelkScriptPropertyBase& operator=(const VelkScriptPropertyBase&) = default;
  VelkScriptPropertyBase& operator=(VelkScriptPropertyBase&&) = default;

  // The linked call's result; a call that was never linked fails.
  ScriptValue Evaluate(FunctionData* functionData) const;
  std::optional<std::vector<ScriptValue>> PossibleResults() const;
  std::string FunctionText() const;
  void RequireValue() const;

 private:
  friend class VelkScript;
  friend class VelkScriptPropertyConverter;

  std::shared_ptr<AbstractVelkScriptFunction> function;
  bool isFunction = false;
  std::string functionId;
  bool isNull = true;
};

// A field of a script function that holds either a constant of T or a nested
// call whose result, read under the strict rule of ScriptValue::As, is the
// property's value. A text property takes the text form of any result.
template <class T>
class VelkScriptProperty : public VelkScriptPropertyBase {
 public:
  using ValueType = T;

  // A null property: a field that no argument filled.
  VelkScriptProperty() = default;
  // A constant.
  VelkScriptProperty(T constant) : VelkScriptPropertyBase(false), value(std::move(constant)) {}

  T GetValue(FunctionData* functionData) const;
  // The constant, or every value the call can give (none when it cannot say).
  std::vector<T> GetAllPossibleValues() const;
  // "[Function] " + the call's text form, or the constant's text form.
  std::string ToString() const;

 private:
  friend class VelkScriptPropertyConverter;

  T value{};
};

template <class T>
T VelkScriptProperty<T>::GetValue(FunctionData* functionData) const {
  if (!IsFunction()) {
    RequireValue();
    return value;
  }
  ScriptValue result = Evaluate(functionData);
  if constexpr (std::is_same_v<T, std::string>) {
    if (result.IsNull()) throw NullReferenceError("The call " + FunctionText() + " gave no value for a text");
    if (result.kind() == ScriptValue::Kind::String) return result.As<std::string>();
    return result.ToString();
  } else {
    return result.As<T>();
  }
}

template <class T>
std::vector<T> VelkScriptProperty<T>::GetAllPossibleValues() const {
  if (!IsFunction()) {
    RequireValue();
    return {value};
  }
  std::vector<T> out;
  auto results = PossibleResults();
  if (!results) return out;
  out.reserve(results->size());
  for (const ScriptValue& result : *results) out.push_back(result.As<T>());
  return out;
}

template <class T>
std::string VelkScriptProperty<T>::ToString() const {
  if (IsFunction()) return FunctionText();
  if (IsNull()) return {};
  return ScriptText::Of(value);
}
