/*
 * Computes eased values and quadratic curves. Ease clamps the time, turns the numeric ease type
 * into a tween library name and scales that ease's progress to the wanted range. OutIn is put
 * together here from an Out half and an In half.
 */
#include "game/core/common/EaseCurves.h"

#include <algorithm>
#include <array>
#include <string>

#include "generated/ui/ui.ecs.h"
#include "platform/tween/Ease.h"

namespace EaseCurves {

namespace {

// The ease types after Lerp come in families of four: In, Out, InOut, OutIn.
constexpr std::array<const char*, 10> kFamilies = {"Quad", "Cubic", "Quart",   "Quint", "Sine",
                                                   "Expo", "Circ",  "Elastic", "Back",  "Bounce"};

tween::Ease Named(const std::string& name) {
  tween::Ease ease = tween::Ease::Linear;
  tween::ParseEase(name, ease);
  return ease;
}

float Progress(int32_t type, float t) {
  // Types outside 1 to 40 run linearly. Within it, type 7 gives family (7 - 1) / 4 = 1 and variant
  // 6 % 4 = 2, so InOutCubic.
  if (type <= 0 || type > static_cast<int32_t>(kFamilies.size()) * 4) return t;
  const std::string family = kFamilies[static_cast<size_t>((type - 1) / 4)];
  switch ((type - 1) % 4) {
    case 0: return tween::Evaluate(Named("In" + family), t);
    case 1: return tween::Evaluate(Named("Out" + family), t);
    case 2: return tween::Evaluate(Named("InOut" + family), t);
    default:
      // Each half runs a whole ease at half height: t = 0.25 gives half of Out at 0.5, and t =
      // 0.75 gives 0.5 plus half of In at 0.5.
      return t < 0.5f ? tween::Evaluate(Named("Out" + family), 2 * t) / 2
                      : 0.5f + tween::Evaluate(Named("In" + family), 2 * t - 1) / 2;
  }
}

}  // namespace

float Ease(Easing_EaseType type, float from, float to, float t) {
  const float clamped = std::clamp(t, 0.0f, 1.0f);
  // Only time is clamped, so eases that overshoot, such as Back and Elastic, can pass outside the
  // two ends.
  return from + (to - from) * Progress(static_cast<int32_t>(type), clamped);
}

engine::Vec2 Bezier(float t, engine::Vec2 end, engine::Vec2 control, engine::Vec2 start) {
  const float u = std::clamp(t, 0.0f, 1.0f);
  // The weights add up to 1; at u = 0.5 they are 0.25, 0.5 and 0.25.
  const float a = (1 - u) * (1 - u), b = 2 * (1 - u) * u, c = u * u;
  return {a * start.x + b * control.x + c * end.x, a * start.y + b * control.y + c * end.y};
}

}  // namespace EaseCurves
