#pragma once

#include <charconv>
#include <concepts>
#include <optional>
#include <string_view>

// The one reading of a whole number from text: an optional minus sign and
// decimal digits, nothing else (no spaces, no plus sign, nothing after), in
// the range of I. "2x", "", "-" and "5e9" for a 32-bit I are all refused.
template <std::integral I>
std::optional<I> ParseWholeNumber(std::string_view text) {
  I value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}
