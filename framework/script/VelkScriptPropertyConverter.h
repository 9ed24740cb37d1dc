#pragma once

#include <string>
#include <string_view>

#include "framework/script/ScriptJson.h"
#include "framework/script/ScriptTypeTraits.h"
#include "framework/script/VelkScriptProperty.h"
#include "framework/utils/Json.h"

// Fills a script property from one JSON value of a call's arguments:
// - an array or object: the element type read from it, as a constant;
// - null: the property stays as it was;
// - a text that, with surrounding whitespace removed, begins with "Func#":
//   a placeholder the parser left for a nested call; the property is marked
//   as a call and keeps the text exactly as read to be linked later;
// - anything else: the element type read from it, as a constant.
// Properties are never written back to JSON.
class VelkScriptPropertyConverter {
 public:
  template <class T>
  static constexpr bool CanConvert = script_traits::kIsProperty<T>;

  template <class T>
  static void Read(const Json& token, VelkScriptProperty<T>& target);

  static bool IsFunctionMarker(std::string_view text);
};

template <class T>
void VelkScriptPropertyConverter::Read(const Json& token, VelkScriptProperty<T>& target) {
  if (token.is_null()) return;
  if (token.is_string() && IsFunctionMarker(token.get_ref<const std::string&>())) {
    target.isFunction = true;
    target.functionId = token.get<std::string>();
    target.isNull = false;
    return;
  }
  ScriptJson::Read(token, target.value);
  target.isNull = false;
}
