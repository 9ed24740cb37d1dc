#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "framework/utils/Json.h"

// The key of a unit stat ("HARVEST_RADIUS", "SPEED", ...). Data and saves give
// it as its text; it is also a dictionary key (hero base stats, unit stats).
struct StatAttribute {
  std::string id;

  bool operator==(const StatAttribute&) const = default;
};

inline void JsonRead(const Json& j, StatAttribute& out) { out.id = j.get<std::string>(); }

inline Json JsonWrite(const StatAttribute& v) { return Json(v.id); }

// As a dictionary key the stat is its text too.
inline void JsonKeyRead(const std::string& key, StatAttribute& out) { out.id = key; }

inline std::string JsonKeyWrite(const StatAttribute& v) { return v.id; }

namespace std {
template <>
struct hash<StatAttribute> {
  size_t operator()(const StatAttribute& v) const noexcept { return hash<string>{}(v.id); }
};
}  // namespace std
