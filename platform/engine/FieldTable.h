#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Rect.h"

namespace engine {

class EventBase;
class GameObject;
struct Sprite;
using SpritePtr = std::shared_ptr<const Sprite>;

// The kinds a field can hold. Values keep their kind exactly: an Int32 field
// takes an Int32 value and nothing else, so a binder that asks for a kind
// gets that kind or nothing.
enum class FieldKind : uint8_t {
  Absent,
  Int32,
  Int64,
  Float,
  Double,
  Bool,
  String,
  Enum,
  Color,
  Sprite,
  Template,
  List,
  Object,
  Vec2,
  Vec3,
  Vec4,
  Event,
  FloatArray,        // an array of floats, apart from a list of float values
  ParticleGradient,  // a particle system's start colour
};
const char* FieldKindName(FieldKind kind);

// The names and integer values of one enumeration, for files and by-name access.
struct EnumInfo {
  std::string typeName;
  std::vector<std::pair<std::string, int32_t>> values;
  bool isFlags = false;  // values combine as bits
  const std::string* NameOf(int32_t value) const;
  std::optional<int32_t> ValueOf(std::string_view name) const;
};

struct EnumValue {
  int32_t value = 0;
  const EnumInfo* info = nullptr;  // may be null: the integer alone
  bool operator==(const EnumValue& o) const { return value == o.value; }
};

// A particle system's start colour: one colour, or a random pick between two.
struct ParticleColorGradient {
  enum class Mode : uint8_t { Color, TwoColors };
  Mode mode = Mode::Color;
  Color colorMin;
  Color colorMax;

  constexpr ParticleColorGradient() = default;
  // Implicit: one colour is a gradient that always picks it.
  constexpr ParticleColorGradient(Color color) : colorMin(color), colorMax(color) {}
  constexpr ParticleColorGradient(Color min, Color max) : mode(Mode::TwoColors), colorMin(min), colorMax(max) {}
  constexpr ParticleColorGradient(Mode m, Color min, Color max) : mode(m), colorMin(min), colorMax(max) {}
  // The colour at `t` in [0, 1] of the pick; the one colour in Color mode.
  Color Evaluate(float t) const;
  bool operator==(const ParticleColorGradient&) const = default;
};

// The type a field is declared with, known while its value is absent. A
// name that no field has declares Absent, which matches no kind.
struct DeclaredKind {
  FieldKind kind = FieldKind::Absent;
  FieldKind elementKind = FieldKind::Absent;  // lists
  const EnumInfo* enumInfo = nullptr;         // enums
  bool isEnum() const { return kind == FieldKind::Enum; }
  bool isFlags() const { return enumInfo && enumInfo->isFlags; }
  bool operator==(const DeclaredKind&) const = default;
};

// An object template by resource path ("UI/Button").
struct TemplateRef {
  std::string path;
  bool operator==(const TemplateRef&) const = default;
};

class FieldValue {
 public:
  using List = std::vector<FieldValue>;

  FieldValue() = default;
  FieldValue(int32_t v) : value_(v) {}
  FieldValue(int64_t v) : value_(v) {}
  FieldValue(float v) : value_(v) {}
  FieldValue(double v) : value_(v) {}
  FieldValue(bool v) : value_(v) {}
  FieldValue(std::string v) : value_(std::move(v)) {}
  FieldValue(const char* v) : value_(std::string(v)) {}
  FieldValue(EnumValue v) : value_(v) {}
  FieldValue(Color v) : value_(v) {}
  FieldValue(SpritePtr v) : value_(std::move(v)) {}
  FieldValue(TemplateRef v) : value_(std::move(v)) {}
  FieldValue(List v) : value_(std::move(v)) {}
  FieldValue(Object* v) : value_(Ref<Object>(v)) {}
  FieldValue(Ref<Object> v) : value_(std::move(v)) {}
  FieldValue(Vec2 v) : value_(v) {}
  FieldValue(Vec3 v) : value_(v) {}
  FieldValue(Vec4 v) : value_(v) {}
  FieldValue(std::vector<float> v) : value_(std::move(v)) {}
  FieldValue(ParticleColorGradient v) : value_(v) {}

  FieldKind kind() const;
  bool absent() const { return kind() == FieldKind::Absent; }
  // The value when it has exactly type T, else null.
  template <class T>
  const T* get() const {
    return std::get_if<T>(&value_);
  }
  // Objects: the referenced object while it is alive.
  Object* object() const {
    const auto* r = std::get_if<Ref<Object>>(&value_);
    return r ? r->get() : nullptr;
  }
  bool operator==(const FieldValue& o) const;

 private:
  std::variant<std::monostate, int32_t, int64_t, float, double, bool, std::string, EnumValue, Color, SpritePtr,
               TemplateRef, List, Ref<Object>, Vec2, Vec3, Vec4, std::vector<float>, ParticleColorGradient>
      value_;
};

// One named field or property of a class. `self` is always a pointer to the
// class the table was built for.
struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Absent;
  FieldKind elementKind = FieldKind::Absent;  // lists
  const EnumInfo* enumInfo = nullptr;         // enums, lists of enums
  bool readOnly = false;
  // Objects: what a reference to a scene object stands for in this field (the
  // object itself or its component of the field's type); null when none fits.
  std::function<Object*(GameObject&)> resolve;
  std::function<FieldValue(const void* self)> get;
  std::function<bool(void* self, const FieldValue&)> set;
  std::function<EventBase*(void* self)> event;
  DeclaredKind declared() const { return {kind, elementKind, enumInfo}; }
};

// A named operation with no argument or one argument of one kind.
struct MethodInfo {
  std::string name;
  FieldKind argumentKind = FieldKind::Absent;  // Absent: no argument
  FieldKind elementKind = FieldKind::Absent;
  const EnumInfo* enumInfo = nullptr;
  std::function<Object*(GameObject&)> resolve;
  std::function<bool(void* self, const FieldValue&)> call;
};

// A name the class announces for listeners in code, which no field reads;
// `reason` says who listens and why no view shows it.
struct RaisedForCodeName {
  std::string name;
  std::string reason;
};

class FieldTableBase {
 public:
  const std::vector<FieldInfo>& fields() const { return fields_; }
  const std::vector<MethodInfo>& methods() const { return methods_; }
  const std::vector<RaisedForCodeName>& raisedForCode() const { return raisedForCode_; }
  const FieldInfo* Find(std::string_view name) const;
  const MethodInfo* FindMethod(std::string_view name) const;
  // The entry of a name raised for code only, null for any other name.
  const RaisedForCodeName* FindRaisedForCode(std::string_view name) const;

  FieldKind KindOf(std::string_view name) const;
  DeclaredKind DeclaredKindOf(std::string_view name) const;
  // Absent for an unknown name and for events.
  FieldValue Get(const void* self, std::string_view name) const;
  // False (and nothing changed) for an unknown or read-only name, or a value
  // of any other kind than the field's.
  bool Set(void* self, std::string_view name, const FieldValue& value) const;
  bool Set(void* self, const FieldInfo& field, const FieldValue& value) const;
  // False for an unknown method or an argument of the wrong kind.
  bool Call(void* self, std::string_view method, const FieldValue& argument) const;
  static bool Fits(FieldKind kind, FieldKind elementKind, const FieldValue& value);

  // From a pointer to the table's class to a pointer to a base or a member
  // record of it.
  using Cast = void* (*)(void*);
  using ConstCast = const void* (*)(const void*);

 protected:
  void Add(FieldInfo info);
  void AddMethod(MethodInfo info);
  void AddRaisedForCode(std::string name, std::string reason);
  // Every field and method of `base`, reached through the casts. Compiled
  // once here, so a class template's table instantiates two casts, not a
  // wrapper per inherited field.
  void InheritFrom(const FieldTableBase& base, Cast up, ConstCast upConst);
  // The readable fields of a record the class holds, each named with
  // `prefix` first.
  void AddRecord(const std::string& prefix, const FieldTableBase& record, Cast to, ConstCast toConst);

  std::vector<FieldInfo> fields_;
  std::vector<MethodInfo> methods_;
  std::vector<RaisedForCodeName> raisedForCode_;
};

// A class with by-name access to its fields. Declare with ENGINE_REFLECT(T)
// and define `const FieldTable<T>& T::Fields()`.
class Reflectable {
 public:
  virtual ~Reflectable() = default;
  virtual const FieldTableBase& fieldTable() const = 0;

  FieldKind KindOf(std::string_view name) const { return fieldTable().KindOf(name); }
  FieldValue Get(std::string_view name) const { return fieldTable().Get(fieldSelf(), name); }
  bool Set(std::string_view name, const FieldValue& value) {
    return fieldTable().Set(const_cast<void*>(fieldSelf()), name, value);
  }
  bool Invoke(std::string_view method, const FieldValue& argument = {}) {
    return fieldTable().Call(const_cast<void*>(fieldSelf()), method, argument);
  }
  // This object as the class its table was built for.
  virtual const void* fieldSelf() const = 0;
};

// Opens a class body that is Reflectable; leaves access public.
#define ENGINE_REFLECT(T)                                                          \
 public:                                                                           \
  static const ::engine::FieldTable<T>& Fields();                                  \
  const ::engine::FieldTableBase& fieldTable() const override { return Fields(); } \
  const void* fieldSelf() const override { return static_cast<const T*>(this); }

namespace fields_detail {

template <class M>
struct Traits;

#define ENGINE_PLAIN_FIELD(Type, Kind)                                             \
  template <>                                                                      \
  struct Traits<Type> {                                                            \
    static constexpr FieldKind kind = FieldKind::Kind;                             \
    static FieldValue To(const Type& v, const EnumInfo*) { return FieldValue(v); } \
    static bool From(const FieldValue& v, Type& out) {                             \
      if (const auto* p = v.get<Type>()) {                                         \
        out = *p;                                                                  \
        return true;                                                               \
      }                                                                            \
      return false;                                                                \
    }                                                                              \
    static constexpr FieldKind element = FieldKind::Absent;                        \
    using Resolved = void;                                                         \
  };
ENGINE_PLAIN_FIELD(int32_t, Int32)
ENGINE_PLAIN_FIELD(int64_t, Int64)
ENGINE_PLAIN_FIELD(float, Float)
ENGINE_PLAIN_FIELD(double, Double)
ENGINE_PLAIN_FIELD(bool, Bool)
ENGINE_PLAIN_FIELD(std::string, String)
ENGINE_PLAIN_FIELD(Color, Color)
ENGINE_PLAIN_FIELD(SpritePtr, Sprite)
ENGINE_PLAIN_FIELD(TemplateRef, Template)
ENGINE_PLAIN_FIELD(Vec2, Vec2)
ENGINE_PLAIN_FIELD(Vec3, Vec3)
ENGINE_PLAIN_FIELD(Vec4, Vec4)
ENGINE_PLAIN_FIELD(std::vector<float>, FloatArray)
ENGINE_PLAIN_FIELD(ParticleColorGradient, ParticleGradient)
#undef ENGINE_PLAIN_FIELD

template <class M>
requires std::is_enum_v<M>
struct Traits<M> {
  static constexpr FieldKind kind = FieldKind::Enum;
  static constexpr FieldKind element = FieldKind::Absent;
  static FieldValue To(const M& v, const EnumInfo* info) {
    return FieldValue(EnumValue{static_cast<int32_t>(v), info});
  }
  static bool From(const FieldValue& v, M& out) {
    if (const auto* p = v.get<EnumValue>()) {
      out = static_cast<M>(p->value);
      return true;
    }
    return false;
  }
};

// What a scene-object reference means for a field of type U*.
template <class U>
Object* ResolveTo(GameObject& object);

template <class U>
requires std::is_base_of_v<Object, U>
struct Traits<Ref<U>> {
  static constexpr FieldKind kind = FieldKind::Object;
  static constexpr FieldKind element = FieldKind::Absent;
  using Target = U;
  static FieldValue To(const Ref<U>& v, const EnumInfo*) { return FieldValue(static_cast<Object*>(v.get())); }
  static bool From(const FieldValue& v, Ref<U>& out) {
    if (v.kind() != FieldKind::Object) return false;
    Object* o = v.object();
    U* u = o ? dynamic_cast<U*>(o) : nullptr;
    if (o && !u) return false;
    out = Ref<U>(u);
    return true;
  }
};

template <class U>
requires std::is_base_of_v<Object, U>
struct Traits<U*> {
  static constexpr FieldKind kind = FieldKind::Object;
  static constexpr FieldKind element = FieldKind::Absent;
  using Target = U;
  static FieldValue To(U* const& v, const EnumInfo*) { return FieldValue(static_cast<Object*>(v)); }
  static bool From(const FieldValue& v, U*& out) {
    if (v.kind() != FieldKind::Object) return false;
    Object* o = v.object();
    U* u = o ? dynamic_cast<U*>(o) : nullptr;
    if (o && !u) return false;
    out = u;
    return true;
  }
};

template <class E>
struct Traits<std::vector<E>> {
  static constexpr FieldKind kind = FieldKind::List;
  static constexpr FieldKind element = Traits<E>::kind;
  static FieldValue To(const std::vector<E>& v, const EnumInfo* info) {
    FieldValue::List list;
    list.reserve(v.size());
    for (const E& e : v) list.push_back(Traits<E>::To(e, info));
    return FieldValue(std::move(list));
  }
  static bool From(const FieldValue& v, std::vector<E>& out) {
    const auto* list = v.get<FieldValue::List>();
    if (!list) return false;
    std::vector<E> result;
    result.reserve(list->size());
    for (const FieldValue& item : *list) {
      // Read into a value of its own: a list of bools hands out no
      // references to its elements.
      E e{};
      if (!Traits<E>::From(item, e)) return false;
      result.push_back(std::move(e));
    }
    out = std::move(result);
    return true;
  }
};

// A list the class builds of values of any kinds (an item and its state,
// say); its elements declare no one kind.
template <>
struct Traits<FieldValue::List> {
  static constexpr FieldKind kind = FieldKind::List;
  static constexpr FieldKind element = FieldKind::Absent;
  static FieldValue To(const FieldValue::List& v, const EnumInfo*) { return FieldValue(v); }
  static bool From(const FieldValue& v, FieldValue::List& out) {
    const auto* list = v.get<FieldValue::List>();
    if (!list) return false;
    out = *list;
    return true;
  }
};

template <class M>
concept HasTarget = requires {
  typename Traits<M>::Target;
};

template <class M>
std::function<Object*(GameObject&)> Resolver() {
  if constexpr (HasTarget<M>) {
    return [](GameObject& o) { return ResolveTo<typename Traits<M>::Target>(o); };
  } else if constexpr (requires { typename M::value_type; } && !std::is_same_v<M, std::string>) {
    if constexpr (HasTarget<typename M::value_type>)
      return [](GameObject& o) { return ResolveTo<typename Traits<typename M::value_type>::Target>(o); };
    else
      return nullptr;
  } else {
    return nullptr;
  }
}

template <class R>
using Value = std::remove_cvref_t<R>;

}  // namespace fields_detail

// The field table of class T, built once in T::Fields() by chaining.
template <class T>
class FieldTable : public FieldTableBase {
 public:
  // Takes every field and method of a base class's table, first.
  template <class B>
  requires std::is_base_of_v<B, T> FieldTable& Inherit(const FieldTable<B>& base) {
    InheritFrom(
        base, [](void* self) -> void* { return static_cast<B*>(static_cast<T*>(self)); },
        [](const void* self) -> const void* { return static_cast<const B*>(static_cast<const T*>(self)); });
    return *this;
  }

  // The readable fields of a record member, by the record's table, each
  // named with `prefix` first ("defaultProperties.title").
  template <auto record>
  FieldTable& Record(const std::string& prefix, const FieldTableBase& recordTable) {
    AddRecord(
        prefix, recordTable, [](void* self) -> void* { return &(static_cast<T*>(self)->*record); },
        [](const void* self) -> const void* { return &(static_cast<const T*>(self)->*record); });
    return *this;
  }

  // A data member, read and written directly.
  template <class M>
  FieldTable& Field(std::string name, M T::*member, const EnumInfo* enums = nullptr) {
    using Tr = fields_detail::Traits<M>;
    FieldInfo f = Described<M>(std::move(name), enums);
    f.get = [member, enums](const void* self) { return Tr::To(static_cast<const T*>(self)->*member, enums); };
    f.set = [member](void* self, const FieldValue& v) { return Tr::From(v, static_cast<T*>(self)->*member); };
    Add(std::move(f));
    return *this;
  }

  // A field of a record the class holds ("appearData.duration"), read and
  // written in place.
  template <class S, class M>
  FieldTable& Field(std::string name, S T::*record, M S::*member, const EnumInfo* enums = nullptr) {
    using Tr = fields_detail::Traits<M>;
    FieldInfo f = Described<M>(std::move(name), enums);
    f.get = [record, member, enums](const void* self) {
      return Tr::To(static_cast<const T*>(self)->*record.*member, enums);
    };
    f.set = [record, member](void* self, const FieldValue& v) {
      return Tr::From(v, static_cast<T*>(self)->*record.*member);
    };
    Add(std::move(f));
    return *this;
  }

  // A property read through a getter and written through a setter (none:
  // read-only).
  template <class R, class A = fields_detail::Value<R>>
  FieldTable& Property(std::string name, R (T::*getter)() const, void (T::*setter)(A) = nullptr,
                       const EnumInfo* enums = nullptr) {
    using M = fields_detail::Value<R>;
    static_assert(std::is_same_v<M, fields_detail::Value<A>>, "getter and setter disagree on the type");
    using Tr = fields_detail::Traits<M>;
    FieldInfo f = Described<M>(std::move(name), enums);
    f.readOnly = setter == nullptr;
    f.get = [getter, enums](const void* self) { return Tr::To((static_cast<const T*>(self)->*getter)(), enums); };
    if (setter)
      f.set = [setter](void* self, const FieldValue& v) {
        M value{};
        if (!Tr::From(v, value)) return false;
        (static_cast<T*>(self)->*setter)(std::move(value));
        return true;
      };
    Add(std::move(f));
    return *this;
  }

  // A field of the class itself rather than of each instance: every
  // instance reads and writes the one variable.
  template <class M>
  FieldTable& Static(std::string name, M* variable, const EnumInfo* enums = nullptr) {
    using Tr = fields_detail::Traits<M>;
    FieldInfo f = Described<M>(std::move(name), enums);
    f.get = [variable, enums](const void*) { return Tr::To(*variable, enums); };
    f.set = [variable](void*, const FieldValue& v) { return Tr::From(v, *variable); };
    Add(std::move(f));
    return *this;
  }

  // A read-only property of the class itself.
  template <class R>
  FieldTable& StaticProperty(std::string name, R (*getter)(), const EnumInfo* enums = nullptr) {
    using M = fields_detail::Value<R>;
    using Tr = fields_detail::Traits<M>;
    FieldInfo f = Described<M>(std::move(name), enums);
    f.readOnly = true;
    f.get = [getter, enums](const void*) { return Tr::To(getter(), enums); };
    Add(std::move(f));
    return *this;
  }

  // An event member; files attach calls to it, by-name access leaves it alone.
  template <class E>
  requires std::is_base_of_v<EventBase, E> FieldTable& Event(std::string name, E T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.kind = FieldKind::Event;
    f.readOnly = true;
    f.event = [member](void* self) -> EventBase* { return &(static_cast<T*>(self)->*member); };
    Add(std::move(f));
    return *this;
  }

  // A name the class announces only for listeners in code, with the reason
  // no view binds it. Announcing any other name that is no field is a fault
  // the binding check reports.
  FieldTable& RaisedForCode(std::string name, std::string reason) {
    AddRaisedForCode(std::move(name), std::move(reason));
    return *this;
  }

  FieldTable& Method(std::string name, void (T::*method)()) {
    MethodInfo m;
    m.name = std::move(name);
    m.call = [method](void* self, const FieldValue&) {
      (static_cast<T*>(self)->*method)();
      return true;
    };
    AddMethod(std::move(m));
    return *this;
  }

  template <class A>
  FieldTable& Method(std::string name, void (T::*method)(A), const EnumInfo* enums = nullptr) {
    using M = fields_detail::Value<A>;
    using Tr = fields_detail::Traits<M>;
    MethodInfo m;
    m.name = std::move(name);
    m.argumentKind = Tr::kind;
    m.elementKind = Tr::element;
    m.enumInfo = enums;
    m.resolve = fields_detail::Resolver<M>();
    m.call = [method](void* self, const FieldValue& v) {
      M value{};
      if (!Tr::From(v, value)) return false;
      (static_cast<T*>(self)->*method)(std::move(value));
      return true;
    };
    AddMethod(std::move(m));
    return *this;
  }

 private:
  // What a field of type M declares about itself, before its accessors.
  template <class M>
  static FieldInfo Described(std::string name, const EnumInfo* enums) {
    using Tr = fields_detail::Traits<M>;
    FieldInfo f;
    f.name = std::move(name);
    f.kind = Tr::kind;
    f.elementKind = Tr::element;
    f.enumInfo = enums;
    f.resolve = fields_detail::Resolver<M>();
    return f;
  }
};

}  // namespace engine

#include "platform/engine/GameObject.h"

namespace engine::fields_detail {

template <class U>
Object* ResolveTo(GameObject& object) {
  if constexpr (std::is_base_of_v<U, GameObject>)
    return &object;
  else
    return object.GetComponent<U>();
}

}  // namespace engine::fields_detail
