#pragma once

#include "platform/engine/Math.h"

enum class Easing_EaseType : int32_t;

// The eased moves' curves over the tween library's eases, so world moves
// and camera moves share one reading of every ease type.
namespace EaseCurves {

// From `from` to `to` at normalised time `t`, clamped to 0..1 in time.
float Ease(Easing_EaseType type, float from, float to, float t);
// A quadratic curve that starts at `start`, is pulled toward `control` and
// ends at `end` (end first, as the UI kit writes it); `t` clamped to 0..1.
engine::Vec2 Bezier(float t, engine::Vec2 end, engine::Vec2 control, engine::Vec2 start);

}  // namespace EaseCurves
