#pragma once

#include <cstdint>

#include "ecs/support/JsonCodec.h"
#include "framework/utils/Json.h"

// An integer 3D vector: a grid element's first cell in x and y, its layer in z.
// Written like the other vectors, as {"x", "y", "z"}.
struct Vec3Int {
  int32_t x = 0, y = 0, z = 0;

  constexpr bool operator==(const Vec3Int&) const = default;
};

inline void JsonRead(const Json& j, Vec3Int& v) {
  JsonRequireObject(j, "vector");
  JsonReadMember(j, "x", v.x);
  JsonReadMember(j, "y", v.y);
  JsonReadMember(j, "z", v.z);
}

inline Json JsonWrite(const Vec3Int& v) { return Json{{"x", v.x}, {"y", v.y}, {"z", v.z}}; }
