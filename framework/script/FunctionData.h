#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/script/ScriptDictionary.h"
#include "framework/script/ScriptError.h"
#include "framework/script/ScriptTypeTraits.h"
#include "framework/script/ScriptValue.h"
#include "platform/engine/Math.h"

// The record of one evaluation of a script expression. The caller makes one
// per evaluation and every nested call receives the same record, so nested
// functions share its seed, its inputs and its outputs.
class FunctionData {
  // Types that GetReturnData hands back by value rather than by reference.
  template <class T>
  static constexpr bool kPlain =
      std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T> || script_traits::kIsShared<T> ||
      std::is_same_v<T, std::string> || std::is_same_v<T, ScriptValue> || std::is_same_v<T, engine::Vec2> ||
      std::is_same_v<T, engine::Vec3> || std::is_same_v<T, engine::Vec2Int>;

 public:
  // When set, the call's random draws come from the engine's generator
  // initialised with this seed.
  std::optional<int32_t> seed;
  // A preview: functions that change game state leave it alone.
  bool isSandbox = false;
  // Where the call comes from ("shop", "plinko", an entity or task id).
  std::string source = "unknown";
  // The configuration entity the call runs for; empty for none.
  std::string item;
  // Inputs from the caller.
  ScriptDictionary args;
  // Outputs that functions add for the caller.
  ScriptDictionary returnData;

  // The input under `id` as T (the strict rule of ScriptValue::As); false with
  // T's zero value when there is none. Nothing is added.
  template <class T>
  bool GetArg(std::string_view id, T& v) const {
    return Read(args, id, v);
  }

  // The output under `id` as T; false with T's zero value when there is none.
  template <class T>
  bool GetReturnData(std::string_view id, T& data) const {
    return Read(returnData, id, data);
  }

  // The output under `id`, created when missing. Collections and other
  // objects come back as a reference to the one shared instance, so every
  // function of an evaluation adds to the same one; numbers, texts and other
  // plain values come back by value (a missing one is stored as its zero).
  template <class T>
  auto GetReturnData(std::string_view id) -> std::conditional_t<kPlain<T>, T, T&>;

 private:
  template <class T>
  static bool Read(const ScriptDictionary& dictionary, std::string_view id, T& v) {
    const ScriptValue* stored = dictionary.Find(id);
    if (stored == nullptr) {
      v = T{};
      return false;
    }
    v = stored->As<T>();
    return true;
  }
};

template <class T>
auto FunctionData::GetReturnData(std::string_view id) -> std::conditional_t<kPlain<T>, T, T&> {
  ScriptValue* stored = returnData.Find(id);
  if constexpr (kPlain<T>) {
    if (stored != nullptr) return stored->As<T>();
    T created{};
    if constexpr (script_traits::kIsShared<T>) created = std::make_shared<typename T::element_type>();
    returnData.Set(id, ScriptValue(created));
    return created;
  } else {
    if (stored == nullptr) {
      auto created = std::make_shared<T>();
      T& object = *created;
      returnData.Set(id, ScriptValue(std::move(created)));
      return object;
    }
    auto shared = stored->As<std::shared_ptr<T>>();
    if (!shared) throw NullReferenceError("Return data " + std::string(id) + " is null");
    return *shared;
  }
}
