/*
 * Expands "{index,width:pattern}" items in a text with typed values. TryFormat scans the text and
 * passes each item's value to TryFormatValue, which chooses the integer or the floating-point path
 * by the type held. The floating-point path first turns a number into Digits, and the later
 * rounding, grouping and layout work on those characters, not on the binary value. The layout
 * helpers leave out the number's sign, which is added last, once it is known whether the rounded
 * result is zero. A pattern that a number does not take comes back as false, which TryFormat turns
 * into an error text.
 */
#include "framework/utils/CompositeFormat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// A finite number as decimal digits "d1d2..." and the position of the
// decimal point after `pointAt` digits (may be <= 0 or past the digits).
struct Digits {
  bool negative = false;
  std::string digits;  // no leading zeros, except "0" for zero
  // The digits "1234" mean 12.34 with pointAt 2, 123400 with 6 and 0.01234 with -1.
  int pointAt = 1;
};

// Assigned as one character: g++ 12 at -O3 takes the copy of a literal here
// for an overlapping one and warns.
void SetZero(Digits& d) {
  d.digits.assign(1, '0');
  d.pointAt = 1;
}

// Rounds to `precision` significant digits by printing in scientific notation and taking the text
// apart: 1234.5 at 7 digits prints as "1.234500e+03", which gives the digits "12345" and pointAt
// 4. Later rounding starts from this decimal form, so 2.675, stored slightly below that value,
// still becomes 2.68 at two places.
Digits SignificantDigits(double value, int precision) {
  Digits d;
  // signbit also sees the sign of -0.0, which a comparison with 0 would miss.
  d.negative = std::signbit(value);
  if (value == 0) {
    SetZero(d);
    return d;
  }
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, std::fabs(value));
  std::string_view text(buffer);
  const size_t e = text.find('e');
  for (char c : text.substr(0, e))
    if (c != '.') d.digits.push_back(c);
  d.pointAt = std::atoi(buffer + e + 1) + 1;
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Yields the fewest digits that read back as the same value. A float has to be narrowed before
// printing: 0.1f taken as a double would need "0.10000000149011612" where "0.1" is enough.
Digits ShortestDigits(double value, bool isFloat) {
  Digits d;
  d.negative = std::signbit(value);
  char buffer[64];
  std::to_chars_result r =
      isFloat ? std::to_chars(buffer, buffer + sizeof buffer, std::fabs(static_cast<float>(value)),
                              std::chars_format::scientific)
              : std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
  std::string_view text(buffer, static_cast<size_t>(r.ptr - buffer));
  const size_t e = text.find('e');
  for (char c : text.substr(0, e))
    if (c != '.') d.digits.push_back(c);
  d.pointAt = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
  if (d.digits == "0") d.pointAt = 1;
  return d;
}

// Rounds, halves away from zero, to `decimals` places after the point.
void RoundTo(Digits& d, int decimals) {
  // The number of leading digits that stay. For 12.345 at two places it is 2 + 2 = 4, the fifth
  // digit '5' rounds up, and "1235" remains, that is 12.35.
  const int keep = d.pointAt + decimals;
  if (keep >= static_cast<int>(d.digits.size())) return;
  // The first digit lies beyond the place that decides the rounding, so the value is less than
  // half a unit: 0.004 at one place has keep = -2 + 1 = -1. With keep at 0 the first digit still
  // decides, and 0.06 becomes 0.1.
  if (keep < 0) {
    SetZero(d);
    return;
  }
  const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
  d.digits.resize(static_cast<size_t>(keep));
  if (up) {
    int i = keep - 1;
    for (; i >= 0; --i) {
      if (d.digits[static_cast<size_t>(i)] != '9') {
        ++d.digits[static_cast<size_t>(i)];
        break;
      }
      d.digits[static_cast<size_t>(i)] = '0';
    }
    // The carry ran through every kept digit, or none was kept. 9.96 at one place goes from "99"
    // to "00", then to "100" with pointAt 2, that is 10.0.
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.pointAt;
    }
  }
  // Only zeros after the point may go; those before it carry the size of the number.
  while (!d.digits.empty() && d.digits.back() == '0' && static_cast<int>(d.digits.size()) > d.pointAt)
    d.digits.pop_back();
  // Nothing is left when keep was 0 and the digit rounded down, as for 0.04 at one place. The
  // other functions need at least one digit.
  if (d.digits.empty() || d.digits.find_first_not_of('0') == std::string::npos) {
    SetZero(d);
  }
}

bool IsZero(const Digits& d) { return d.digits.find_first_not_of('0') == std::string::npos; }

// Gives empty text for a value below 1, so the caller's minimum decides whether a 0 stands before
// the point. Missing places are filled: "12" with pointAt 4 becomes "1200".
std::string IntegerPart(const Digits& d) {
  if (d.pointAt <= 0) return {};
  std::string s = d.digits.substr(0, std::min<size_t>(d.digits.size(), static_cast<size_t>(d.pointAt)));
  s.append(static_cast<size_t>(d.pointAt) > d.digits.size() ? static_cast<size_t>(d.pointAt) - d.digits.size() : 0,
           '0');
  const size_t first = s.find_first_not_of('0');
  return first == std::string::npos ? std::string() : s.substr(first);
}

std::string FractionPart(const Digits& d) {
  std::string s;
  // Restores the zeros between the point and the first digit: "5" with pointAt -1 is 0.05 and
  // gives "05".
  if (d.pointAt < 0) s.append(static_cast<size_t>(-d.pointAt), '0');
  if (static_cast<int>(d.digits.size()) > std::max(d.pointAt, 0))
    s += d.digits.substr(static_cast<size_t>(std::max(d.pointAt, 0)));
  return s;
}

std::string Grouped(const std::string& integer) {
  std::string out;
  const size_t n = integer.size();
  for (size_t i = 0; i < n; ++i) {
    // A comma goes where the digits still to come are a multiple of three: in "1234567", before
    // the 2 and before the 5.
    if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
    out.push_back(integer[i]);
  }
  return out;
}

// Fixed notation with `minDecimals`..`maxDecimals` places and at least
// `minInteger` integer digits.
std::string Fixed(Digits d, int minInteger, int minDecimals, int maxDecimals, bool group, bool& zero) {
  // Rounding comes first because a carry can lengthen the integer part, and because `zero` must
  // describe what is shown: -0.001 at two places counts as zero and so loses its minus.
  RoundTo(d, maxDecimals);
  zero = IsZero(d);
  std::string integer = IntegerPart(d);
  if (static_cast<int>(integer.size()) < minInteger)
    integer.insert(0, static_cast<size_t>(minInteger) - integer.size(), '0');
  // Grouping follows the padding, so added zeros are grouped as well: 12 with at least four
  // integer digits reads "0,012".
  if (group) integer = Grouped(integer);
  std::string fraction = FractionPart(d);
  if (static_cast<int>(fraction.size()) > maxDecimals) fraction.resize(static_cast<size_t>(maxDecimals));
  while (static_cast<int>(fraction.size()) > minDecimals && fraction.back() == '0') fraction.pop_back();
  if (static_cast<int>(fraction.size()) < minDecimals)
    fraction.append(static_cast<size_t>(minDecimals) - fraction.size(), '0');
  std::string out = integer;
  if (!fraction.empty()) out += "." + fraction;
  return out;
}

std::string Exponent(int exponent, int minDigits) {
  std::string digits = std::to_string(std::abs(exponent));
  if (static_cast<int>(digits.size()) < minDigits)
    digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
  return (exponent < 0 ? "-" : "+") + digits;
}

// Scientific notation "d.dddE+XX" of digits with at most `maxDecimals`
// (keeping trailing zeros up to `minDecimals`).
std::string Scientific(Digits d, int minDecimals, int maxDecimals, char e, int exponentDigits) {
  // The exponent is saved before pointAt is set to 1, which makes RoundTo count places after the
  // first digit: 123456 at two places is rounded as 1.23456 and gives 1.23 with exponent 5.
  const int exponent = IsZero(d) ? 0 : d.pointAt - 1;
  d.pointAt = 1;
  RoundTo(d, maxDecimals);
  const int carried = d.pointAt - 1;  // 9.99 rounding to 10.0
  // After a carry the leading digit is the new 1, so the point returns to just behind it and
  // `carried` raises the exponent instead.
  d.pointAt = 1;
  std::string fraction = FractionPart(d);
  while (static_cast<int>(fraction.size()) > minDecimals && !fraction.empty() && fraction.back() == '0')
    fraction.pop_back();
  if (static_cast<int>(fraction.size()) < minDecimals)
    fraction.append(static_cast<size_t>(minDecimals) - fraction.size(), '0');
  std::string out(1, d.digits[0]);
  if (!fraction.empty()) out += "." + fraction;
  return out + e + Exponent(exponent + carried, exponentDigits);
}

std::string General(const Digits& d, int scientificFrom) {
  const int exponent = d.pointAt - 1;
  // Small values stay in fixed notation down to exponent -4: 0.0001 is written out, 0.00001
  // becomes "1E-05".
  if (exponent >= scientificFrom || exponent < -4) {
    Digits copy = d;
    return Scientific(copy, 0, static_cast<int>(d.digits.size()) - 1, 'E', 2);
  }
  bool zero = false;
  // The maximum equals the number of digits behind the point, so Fixed rounds nothing away here.
  return Fixed(d, 1, 0, std::max(0, static_cast<int>(d.digits.size()) - d.pointAt), false, zero);
}

std::string Signed(bool negative, bool zero, std::string text) { return negative && !zero ? "-" + text : text; }

std::string NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

struct Standard {
  char letter = 0;
  int count = -1;  // none given
};

std::optional<Standard> ParseStandard(std::string_view pattern) {
  // A standard pattern is one letter with at most two digits, such as "F2". Other shapes give no
  // result, and the callers then read them as custom patterns.
  if (pattern.empty() || pattern.size() > 3 || !std::isalpha(static_cast<unsigned char>(pattern[0]))) return {};
  Standard s{pattern[0], -1};
  if (pattern.size() > 1) {
    int n = 0;
    for (char c : pattern.substr(1)) {
      if (c < '0' || c > '9') return {};
      n = n * 10 + (c - '0');
    }
    s.count = n;
  }
  return s;
}

// A custom pattern: literal prefix, placeholders, literal suffix.
bool Custom(const Digits& source, std::string_view pattern, std::string& out) {
  std::string prefix, suffix;
  int minInteger = 0, minDecimals = 0, maxDecimals = 0;
  bool group = false, percent = false, seenDigit = false, afterPoint = false, seenZero = false, ended = false;
  int lastZeroAfterPoint = 0;
  // One pass collects the counts and the literals; the number is laid out only afterwards, when
  // minimum, maximum, grouping and percent are all known.
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    std::string literal;
    if (c == '0' || c == '#') {
      seenDigit = true;
      if (afterPoint) {
        ++maxDecimals;
        // The last '0' after the point sets the minimum, and a '#' before it counts too: "0.0#"
        // asks for one to two places, "0.#0" for exactly two.
        if (c == '0') lastZeroAfterPoint = maxDecimals;
      } else {
        if (c == '0') seenZero = true;
        // From the first '0' on, each placeholder before the point demands a digit, so "#,##0"
        // demands one and "000" three.
        if (seenZero) ++minInteger;
      }
      continue;
    }
    if (c == '.' && !afterPoint) {
      afterPoint = true;
      continue;
    }
    // A comma before the first placeholder or after the point does not group; it falls through and
    // is shown as a literal.
    if (c == ',' && seenDigit && !afterPoint) {
      group = true;
      continue;
    }
    // There is no `continue` here, so the percent sign also reaches the literal branch and is
    // shown.
    if (c == '%') percent = true;
    if (c == '\\' && i + 1 < pattern.size()) {
      literal = std::string(1, pattern[++i]);
    } else if (c == '\'' || c == '"') {
      // A quoted run without its closing quote takes the rest of the pattern as literal text.
      const size_t end = pattern.find(c, i + 1);
      literal =
          std::string(pattern.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1));
      i = end == std::string_view::npos ? pattern.size() : end;
    } else {
      literal = std::string(1, c);
    }
    // A literal met after the first placeholder goes behind the whole number, never between its
    // digits.
    if (seenDigit) ended = true;
    (ended ? suffix : prefix) += literal;
  }
  minDecimals = lastZeroAfterPoint;
  Digits d = source;
  // Moving the point two places multiplies by 100 without binary arithmetic: 0.256 with "0.#%"
  // shows "25.6%".
  if (percent) d.pointAt += 2;
  bool zero = false;
  std::string number = Fixed(d, minInteger, minDecimals, maxDecimals, group, zero);
  if (number.empty()) number = "";  // "#" of zero shows nothing
  // The minus stands before the prefix, so -5 with "$0" gives "-$5".
  out = Signed(d.negative, zero, prefix + number + suffix);
  return true;
}

bool FormatFloating(double value, bool isFloat, std::string_view pattern, std::string& out) {
  if (!std::isfinite(value)) {
    out = NonFinite(value);
    return true;
  }
  // Digits past these are mostly noise of the binary form: 0.1 + 0.2 as a double is 0.3 once cut
  // to 15 digits.
  const int precision = isFloat ? 7 : 15;
  const auto standard = ParseStandard(pattern);
  if (pattern.empty() || (standard && (standard->letter == 'R' || standard->letter == 'r'))) {
    const Digits d = ShortestDigits(value, isFloat);
    // Here 7 and 15 only say from which exponent scientific notation starts; the shortest form may
    // have more digits than that.
    out = Signed(d.negative, IsZero(d), General(d, isFloat ? 7 : 15));
    return true;
  }
  if (standard) {
    const Digits d = SignificantDigits(value, precision);
    bool zero = false;
    switch (standard->letter) {
      case 'F':
      case 'f': {
        std::string text = Fixed(d, 1, standard->count < 0 ? 2 : standard->count,
                                 standard->count < 0 ? 2 : standard->count, false, zero);
        out = Signed(d.negative, zero, text);
        return true;
      }
      case 'N':
      case 'n': {
        std::string text = Fixed(d, 1, standard->count < 0 ? 2 : standard->count,
                                 standard->count < 0 ? 2 : standard->count, true, zero);
        out = Signed(d.negative, zero, text);
        return true;
      }
      case 'E':
      case 'e': {
        const int n = standard->count < 0 ? 6 : standard->count;
        out = Signed(d.negative, IsZero(d), Scientific(d, n, n, standard->letter, 3));
        return true;
      }
      case 'G':
      case 'g': {
        // "G" and "G0" use the type's own precision. Larger counts are capped at 17, which is
        // enough to tell any two doubles apart. The count also sets where scientific notation
        // starts, so 1234 with "G3" gives "1.23E+03".
        Digits g = standard->count > 0 ? SignificantDigits(value, std::min(standard->count, 17)) : d;
        out = Signed(g.negative, IsZero(g), General(g, standard->count > 0 ? standard->count : precision));
        return true;
      }
      // A well-formed pattern with an unknown letter is refused, not read as a custom one.
      default: return false;
    }
  }
  return Custom(SignificantDigits(value, precision), pattern, out);
}

bool FormatInteger(int64_t value, int bits, std::string_view pattern, std::string& out) {
  const auto standard = ParseStandard(pattern);
  if (pattern.empty()) {
    out = std::to_string(value);
    return true;
  }
  if (standard) {
    switch (standard->letter) {
      case 'D':
      case 'd': {
        // The negation is done in unsigned arithmetic, since the lowest int64_t has no positive
        // counterpart and negating it as signed would be undefined.
        std::string digits = std::to_string(value < 0 ? -static_cast<uint64_t>(value) : static_cast<uint64_t>(value));
        // The count covers digits only, not the sign: -42 with "D5" gives "-00042".
        if (static_cast<int>(digits.size()) < standard->count)
          digits.insert(0, static_cast<size_t>(standard->count) - digits.size(), '0');
        out = (value < 0 ? "-" : "") + digits;
        return true;
      }
      case 'X':
      case 'x': {
        // Negative values show their two's complement at their own width.
        const uint64_t bitsOf = bits == 32 ? static_cast<uint32_t>(value) : static_cast<uint64_t>(value);
        char buffer[32];
        auto r = std::to_chars(buffer, buffer + sizeof buffer, bitsOf, 16);
        std::string digits(buffer, r.ptr);
        if (standard->letter == 'X')
          for (char& c : digits) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (static_cast<int>(digits.size()) < standard->count)
          digits.insert(0, static_cast<size_t>(standard->count) - digits.size(), '0');
        out = digits;
        return true;
      }
      default: break;
    }
  }
  // Other letters and custom patterns share the floating-point code, where "N", "F" and custom
  // patterns work from 15 significant digits.
  return FormatFloating(static_cast<double>(value), false, pattern, out);
}

}  // namespace

namespace CompositeFormat {

// Only numbers heed the pattern. Empty values, texts and truth values ignore it and succeed, so a
// false result means a number refused its pattern.
bool TryFormatValue(const FormatArgument& value, std::string_view pattern, std::string& out) {
  if (std::holds_alternative<std::monostate>(value)) {
    out.clear();
    return true;
  }
  if (const auto* s = std::get_if<std::string>(&value)) {
    out = *s;
    return true;
  }
  if (const auto* b = std::get_if<bool>(&value)) {
    out = *b ? "True" : "False";
    return true;
  }
  if (const auto* i = std::get_if<int32_t>(&value)) return FormatInteger(*i, 32, pattern, out);
  if (const auto* l = std::get_if<int64_t>(&value)) return FormatInteger(*l, 64, pattern, out);
  if (const auto* f = std::get_if<float>(&value)) return FormatFloating(*f, true, pattern, out);
  return FormatFloating(std::get<double>(value), false, pattern, out);
}

std::string FormatDouble(double value, std::string_view pattern) {
  std::string out;
  // A refused pattern falls back to the empty one, which every number takes, so the caller gets
  // the plain number instead of an error.
  if (!TryFormatValue(value, pattern, out)) TryFormatValue(value, {}, out);
  return out;
}

bool TryFormat(std::string_view format, std::span<const FormatArgument> arguments, std::string& out,
               std::string& error) {
  // Built aside, so a failure leaves `out` untouched; both keep their room
  // from call to call, so formatting a text again allocates nothing.
  thread_local std::string result;
  thread_local std::string text;
  result.clear();
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        result.push_back('}');
        ++i;
        continue;
      }
      error = "a lone '}' at " + std::to_string(i);
      return false;
    }
    if (c != '{') {
      result.push_back(c);
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      result.push_back('{');
      ++i;
      continue;
    }
    // The first '}' ends the item, so a pattern cannot contain one.
    const size_t close = format.find('}', i);
    if (close == std::string_view::npos) {
      error = "a '{' at " + std::to_string(i) + " is never closed";
      return false;
    }
    const std::string_view item = format.substr(i + 1, close - i - 1);
    // The colon is looked for before the comma, and the comma only in front of it; otherwise the
    // comma in "{0:#,##0}" would be taken for the start of a width.
    const size_t colon = item.find(':');
    const std::string_view head = item.substr(0, colon);
    const std::string_view pattern = colon == std::string_view::npos ? std::string_view{} : item.substr(colon + 1);
    const size_t comma = head.find(',');
    std::string_view indexText = head.substr(0, comma);
    while (!indexText.empty() && indexText.back() == ' ') indexText.remove_suffix(1);
    size_t index = 0;
    auto [end, ec] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
    // The index must use up its whole text: "{}" and "{1x}" are both refused.
    if (ec != std::errc{} || end != indexText.data() + indexText.size()) {
      error = "\"{" + std::string(item) + "}\" has no index";
      return false;
    }
    int alignment = 0;
    if (comma != std::string_view::npos) {
      std::string_view a = head.substr(comma + 1);
      while (!a.empty() && a.front() == ' ') a.remove_prefix(1);
      while (!a.empty() && a.back() == ' ') a.remove_suffix(1);
      auto [aend, aec] = std::from_chars(a.data(), a.data() + a.size(), alignment);
      if (aec != std::errc{} || aend != a.data() + a.size()) {
        error = "\"{" + std::string(item) + "}\" has no width after its comma";
        return false;
      }
    }
    if (index >= arguments.size()) {
      error = "placeholder {" + std::to_string(index) + "} beyond the " + std::to_string(arguments.size()) + " values";
      return false;
    }
    if (!TryFormatValue(arguments[index], pattern, text)) {
      error = "the value of {" + std::to_string(index) + "} does not take the pattern \"" + std::string(pattern) + "\"";
      return false;
    }
    const size_t width = static_cast<size_t>(std::abs(alignment));
    if (text.size() < width) {
      // A positive width pads on the left and a negative one on the right: "42" becomes "   42"
      // with 5 and "42   " with -5. Longer text is never cut.
      if (alignment > 0)
        text.insert(0, width - text.size(), ' ');
      else
        text.append(width - text.size(), ' ');
    }
    result += text;
    // The loop's own increment then steps past the closing brace.
    i = close;
  }
  // Copied, not moved, because a move could give away the buffer that the next call is to reuse.
  out.assign(result);
  return true;
}

}  // namespace CompositeFormat
