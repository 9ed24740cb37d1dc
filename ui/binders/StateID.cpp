/*
 * Holds one field per supported kind and lets the declared kind, not the kind found in the value,
 * choose which field is stored or compared. A value that does not fit the declared kind never
 * matches.
 */
#include "ui/binders/StateID.h"

void StateID::SetState(const BindingValue& value, const DeclaredKind& kind) {
  switch (kind.kind) {
    case BindingKind::Int32:
      if (const auto* v = value.get<int32_t>()) idInt = *v;
      break;
    case BindingKind::String:
      if (const auto* v = value.get<std::string>())
        idString = *v;
      else
        idString.reset();
      // A value without a string clears the field, whereas the other kinds keep their previous
      // content on a mismatch.
      break;
    case BindingKind::Bool:
      if (const auto* v = value.get<bool>()) idBool = *v;
      break;
    case BindingKind::Enum:
      if (const auto* v = value.get<engine::EnumValue>()) idEnum = v->value;
      break;
    default: break;
  }
}

bool StateID::Equals(const StateID& other, const DeclaredKind& kind) const {
  switch (kind.kind) {
    case BindingKind::Int32: return idInt == other.idInt;
    // Two null strings are equal here, while the comparison with a binding value below needs a
    // string on both sides.
    case BindingKind::String: return idString == other.idString;
    case BindingKind::Bool: return idBool == other.idBool;
    case BindingKind::Enum: return idEnum == other.idEnum;
    default: return false;
  }
}

bool StateID::Equals(const BindingValue& value, const DeclaredKind& kind) const {
  switch (kind.kind) {
    case BindingKind::Int32: {
      const auto* v = value.get<int32_t>();
      return v && *v == idInt;
    }
    case BindingKind::String: {
      const auto* v = value.get<std::string>();
      return v && idString && *v == *idString;
    }
    case BindingKind::Bool: {
      const auto* v = value.get<bool>();
      return v && *v == idBool;
    }
    case BindingKind::Enum: {
      const auto* v = value.get<engine::EnumValue>();
      if (!v) return false;
      // A value of 6 selects state 2, since 6 & 2 = 2, but not state 1, since 6 & 1 = 0.
      if (kind.isFlags()) return (v->value & idEnum) == idEnum;
      return v->value == idEnum;
    }
    default: return false;
  }
}
