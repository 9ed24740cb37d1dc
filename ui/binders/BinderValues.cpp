/*
 * Reads loosely typed binding values as numbers or colours, with a fallback or an empty result
 * when the kind does not fit, and builds a guarded ratio on top of the numeric reading.
 */
#include "ui/binders/BinderValues.h"

#include <cstdint>

namespace BinderValues {

double Numeric(const BindingValue& value) {
  if (const auto* i = value.get<int32_t>()) return *i;
  if (const auto* f = value.get<float>()) return *f;
  if (const auto* d = value.get<double>()) return *d;
  // Whole numbers beyond 2^53 may be rounded by this conversion.
  if (const auto* l = value.get<int64_t>()) return static_cast<double>(*l);
  return 0;
}

std::optional<float> FloatOrDouble(const BindingValue& value) {
  if (const auto* f = value.get<float>()) return *f;
  if (const auto* d = value.get<double>()) return static_cast<float>(*d);
  return std::nullopt;
}

std::optional<float> FloatOnly(const BindingValue& value) {
  if (const auto* f = value.get<float>()) return *f;
  return std::nullopt;
}

engine::Color ColorOrWhite(const BindingValue& value) {
  const auto* color = value.get<engine::Color>();
  return color ? *color : engine::Color{255, 255, 255, 255};
}

double Ratio::Of(const BindingValue& current, const BindingValue& max, bool zeroGuard) {
  const double c = Numeric(current);
  double m = Numeric(max);
  // With the guard, 5 over 0 becomes 5 / 1 = 5; without it the division yields infinity.
  if (zeroGuard && m == 0) m = 1;
  // 0 over 0 has no ratio; an empty bar is the sound reading of it.
  if (c == 0) return 0;
  return c / m;
}

}  // namespace BinderValues
