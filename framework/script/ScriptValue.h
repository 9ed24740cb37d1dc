#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "framework/script/ScriptText.h"
#include "framework/script/ScriptTypeTraits.h"
#include "framework/utils/OrderedMap.h"
#include "platform/engine/Math.h"

class AbstractVelkScriptFunction;
namespace entities {
class Entity;
}

// What the value constructors accept: enumerations, script functions (kept as
// functions) and any other shared object.
template <class T>
concept ScriptEnum = std::is_enum_v<T>;
template <class T>
concept ScriptFunctionType = std::is_base_of_v<AbstractVelkScriptFunction, T>;
template <class T>
concept ScriptObjectType = !ScriptFunctionType<T>;

class ScriptValue;
// The list and dictionary forms JSON arrays and objects take as values.
using ScriptList = std::vector<ScriptValue>;
using ScriptMap = OrderedMap<std::string, ScriptValue>;

// What a script function returns and what call data carry: one value of a
// fixed set of kinds. Values are read back under a strict rule and never
// converted: a float is not a double, an int is not a float. Lists, maps and
// other objects are shared by reference, so functions of one evaluation can
// add to the same collection; entities are referenced, never owned.
class ScriptValue {
 public:
  enum class Kind : uint8_t {
    Null,
    Bool,
    Int,
    Float,
    Double,
    Enum,
    Vec2,
    Vec3,
    Vec2Int,
    String,
    Entity,
    Function,
    List,
    Map,
    Object
  };

  // The C++ type behind an enumeration value.
  struct EnumType {
    const std::type_info& type;
    std::string (*text)(int32_t);
  };
  // The C++ type behind a list, map or object value.
  struct HeapType {
    const std::type_info& type;
    Kind kind;
    std::string (*text)(const void*);
  };

  ScriptValue() = default;
  ScriptValue(std::nullptr_t) {}
  ScriptValue(bool v) : data_(v) {}
  ScriptValue(int32_t v) : data_(v) {}
  ScriptValue(float v) : data_(v) {}
  ScriptValue(double v) : data_(v) {}
  template <ScriptEnum E>
  ScriptValue(E v) : data_(EnumBox{static_cast<int32_t>(v), &EnumTypeOf<E>()}) {
    static_assert(sizeof(E) <= sizeof(int32_t), "script enumerations are 32-bit");
  }
  ScriptValue(engine::Vec2 v) : data_(v) {}
  ScriptValue(engine::Vec3 v) : data_(v) {}
  ScriptValue(engine::Vec2Int v) : data_(v) {}
  ScriptValue(std::string v) : data_(std::move(v)) {}
  ScriptValue(std::string_view v) : data_(std::string(v)) {}
  ScriptValue(const char* v) : data_(std::string(v)) {}
  // A null entity is the null value.
  ScriptValue(entities::Entity* entity) {
    if (entity != nullptr) data_ = entity;
  }
  template <ScriptFunctionType F>
  ScriptValue(std::shared_ptr<F> function) {
    if (function)
      data_ = std::shared_ptr<AbstractVelkScriptFunction>(std::const_pointer_cast<std::remove_cv_t<F>>(function));
  }
  template <ScriptObjectType U>
  ScriptValue(std::shared_ptr<U> object) {
    using Plain = std::remove_cv_t<U>;
    if (object) data_ = HeapBox{std::const_pointer_cast<Plain>(std::move(object)), &HeapTypeOf<Plain>()};
  }
  ScriptValue(ScriptList list) : ScriptValue(std::make_shared<ScriptList>(std::move(list))) {}
  ScriptValue(ScriptMap map) : ScriptValue(std::make_shared<ScriptMap>(std::move(map))) {}

  // A new shared object of type U, such as a typed list or dictionary.
  template <class U, class... Args>
  static ScriptValue Make(Args&&... args) {
    return ScriptValue(std::make_shared<U>(std::forward<Args>(args)...));
  }

  Kind kind() const {
    if (const auto* heap = std::get_if<HeapBox>(&data_)) return heap->type->kind;
    return static_cast<Kind>(data_.index());
  }
  bool IsNull() const { return data_.index() == 0; }

  // The value as T, under the strict rule:
  // - bool, int32_t, float, double and the vectors: exactly that kind; a null
  //   value is a NullReferenceError, any other an InvalidCastError;
  // - an enumeration: that enumeration, or an int32_t;
  // - std::string: a text; null gives the empty text;
  // - an entity pointer: null, or an entity of that class or a derived one;
  // - std::shared_ptr<F> of a script function: null, or a function of F or a
  //   class derived from it;
  // - std::shared_ptr<U>: null, or an object of exactly U; U by value: a copy
  //   of it (null gives U's default);
  // - ScriptValue: the value itself.
  template <class T>
  T As() const;

  std::string ToString() const;
  // What the value holds, for messages: its kind and C++ type.
  std::string Describe() const;
  static std::string_view KindName(Kind kind);

  bool operator==(const ScriptValue& other) const = default;

 private:
  struct EnumBox {
    int32_t value;
    const EnumType* type;
    bool operator==(const EnumBox& o) const { return value == o.value && type->type == o.type->type; }
  };
  struct HeapBox {
    std::shared_ptr<void> object;
    const HeapType* type;
    bool operator==(const HeapBox& o) const { return object == o.object; }
  };
  using Data =
      std::variant<std::monostate, bool, int32_t, float, double, EnumBox, engine::Vec2, engine::Vec3, engine::Vec2Int,
                   std::string, entities::Entity*, std::shared_ptr<AbstractVelkScriptFunction>, HeapBox>;
  // kind() reads the alternative's index as the Kind, up to Function.
  static_assert(std::is_same_v<std::variant_alternative_t<static_cast<size_t>(Kind::String), Data>, std::string>);
  static_assert(std::is_same_v<std::variant_alternative_t<static_cast<size_t>(Kind::Function), Data>,
                               std::shared_ptr<AbstractVelkScriptFunction>>);

  template <class E>
  static const EnumType& EnumTypeOf() {
    static const EnumType type{typeid(E), [](int32_t v) { return ScriptText::OfEnum(static_cast<E>(v)); }};
    return type;
  }
  template <class U>
  static constexpr Kind HeapKindOf() {
    if constexpr (script_traits::kIsVector<U>) {
      return Kind::List;
    } else if constexpr (requires(const U& u) {
                           u.begin()->first;
                           u.begin()->second;
                         }) {
      return Kind::Map;
    } else {
      return Kind::Object;
    }
  }
  template <class U>
  static const HeapType& HeapTypeOf() {
    static const HeapType type{typeid(U), HeapKindOf<U>(),
                               [](const void* p) { return ScriptText::Of(*static_cast<const U*>(p)); }};
    return type;
  }

  template <class V>
  V Exactly() const {
    if (const V* v = std::get_if<V>(&data_)) return *v;
    FailCast(typeid(V));
  }
  const HeapBox* HeapOf(const std::type_info& type) const {
    const auto* heap = std::get_if<HeapBox>(&data_);
    return heap != nullptr && heap->type->type == type ? heap : nullptr;
  }
  // Null for a value type is a NullReferenceError, anything else an
  // InvalidCastError; both name what was held and what was asked for.
  [[noreturn]] void FailCast(const std::type_info& target) const;

  Data data_;
};

template <class T>
T ScriptValue::As() const {
  using U = std::remove_cv_t<T>;
  if constexpr (std::is_same_v<U, ScriptValue>) {
    return *this;
  } else if constexpr (std::is_same_v<U, bool> || std::is_same_v<U, int32_t> || std::is_same_v<U, float> ||
                       std::is_same_v<U, double> || std::is_same_v<U, engine::Vec2> ||
                       std::is_same_v<U, engine::Vec3> || std::is_same_v<U, engine::Vec2Int>) {
    return Exactly<U>();
  } else if constexpr (std::is_enum_v<U>) {
    if (const auto* e = std::get_if<EnumBox>(&data_); e != nullptr && e->type->type == typeid(U))
      return static_cast<U>(e->value);
    if (const auto* i = std::get_if<int32_t>(&data_)) return static_cast<U>(*i);
    FailCast(typeid(U));
  } else if constexpr (std::is_same_v<U, std::string>) {
    if (const auto* s = std::get_if<std::string>(&data_)) return *s;
    if (IsNull()) return {};
    FailCast(typeid(U));
  } else if constexpr (std::is_pointer_v<U>) {
    using E = std::remove_cv_t<std::remove_pointer_t<U>>;
    static_assert(std::is_base_of_v<entities::Entity, E>, "pointers read from script values are entities");
    if (IsNull()) return nullptr;
    if (const auto* entity = std::get_if<entities::Entity*>(&data_)) {
      if constexpr (std::is_same_v<E, entities::Entity>) {
        return *entity;
      } else {
        if (auto* derived = dynamic_cast<E*>(*entity)) return derived;
      }
    }
    FailCast(typeid(U));
  } else if constexpr (script_traits::kIsShared<U>) {
    using P = std::remove_cv_t<typename U::element_type>;
    if (IsNull()) return nullptr;
    if constexpr (std::is_base_of_v<AbstractVelkScriptFunction, P>) {
      if (const auto* f = std::get_if<std::shared_ptr<AbstractVelkScriptFunction>>(&data_)) {
        if constexpr (std::is_same_v<P, AbstractVelkScriptFunction>) {
          return *f;
        } else {
          if (auto derived = std::dynamic_pointer_cast<P>(*f)) return derived;
        }
      }
    } else {
      if (const HeapBox* heap = HeapOf(typeid(P))) return std::static_pointer_cast<P>(heap->object);
    }
    FailCast(typeid(P));
  } else {
    if (IsNull()) return U{};
    if (const HeapBox* heap = HeapOf(typeid(U))) return *static_cast<const U*>(heap->object.get());
    FailCast(typeid(U));
  }
}
