/*
 * Parses numbers, booleans and dates from typed text and prints floating-point values. The number
 * parsers trim blanks at both ends and must then use up all the remaining text; a leftover
 * character or a value out of range gives an empty result, not an exception or a clamped value.
 * Both integer parsers share one reader that splits the sign from the magnitude, and apply their
 * own limits afterwards.
 */
#include "devtools/console/ConsoleConversion.h"

#include <array>
#include <charconv>
#include <cmath>

namespace velk {

namespace {

std::string_view TrimBlanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool AllDigits(std::string_view text) {
  // Refusing empty text is what makes a lone sign, or an exponent without digits, fail in the
  // callers.
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// The magnitude of "[+|-]digits", with whether it was negative.
std::optional<std::pair<bool, uint64_t>> ReadInteger(std::string_view text) {
  text = TrimBlanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (!AllDigits(text)) return std::nullopt;
  // from_chars reports an error above 18446744073709551615, so the magnitude does not wrap round.
  uint64_t magnitude = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return std::pair{negative, magnitude};
}

}  // namespace

std::optional<int64_t> ParseSigned(std::string_view text, int64_t least, int64_t most) {
  auto read = ReadInteger(text);
  if (!read) return std::nullopt;
  const auto [negative, magnitude] = *read;
  if (negative) {
    // Negating the lowest int64_t would overflow, so one is added before and after: for -128,
    // -(-127) + 1 = 128.
    const uint64_t limit = static_cast<uint64_t>(-(least + 1)) + 1;
    if (magnitude > limit) return std::nullopt;
    // The limit maps straight to `least`, because for int64_t it is 2^63, one more than a positive
    // int64_t holds.
    return magnitude == limit ? least : -static_cast<int64_t>(magnitude);
  }
  if (magnitude > static_cast<uint64_t>(most)) return std::nullopt;
  return static_cast<int64_t>(magnitude);
}

std::optional<uint64_t> ParseUnsigned(std::string_view text, uint64_t most) {
  auto read = ReadInteger(text);
  if (!read) return std::nullopt;
  const auto [negative, magnitude] = *read;
  // "-0" is still nought; any other negative value is out of range.
  if ((negative && magnitude != 0) || magnitude > most) return std::nullopt;
  return magnitude;
}

// "[+|-]digits[,digits…][.digits][e[+|-]digits]": commas group the whole
// part only, and one digit must stand before or after the point.
std::optional<double> ParseDouble(std::string_view text) {
  text = TrimBlanks(text);
  std::string plain;
  plain.reserve(text.size());
  size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) plain += text[at++];
  size_t digits = 0;
  for (; at < text.size() && ((text[at] >= '0' && text[at] <= '9') || text[at] == ','); ++at) {
    if (text[at] == ',') {
      // A comma needs a digit before it, but group sizes are not checked: "1,234.5" and "12,34.5"
      // both become "1234.5".
      if (digits == 0) return std::nullopt;
      continue;
    }
    plain += text[at];
    ++digits;
  }
  if (at < text.size() && text[at] == '.') {
    plain += text[at++];
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits) plain += text[at];
  }
  // `digits` counts both sides of the point, so "5." and ".5" pass while "." and "-" fail.
  if (digits == 0) return std::nullopt;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    plain += text[at++];
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) plain += text[at++];
    if (!AllDigits(text.substr(at))) return std::nullopt;
    plain += text.substr(at);
    at = text.size();
  }
  if (at != text.size()) return std::nullopt;
  // from_chars takes a leading minus but not a plus. `plain` holds at least one digit by now, so
  // `plain[0]` exists.
  const char* begin = plain.data() + (plain[0] == '+' ? 1 : 0);
  double value = 0;
  auto [end, error] = std::from_chars(begin, plain.data() + plain.size(), value);
  if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<bool> ParseBool(std::string_view text) {
  text = TrimBlanks(text);
  const auto equalsIgnoringCase = [&](std::string_view word) {
    if (text.size() != word.size()) return false;
    // Setting bit 0x20 lowers ASCII letters ('T' 0x54 becomes 't' 0x74), so `word` must be given
    // in lower case.
    for (size_t i = 0; i < word.size(); ++i)
      if ((text[i] | 0x20) != word[i]) return false;
    return true;
  };
  if (equalsIgnoringCase("true")) return true;
  if (equalsIgnoringCase("false")) return false;
  return std::nullopt;
}

std::string FormatDouble(double value) {
  // to_chars writes the shortest text that reads back as the same value, at most 24 characters for
  // a double.
  std::array<char, 32> buffer{};
  auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  (void)error;
  return std::string(buffer.data(), end);
}

std::string FormatFloat(float value) {
  // Kept apart from the double version: 0.1f widened to double would print 0.10000000149011612
  // instead of 0.1.
  std::array<char, 32> buffer{};
  auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  (void)error;
  return std::string(buffer.data(), end);
}

std::optional<DateTime> ConsoleType<DateTime>::Parse(std::string_view text) {
  return DateTime::ParseIso(TrimBlanks(text));
}

}  // namespace velk
