#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "framework/utils/JsonFwd.h"

// The key of a unit stat ("HARVEST_RADIUS", "SPEED", ...). Data and saves give
// it as its text; it is also a dictionary key (hero base stats, unit stats).
struct StatAttribute {
  std::string id;

  bool operator==(const StatAttribute&) const = default;
};

// Defined beside the generated readers that call them, so that the many
// headers naming a stat do not parse the whole JSON library.
void JsonRead(const Json& j, StatAttribute& out);

Json JsonWrite(const StatAttribute& v);

// As a dictionary key the stat is its text too.
inline void JsonKeyRead(const std::string& key, StatAttribute& out) { out.id = key; }

inline std::string JsonKeyWrite(const StatAttribute& v) { return v.id; }

namespace std {
template <>
struct hash<StatAttribute> {
  size_t operator()(const StatAttribute& v) const noexcept { return hash<string>{}(v.id); }
};
}  // namespace std
