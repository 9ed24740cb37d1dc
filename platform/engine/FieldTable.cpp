/*
 * Reads, writes and calls class members by name through type-erased accessors. A table is filled
 * first; afterwards Get, Set and Call look a name up and hand the object pointer to the stored
 * accessor. That pointer is a bare void*, so it must address the class the table was built for,
 * and inherited or record entries wrap their accessors in a cast to keep this true. Lookups scan
 * linearly and return pointers into the table's vectors, which a later add can invalidate.
 */
#include "platform/engine/FieldTable.h"

#include <algorithm>

#include "platform/engine/ColorLerp.h"

namespace engine {

const char* FieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Absent: return "absent";
    case FieldKind::Int32: return "int32";
    case FieldKind::Int64: return "int64";
    case FieldKind::Float: return "float";
    case FieldKind::Double: return "double";
    case FieldKind::Bool: return "bool";
    case FieldKind::String: return "string";
    case FieldKind::Enum: return "enum";
    case FieldKind::Color: return "colour";
    case FieldKind::Sprite: return "sprite";
    case FieldKind::Template: return "template";
    case FieldKind::List: return "list";
    case FieldKind::Object: return "object";
    case FieldKind::Vec2: return "vector2";
    case FieldKind::Vec3: return "vector3";
    case FieldKind::Vec4: return "vector4";
    case FieldKind::Event: return "event";
    case FieldKind::FloatArray: return "float array";
    case FieldKind::ParticleGradient: return "particle colour gradient";
  }
  // Reached only by a number outside the enumeration, as each named kind has a case.
  return "?";
}

Color ParticleColorGradient::Evaluate(float t) const {
  // Color mode ignores t and colorMax; otherwise t is limited first, so 1.5 counts as 1.
  return mode == Mode::Color ? colorMin : LerpColor(colorMin, colorMax, std::clamp(t, 0.0f, 1.0f));
}

const std::string* EnumInfo::NameOf(int32_t value) const {
  // The first match wins when names share a value, and flags are not split: with entries 1 and 2,
  // a value of 3 gives null.
  for (const auto& [name, v] : values)
    if (v == value) return &name;
  return nullptr;
}

std::optional<int32_t> EnumInfo::ValueOf(std::string_view name) const {
  for (const auto& [n, v] : values)
    if (n == name) return v;
  return std::nullopt;
}

FieldKind FieldValue::kind() const {
  // Indexed by the variant's alternative, not by FieldKind: Event has no value, so the float
  // vector is alternative 16 while FloatArray is 17 in the enumeration.
  static constexpr FieldKind kinds[] = {FieldKind::Absent, FieldKind::Int32,      FieldKind::Int64,
                                        FieldKind::Float,  FieldKind::Double,     FieldKind::Bool,
                                        FieldKind::String, FieldKind::Enum,       FieldKind::Color,
                                        FieldKind::Sprite, FieldKind::Template,   FieldKind::List,
                                        FieldKind::Object, FieldKind::Vec2,       FieldKind::Vec3,
                                        FieldKind::Vec4,   FieldKind::FloatArray, FieldKind::ParticleGradient};
  // Catches a missing entry but not two swapped ones, so the order must follow value_.
  static_assert(std::size(kinds) == std::variant_size_v<decltype(value_)>);
  return kinds[value_.index()];
}

bool FieldValue::operator==(const FieldValue& o) const {
  if (value_.index() != o.value_.index()) return false;
  // Compares live objects, so references whose objects are gone equal each other and a null one.
  if (const auto* r = std::get_if<Ref<Object>>(&value_)) return r->get() == o.object();
  return value_ == o.value_;
}

void FieldTableBase::Add(FieldInfo info) {
  // A derived class's field of the same name hides the base's.
  std::erase_if(fields_, [&](const FieldInfo& f) { return f.name == info.name; });
  // A replaced entry moves to the end: redefining A in A, B gives B, A.
  fields_.push_back(std::move(info));
}

void FieldTableBase::AddMethod(MethodInfo info) {
  std::erase_if(methods_, [&](const MethodInfo& m) { return m.name == info.name; });
  methods_.push_back(std::move(info));
}

void FieldTableBase::AddRaisedForCode(std::string name, std::string reason) {
  std::erase_if(raisedForCode_, [&](const RaisedForCodeName& r) { return r.name == name; });
  raisedForCode_.push_back({std::move(name), std::move(reason)});
}

// Entries are copied in and replace same-named ones already here, so a class must inherit before
// adding its own.
void FieldTableBase::InheritFrom(const FieldTableBase& base, Cast up, ConstCast upConst) {
  for (FieldInfo f : base.fields()) {
    // An empty accessor stays empty: wrapped, it would pass the null checks in Get and Set and
    // throw when called.
    if (f.get) f.get = [g = std::move(f.get), upConst](const void* self) { return g(upConst(self)); };
    if (f.set) f.set = [s = std::move(f.set), up](void* self, const FieldValue& v) { return s(up(self), v); };
    if (f.event) f.event = [e = std::move(f.event), up](void* self) { return e(up(self)); };
    Add(std::move(f));
  }
  for (MethodInfo m : base.methods()) {
    m.call = [c = std::move(m.call), up](void* self, const FieldValue& v) { return c(up(self), v); };
    AddMethod(std::move(m));
  }
  for (const RaisedForCodeName& r : base.raisedForCode()) AddRaisedForCode(r.name, r.reason);
}

void FieldTableBase::AddRecord(const std::string& prefix, const FieldTableBase& record, Cast to, ConstCast toConst) {
  for (FieldInfo f : record.fields()) {
    // Skips events, which have no getter.
    if (!f.get) continue;
    f.name = prefix + f.name;
    f.get = [g = std::move(f.get), toConst](const void* self) { return g(toConst(self)); };
    if (f.set) f.set = [s = std::move(f.set), to](void* self, const FieldValue& v) { return s(to(self), v); };
    Add(std::move(f));
  }
}

const FieldInfo* FieldTableBase::Find(std::string_view name) const {
  for (const FieldInfo& f : fields_)
    if (f.name == name) return &f;
  return nullptr;
}

const MethodInfo* FieldTableBase::FindMethod(std::string_view name) const {
  for (const MethodInfo& m : methods_)
    if (m.name == name) return &m;
  return nullptr;
}

const RaisedForCodeName* FieldTableBase::FindRaisedForCode(std::string_view name) const {
  for (const RaisedForCodeName& r : raisedForCode_)
    if (r.name == name) return &r;
  return nullptr;
}

FieldKind FieldTableBase::KindOf(std::string_view name) const {
  const FieldInfo* f = Find(name);
  return f ? f->kind : FieldKind::Absent;
}

DeclaredKind FieldTableBase::DeclaredKindOf(std::string_view name) const {
  const FieldInfo* f = Find(name);
  return f ? f->declared() : DeclaredKind{};
}

FieldValue FieldTableBase::Get(const void* self, std::string_view name) const {
  const FieldInfo* f = Find(name);
  if (!f || !f->get) return {};
  return f->get(self);
}

bool FieldTableBase::Fits(FieldKind kind, FieldKind elementKind, const FieldValue& value) {
  if (value.kind() != kind) return false;
  if (kind != FieldKind::List) return true;
  const auto& list = *value.get<FieldValue::List>();
  // An empty list fits any element kind, since no element can disagree.
  return std::all_of(list.begin(), list.end(), [&](const FieldValue& e) { return e.kind() == elementKind; });
}

bool FieldTableBase::Set(void* self, const FieldInfo& field, const FieldValue& value) const {
  // Kinds match exactly, so a Float field refuses an Int32 of 3.
  if (field.readOnly || !field.set || !Fits(field.kind, field.elementKind, value)) return false;
  // Can still refuse: an object of the wrong class has kind Object but fails the setter's cast.
  return field.set(self, value);
}

bool FieldTableBase::Set(void* self, std::string_view name, const FieldValue& value) const {
  const FieldInfo* f = Find(name);
  return f && Set(self, *f, value);
}

bool FieldTableBase::Call(void* self, std::string_view method, const FieldValue& argument) const {
  const MethodInfo* m = FindMethod(method);
  if (!m) return false;
  // A method without an argument ignores what is passed, so any value is accepted.
  if (m->argumentKind == FieldKind::Absent) return m->call(self, argument);
  if (!Fits(m->argumentKind, m->elementKind, argument)) return false;
  return m->call(self, argument);
}

}  // namespace engine
