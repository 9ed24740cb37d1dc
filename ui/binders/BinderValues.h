#pragma once

#include <optional>

#include "ui/binding/BindingValue.h"

// Readings the value binders share. Kinds are never converted beyond what
// each reading names.
namespace BinderValues {

// The four number kinds as a double; 0 for anything else or absent.
double Numeric(const BindingValue& value);
// A float or a double; nothing for any other kind.
std::optional<float> FloatOrDouble(const BindingValue& value);
// A float only.
std::optional<float> FloatOnly(const BindingValue& value);
// A colour, or white for anything else.
engine::Color ColorOrWhite(const BindingValue& value);

class Ratio {
 public:
  // Numeric current over numeric maximum; with `zeroGuard` a maximum of 0
  // counts as 1.
  static double Of(const BindingValue& current, const BindingValue& max, bool zeroGuard);
};

}  // namespace BinderValues
