/*
 * Gives each supported C++ type its usage name, reader and printer through specialisations of one
 * template, chosen at compile time. Where `converts` is false there is no `Format`, and `Parse`
 * gives nothing. Integers hand their own limits to the shared 64-bit parsers and narrow the result
 * only after that range check. A further type needs a specialisation with the same four members.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/utils/DateTime.h"

// How the console reads typed values and prints them back: the same rules
// whatever the device's language, so a line typed once means the same
// everywhere (a full stop as the decimal mark, "True"/"False").
namespace velk {

std::optional<int64_t> ParseSigned(std::string_view text, int64_t least, int64_t most);
std::optional<uint64_t> ParseUnsigned(std::string_view text, uint64_t most);
std::optional<double> ParseDouble(std::string_view text);
std::optional<bool> ParseBool(std::string_view text);

std::string FormatDouble(double value);
std::string FormatFloat(float value);

// The name a usage line shows, the reading of a typed text and the printed
// value, for each type a command parameter or a property may have. A type
// without a specialisation (an enumeration, a record) never converts.
template <class T, class = void>
struct ConsoleType {
  static constexpr bool converts = false;
  static std::string Name() { return std::is_enum_v<T> ? "Enum" : "Object"; }
  static std::optional<T> Parse(std::string_view) { return std::nullopt; }
};

// Covers the integer types except bool and plain char, which have specialisations of their own
// below; signed char and unsigned char count as one-byte numbers here.
template <class T>
struct ConsoleType<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>>> {
  static constexpr bool converts = true;
  static std::string Name() {
    // `digits` leaves out the sign bit: int32_t has 31, plus 1 gives "Int32", while uint16_t has
    // 16 and gives "UInt16".
    constexpr int bits = std::numeric_limits<T>::digits + (std::is_signed_v<T> ? 1 : 0);
    // Eight bits get names of their own in place of "Int8" and "UInt8".
    if constexpr (bits == 8) return std::is_signed_v<T> ? "SByte" : "Byte";
    return std::string(std::is_signed_v<T> ? "Int" : "UInt") + std::to_string(bits);
  }
  static std::optional<T> Parse(std::string_view text) {
    if constexpr (std::is_signed_v<T>) {
      // For int8_t the limits are -128 and 127, so "200" gives nothing and the cast below cannot
      // change the value.
      auto value = ParseSigned(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
      if (!value) return std::nullopt;
      return static_cast<T>(*value);
    } else {
      auto value = ParseUnsigned(text, std::numeric_limits<T>::max());
      if (!value) return std::nullopt;
      return static_cast<T>(*value);
    }
  }
  // std::to_string promotes small types to int, so an int8_t of 65 prints "65", not "A".
  static std::string Format(T value) { return std::to_string(value); }
};

template <>
struct ConsoleType<bool> {
  static constexpr bool converts = true;
  static std::string Name() { return "Boolean"; }
  static std::optional<bool> Parse(std::string_view text) { return ParseBool(text); }
  static std::string Format(bool value) { return value ? "True" : "False"; }
};

template <>
struct ConsoleType<char> {
  static constexpr bool converts = true;
  static std::string Name() { return "Char"; }
  static std::optional<char> Parse(std::string_view text) {
    // Blanks are not trimmed, so a single space is a valid value; empty text or more than one byte
    // fails.
    if (text.size() != 1) return std::nullopt;
    return text[0];
  }
  static std::string Format(char value) { return std::string(1, value); }
};

template <>
struct ConsoleType<double> {
  static constexpr bool converts = true;
  static std::string Name() { return "Double"; }
  static std::optional<double> Parse(std::string_view text) { return ParseDouble(text); }
  static std::string Format(double value) { return FormatDouble(value); }
};

template <>
struct ConsoleType<float> {
  static constexpr bool converts = true;
  static std::string Name() { return "Single"; }
  static std::optional<float> Parse(std::string_view text) {
    auto value = ParseDouble(text);
    // Tested while still a double: "1e39" fits a double but not a float, so it must be refused
    // before the cast.
    if (!value || *value > std::numeric_limits<float>::max() || *value < std::numeric_limits<float>::lowest())
      return std::nullopt;
    return static_cast<float>(*value);
  }
  static std::string Format(float value) { return FormatFloat(value); }
};

template <>
struct ConsoleType<std::string> {
  static constexpr bool converts = true;
  static std::string Name() { return "String"; }
  // Accepts whatever was typed, keeping blanks and empty text as they are.
  static std::optional<std::string> Parse(std::string_view text) { return std::string(text); }
  static std::string Format(const std::string& value) { return value; }
};

template <>
struct ConsoleType<DateTime> {
  static constexpr bool converts = true;
  static std::string Name() { return "DateTime"; }
  static std::optional<DateTime> Parse(std::string_view text);
  static std::string Format(DateTime value) { return value.ToIsoString(); }
};

}  // namespace velk
