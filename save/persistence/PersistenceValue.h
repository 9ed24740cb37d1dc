#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/utils/DateTime.h"
#include "framework/utils/Json.h"

// A stored text that does not read as the asked type. The message names the
// key and the reader's complaint, never the stored value.
class PersistenceReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How lasting values become JSON and back. Dates are kept as ISO 8601 texts.
namespace persistence_value {

template <class T>
Json ToJson(const T& value) {
  if constexpr (std::is_same_v<T, DateTime>)
    return Json(value.ToIsoString());
  else
    return Json(value);
}

template <class T>
T FromJson(const Json& value, std::string_view key) {
  if constexpr (std::is_same_v<T, DateTime>) {
    if (value.is_string())
      if (auto date = DateTime::ParseIso(value.get<std::string>())) return *date;
    throw PersistenceReadError("The stored value of \"" + std::string(key) + "\" is not a date text");
  } else {
    try {
      return value.get<T>();
    } catch (const Json::exception& e) {
      throw PersistenceReadError("The stored value of \"" + std::string(key) +
                                 "\" does not read as the asked type: " + e.what());
    }
  }
}

template <class T>
std::string ToText(const T& value) {
  return ToJson(value).dump();
}

inline Json ParseText(std::string_view text, std::string_view key) {
  // A stored flag is read often (the ads ask before every load): the two
  // literals read without the parser, which builds a token buffer each time.
  if (text == "true") return Json(true);
  if (text == "false") return Json(false);
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    // The reader's own message quotes the text it read.
    throw PersistenceReadError("The stored text of \"" + std::string(key) + "\" is not JSON (at byte " +
                               std::to_string(e.byte) + ")");
  }
}

// Empty text reads as the type's default value.
template <class T>
T FromText(std::string_view text, std::string_view key) {
  if (text.empty()) return T{};
  return FromJson<T>(ParseText(text, key), key);
}

}  // namespace persistence_value
