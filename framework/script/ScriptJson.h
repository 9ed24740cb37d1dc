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
#include "framework/script/ScriptValue.h"
#include "framework/utils/Json.h"
#include "framework/utils/OrderedMap.h"
#include "platform/engine/Math.h"

template <class T>
class VelkScriptProperty;
class VelkScriptPropertyConverter;

// How the JSON arguments of a call fill the fields of its function object.
// Lenient where the data is plain: a number fills a text field with its JSON
// text, a numeric text fills a number field; anything that does not fit
// fails with a ScriptJsonError that says what was expected and what was found.
class ScriptJson {
 public:
  template <class T>
  static void Read(const Json& j, T& v);

  // A JSON value as a script value: integers that fit 32 bits as int, other
  // numbers as double, arrays as ScriptList and objects as ScriptMap.
  static ScriptValue ToValue(const Json& j);
  // A scalar token as text: a string as is, a number or bool as written.
  static std::string TokenText(const Json& j);

 private:
  static void ReadBool(const Json& j, bool& v);
  static void ReadInt(const Json& j, int32_t& v);
  static void ReadInt(const Json& j, int64_t& v);
  static void ReadFloat(const Json& j, float& v);
  static void ReadDouble(const Json& j, double& v);
  static void ReadString(const Json& j, std::string& v);
  static void ReadVec(const Json& j, engine::Vec2& v);
  static void ReadVec(const Json& j, engine::Vec3& v);
  static void ReadVec(const Json& j, engine::Vec2Int& v);
  [[noreturn]] static void Fail(std::string_view expected, const Json& found);
  [[noreturn]] static void FailKey(std::string_view expected, std::string_view key);

  // The converter is named through a template parameter so that it only needs
  // to be complete where a property is actually read.
  template <class T, class Converter = VelkScriptPropertyConverter>
  static void ReadProperty(const Json& j, T& property) {
    Converter::Read(j, property);
  }

  template <class E>
  static void ReadEnum(const Json& j, E& v) {
    if (j.is_string()) {
      if constexpr (requires(std::string_view text, E & out) { TryParse(text, out); }) {
        if (TryParse(std::string_view(j.get_ref<const std::string&>()), v)) return;
      }
      Fail("a member of " + SimpleTypeName(typeid(E)), j);
    }
    int32_t number = 0;
    ReadInt(j, number);
    v = static_cast<E>(number);
  }

  template <class K>
  static void ReadKey(const std::string& key, K& v);
};

template <class T>
void ScriptJson::Read(const Json& j, T& v) {
  if constexpr (std::is_same_v<T, ScriptValue>) {
    v = ToValue(j);
  } else if constexpr (script_traits::kIsProperty<T>) {
    ReadProperty(j, v);
  } else if constexpr (std::is_same_v<T, bool>) {
    ReadBool(j, v);
  } else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>) {
    ReadInt(j, v);
  } else if constexpr (std::is_same_v<T, float>) {
    ReadFloat(j, v);
  } else if constexpr (std::is_same_v<T, double>) {
    ReadDouble(j, v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    ReadString(j, v);
  } else if constexpr (std::is_same_v<T, engine::Vec2> || std::is_same_v<T, engine::Vec3> ||
                       std::is_same_v<T, engine::Vec2Int>) {
    ReadVec(j, v);
  } else if constexpr (std::is_enum_v<T>) {
    ReadEnum(j, v);
  } else if constexpr (script_traits::kIsVector<T>) {
    v.clear();
    if (j.is_null()) return;
    if (!j.is_array()) Fail("an array", j);
    v.reserve(j.size());
    for (const Json& element : j) Read(element, v.emplace_back());
  } else if constexpr (script_traits::kIsOrderedMap<T>) {
    v.clear();
    if (j.is_null()) return;
    if (!j.is_object()) Fail("an object", j);
    for (const auto& [name, element] : j.items()) {
      std::remove_cvref_t<decltype(v.begin()->first)> key{};
      ReadKey(name, key);
      Read(element, v[key]);
    }
  } else if constexpr (script_traits::kIsOptional<T>) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    Read(j, v.emplace());
  } else if constexpr (script_traits::kIsShared<T>) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    auto created = std::make_shared<std::remove_cv_t<typename T::element_type>>();
    Read(j, *created);
    v = std::move(created);
  } else if constexpr (std::is_pointer_v<T>) {
    Fail("no JSON value (entities are passed in call data)", j);
  } else if constexpr (requires { JsonRead(j, v); }) {
    JsonRead(j, v);
  } else {
    static_assert(sizeof(T) == 0, "no JSON reader for this field type");
  }
}

template <class K>
void ScriptJson::ReadKey(const std::string& key, K& v) {
  if constexpr (std::is_same_v<K, std::string>) {
    v = key;
  } else if constexpr (std::is_enum_v<K>) {
    if constexpr (requires(std::string_view text, K & out) { TryParse(text, out); }) {
      if (TryParse(std::string_view(key), v)) return;
    }
    Json number;
    try {
      number = Json::parse(key);
    } catch (const std::exception&) {
      FailKey("a member of " + SimpleTypeName(typeid(K)), key);
    }
    ReadEnum(number, v);
  } else if constexpr (std::is_same_v<K, int32_t> || std::is_same_v<K, int64_t>) {
    ReadInt(Json(key), v);
  } else {
    static_assert(sizeof(K) == 0, "dictionary keys are texts, numbers or enumerations");
  }
}
