/*
 * Picks the text form of a key at compile time from the first branch its type fits, so the order
 * of the tests matters.
 */
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/Concat.h"

namespace entities {

// A printable form of an entity-index key for error messages.
template <class T>
std::string KeyText(const T& key) {
  if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return engine::Concat("\"", std::string_view(key), "\"");
  } else if constexpr (std::is_same_v<T, bool>) {
    // bool is arithmetic too; in the next branch true would print as 1.
    return key ? "true" : "false";
  } else if constexpr (std::is_arithmetic_v<T>) {
    return std::to_string(key);
  } else if constexpr (std::is_enum_v<T>) {
    return std::to_string(static_cast<std::underlying_type_t<T>>(key));
  } else if constexpr (requires {
                         key.first;
                         key.second;
                       }) {
    // Each half goes through KeyText again, so the pair of 3 and "a" gives (3, "a").
    return engine::Concat("(", KeyText(key.first), ", ", KeyText(key.second), ")");
  } else if constexpr (requires(std::ostream & os) { os << key; }) {
    std::ostringstream out;
    out << key;
    return out.str();
  } else {
    // Keeps the template compiling for keys that have no printable form.
    return "(a key)";
  }
}

}  // namespace entities
