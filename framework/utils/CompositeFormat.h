#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// One value for a composite format: nothing (shown as the empty text), a
// whole number, a float (shown to 7 significant digits under a pattern), a
// double (15), a truth value or a text.
using FormatArgument = std::variant<std::monostate, int32_t, int64_t, float, double, bool, std::string>;

// Composite formats: "{0}", "{1,5}" (right-aligned in 5), "{0,-5}" (left),
// "{0:0.##}" (a number pattern), "{{" and "}}" for braces. Numbers follow
// the invariant conventions: a full stop as the decimal mark and a comma
// between thousands, whatever the locale.
namespace CompositeFormat {

// False, with `error` saying why and `out` untouched, for a placeholder
// beyond the values, an unbalanced brace or a pattern its value cannot take.
bool TryFormat(std::string_view format, std::span<const FormatArgument> arguments, std::string& out,
               std::string& error);

// One value under a pattern (empty: the value's own text). Standard
// patterns: D/d and X/x with a digit count (whole numbers only), F/f, N/n
// (grouped) and E/e with a decimal count, G/g and R/r; anything else is a
// custom pattern of 0, #, '.', ',' (grouping), '%' and literal text, which
// rounds halves away from zero. False for a pattern the value cannot take.
bool TryFormatValue(const FormatArgument& value, std::string_view pattern, std::string& out);

// A number under a pattern, as TryFormatValue; the value's own text when the
// pattern does not suit it.
std::string FormatDouble(double value, std::string_view pattern);

}  // namespace CompositeFormat
