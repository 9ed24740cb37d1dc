#pragma once

#include "generated/ui/ui.ecs.h"
#include "platform/engine/Math.h"

// The easing curves of the UI kit and of the game's eased moves. Every mode
// returns its start at t <= 0 and its end at t >= d, so results are clamped
// in time though not in value: Back and Elastic overshoot.
class Easing {
 public:
  using EaseType = Easing_EaseType;
  // A base curve f(t, d), 0 at t = 0 and 1 at t = d.
  using Function = float (*)(float t, float d);

  // The eased value from `from` to `to` at normalised time `t`; 0 for a type
  // outside the enumeration.
  static float Ease(EaseType type, float from, float to, float t);

  // The end point comes first: the curve starts at `c` (t = 0), is pulled
  // toward `b` and ends at `a` (t = 1). `t` is clamped to 0..1.
  static engine::Vec2 Bezier(float t, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c);

  // Modes over a base curve: time t, base b, change c, duration d.
  static float In(Function f, float t, float b, float c, float d);
  static float Out(Function f, float t, float b, float c, float d);
  static float InOut(Function f, float t, float b, float c, float d);
  static float OutIn(Function f, float t, float b, float c, float d);

  // Base curves.
  static float Linear(float t, float d);
  static float Quad(float t, float d);
  static float Cubic(float t, float d);
  static float Quart(float t, float d);
  static float Quint(float t, float d);
  static float Sine(float t, float d);
  static float Expo(float t, float d);
  static float Circ(float t, float d);
  static float Elastic(float t, float d);
  static float Back(float t, float d);
  static float Bounce(float t, float d);

  // One function per type, equal to Ease with that type.
  static float Lerp(float from, float to, float t);
#define ISLES_EASING_FAMILY(Family)                          \
  static float Family##In(float from, float to, float t);    \
  static float Family##Out(float from, float to, float t);   \
  static float Family##InOut(float from, float to, float t); \
  static float Family##OutIn(float from, float to, float t);
  ISLES_EASING_FAMILY(Quad)
  ISLES_EASING_FAMILY(Cubic)
  ISLES_EASING_FAMILY(Quart)
  ISLES_EASING_FAMILY(Quint)
  ISLES_EASING_FAMILY(Sine)
  ISLES_EASING_FAMILY(Expo)
  ISLES_EASING_FAMILY(Circ)
  ISLES_EASING_FAMILY(Elastic)
  ISLES_EASING_FAMILY(Back)
  ISLES_EASING_FAMILY(Bounce)
#undef ISLES_EASING_FAMILY
};
