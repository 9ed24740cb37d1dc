#include "framework/script/ScriptValue.h"

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/ScriptError.h"
#include "framework/utils/TypeName.h"

namespace {

// Short names for the types scripts use most; the full C++ name otherwise.
std::string TargetName(const std::type_info& type) {
  if (type == typeid(bool)) return "bool";
  if (type == typeid(int32_t)) return "int";
  if (type == typeid(float)) return "float";
  if (type == typeid(double)) return "double";
  if (type == typeid(std::string)) return "string";
  if (type == typeid(engine::Vec2)) return "Vec2";
  if (type == typeid(engine::Vec3)) return "Vec3";
  if (type == typeid(engine::Vec2Int)) return "Vec2Int";
  return QualifiedTypeName(type);
}

}  // namespace

std::string_view ScriptValue::KindName(Kind kind) {
  switch (kind) {
    case Kind::Null: return "null";
    case Kind::Bool: return "bool";
    case Kind::Int: return "int";
    case Kind::Float: return "float";
    case Kind::Double: return "double";
    case Kind::Enum: return "enum";
    case Kind::Vec2: return "Vec2";
    case Kind::Vec3: return "Vec3";
    case Kind::Vec2Int: return "Vec2Int";
    case Kind::String: return "string";
    case Kind::Entity: return "entity";
    case Kind::Function: return "function";
    case Kind::List: return "list";
    case Kind::Map: return "map";
    case Kind::Object: return "object";
  }
  return "unknown";
}

std::string ScriptValue::ToString() const {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) {
          return {};
        } else if constexpr (std::is_same_v<V, EnumBox>) {
          return v.type->text(v.value);
        } else if constexpr (std::is_same_v<V, HeapBox>) {
          return v.type->text(v.object.get());
        } else if constexpr (std::is_same_v<V, entities::Entity*>) {
          return ScriptText::OfEntity(v);
        } else if constexpr (std::is_same_v<V, std::shared_ptr<AbstractVelkScriptFunction>>) {
          return v->ToString();
        } else {
          return ScriptText::Of(v);
        }
      },
      data_);
}

std::string ScriptValue::Describe() const {
  std::string out(KindName(kind()));
  if (const auto* e = std::get_if<EnumBox>(&data_)) {
    out += " ";
    out += SimpleTypeName(e->type->type);
  } else if (const auto* heap = std::get_if<HeapBox>(&data_)) {
    out += " ";
    out += QualifiedTypeName(heap->type->type);
  } else if (const auto* f = std::get_if<std::shared_ptr<AbstractVelkScriptFunction>>(&data_)) {
    out += " ";
    out += (*f)->ToString();
  }
  if (kind() != Kind::List && kind() != Kind::Map && kind() != Kind::Object && kind() != Kind::Function && !IsNull()) {
    std::string text = ToString();
    if (text.size() > 40) text = text.substr(0, 40) + "...";
    out += " (" + text + ")";
  }
  return out;
}

void ScriptValue::FailCast(const std::type_info& target) const {
  if (IsNull()) throw NullReferenceError("Script value is null where a " + TargetName(target) + " is required");
  throw InvalidCastError("Cannot cast a script value of kind " + Describe() + " to " + TargetName(target));
}
