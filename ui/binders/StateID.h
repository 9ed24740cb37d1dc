#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ui/binding/BindingValue.h"

// The identity of one state of a state binder, or the binder's current
// state. Which field counts follows the bound property's declared kind.
struct StateID {
  int32_t idInt = 0;
  std::optional<std::string> idString;  // nothing stands for null
  bool idBool = false;
  int32_t idEnum = 0;

  // Stores the value in the field of that kind; other kinds store nothing.
  void SetState(const BindingValue& value, const DeclaredKind& kind);
  // The field of that kind equal; false for other kinds.
  bool Equals(const StateID& other, const DeclaredKind& kind) const;
  // Whether this state is selected by the value. A flag set selects every
  // state whose bits the value all holds, so a state of 0 always matches.
  bool Equals(const BindingValue& value, const DeclaredKind& kind) const;
};
