/*
 * Parses dotted versions into a list of numbers, and prints and compares that list. Leading zeros
 * do not survive parsing: "1.02" prints as "1.2".
 */
#include "framework/utils/Version.h"

#include <algorithm>
#include <stdexcept>

#include "framework/utils/JsonShown.h"

Version Version::Parse(std::string_view text) {
  auto fail = [&] { return std::invalid_argument("Not a version: " + TextShown(text)); };
  Version version;
  size_t at = 0;
  while (true) {
    const size_t dot = text.find('.', at);
    const std::string_view part = text.substr(at, dot == std::string_view::npos ? std::string_view::npos : dot - at);
    // At most 18 digits keeps the value below 10^18, so the sum below cannot overflow int64_t.
    if (part.empty() || part.size() > 18 ||
        !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
      throw fail();
    int64_t value = 0;
    for (char c : part) value = value * 10 + (c - '0');
    version.parts_.push_back(value);
    if (dot == std::string_view::npos) break;
    // After a trailing dot this equals the text's size; substr then yields an empty part, which is
    // refused, as in "1.".
    at = dot + 1;
  }
  if (version.parts_.size() < 2 || version.parts_.size() > 4) throw fail();
  return version;
}

std::string Version::ToString() const {
  std::string text;
  for (size_t i = 0; i < parts_.size(); ++i) {
    if (i) text += '.';
    text += std::to_string(parts_[i]);
  }
  return text;
}

std::strong_ordering Version::operator<=>(const Version& other) const {
  // Shorter compares lower where the longer has a part: a missing part is -1.
  const size_t n = std::max(parts_.size(), other.parts_.size());
  for (size_t i = 0; i < n; ++i) {
    // Filling with 0 instead would make "0.42" equal to "0.42.0" here, while operator== tells them
    // apart.
    const int64_t a = i < parts_.size() ? parts_[i] : -1;
    const int64_t b = i < other.parts_.size() ? other.parts_[i] : -1;
    if (a != b) return a <=> b;
  }
  return std::strong_ordering::equal;
}
