#pragma once

#include "platform/engine/Math.h"

namespace VectorExtensions {

// True when a is further along either axis than b, or equal to it.
bool IsBiggerOrEqual(engine::Vec2Int a, engine::Vec2Int b);

engine::Vec2 Abs(engine::Vec2 v);
engine::Vec3 Abs(engine::Vec3 v);
// The most negative integer stays itself, as two's complement wraps.
engine::Vec2Int Abs(engine::Vec2Int v);
engine::Vec3Int Abs(engine::Vec3Int v);

// Whether the step from `current` to `next` reached or passed `target`, or
// ended within `offsetRadius` of it.
bool IsReached(engine::Vec2 current, engine::Vec2 next, engine::Vec2 target, double offsetRadius = 0.00001f);

}  // namespace VectorExtensions
