#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "framework/script/ScriptError.h"
#include "framework/script/ScriptTypeTraits.h"
#include "framework/utils/TypeName.h"
#include "platform/engine/Math.h"

namespace entities {
class Entity;
}

// The text form a value takes when it fills a text field or a log line.
// Numbers use the invariant culture and the shortest text that reads back to
// the same value; bools read "True"/"False"; enumerations their member name;
// vectors "(1.00, 2.00)"; lists "[a, b]"; dictionaries "{a: 1, b: 2}"; any
// other object its own ToString() or, without one, its class name.
class ScriptText {
 public:
  static std::string Of(bool v) { return v ? "True" : "False"; }
  static std::string Of(int32_t v) { return std::to_string(v); }
  static std::string Of(int64_t v) { return std::to_string(v); }
  static std::string Of(float v);
  static std::string Of(double v);
  static std::string Of(const engine::Vec2& v);
  static std::string Of(const engine::Vec3& v);
  static std::string Of(const engine::Vec2Int& v);
  static std::string Of(const std::string& v) { return v; }
  static std::string Of(std::string_view v) { return std::string(v); }
  static std::string Of(const char* v) { return v ? std::string(v) : std::string(); }
  // "Entity(<creation index>)"; empty for none.
  static std::string OfEntity(const entities::Entity* entity);

  template <class T>
  static std::string Of(const T& v);

  // The name of an enumeration member, or its number when it has no name.
  template <class E>
  static std::string OfEnum(E v) {
    static_assert(std::is_enum_v<E>);
    if constexpr (requires { ToString(v); }) {
      std::string name = ToString(v);
      if (!name.empty()) return name;
    }
    return std::to_string(static_cast<int64_t>(v));
  }
};

template <class T>
std::string ScriptText::Of(const T& v) {
  if constexpr (std::is_enum_v<T>) {
    return OfEnum(v);
  } else if constexpr (std::is_arithmetic_v<T>) {
    return std::to_string(v);
  } else if constexpr (std::is_pointer_v<T>) {
    using Pointee = std::remove_cv_t<std::remove_pointer_t<T>>;
    if constexpr (std::is_convertible_v<T, const entities::Entity*>) {
      return OfEntity(v);
    } else if constexpr (requires { v->ToString(); }) {
      return v ? std::string(v->ToString()) : std::string();
    } else {
      return v ? SimpleTypeName(typeid(Pointee)) : std::string();
    }
  } else if constexpr (script_traits::kIsShared<T>) {
    if (!v) throw NullReferenceError("Cannot take the text form of a null " + SimpleTypeName(typeid(T)));
    return Of(*v);
  } else if constexpr (script_traits::kIsOptional<T>) {
    return v ? Of(*v) : std::string();
  } else if constexpr (requires { v.ToString(); }) {
    return std::string(v.ToString());
  } else if constexpr (script_traits::kIsVector<T>) {
    std::string out = "[";
    for (size_t i = 0; i < v.size(); ++i) {
      if (i > 0) out += ", ";
      out += Of(v[i]);
    }
    return out + "]";
  } else if constexpr (requires {
                         v.begin()->first;
                         v.begin()->second;
                       }) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : v) {
      if (!first) out += ", ";
      first = false;
      out += Of(key);
      out += ": ";
      out += Of(value);
    }
    return out + "}";
  } else {
    return SimpleTypeName(typeid(T));
  }
}
