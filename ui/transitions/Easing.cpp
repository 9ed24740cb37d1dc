/*
 * Maps a normalised time to a value between two ends along a chosen curve. Ease splits the type's
 * number into a base curve and one of four modes; the mode scales, mirrors or joins halves of that
 * curve and returns the exact ends outside the open time range. The base curves therefore only see
 * times between 0 and d when called through a mode. The named functions are thin calls to Ease,
 * and Bezier stands apart from all of this.
 */
#include "ui/transitions/Easing.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The families in the order of the enumeration, four modes each after Lerp.
constexpr Easing::Function kFamilies[] = {Easing::Quad, Easing::Cubic, Easing::Quart,   Easing::Quint, Easing::Sine,
                                          Easing::Expo, Easing::Circ,  Easing::Elastic, Easing::Back,  Easing::Bounce};
constexpr int kFamilyCount = static_cast<int>(std::size(kFamilies));

// Four parabolas of the same steepness, joined where they touch 1; each later one bottoms out
// higher. For u = 0.5 the second applies: u becomes about -0.0455 and the result is 0.765625.
float Bounced(float u) {
  if (u < 1 / 2.75f) return 7.5625f * u * u;
  if (u < 2 / 2.75f) {
    u -= 1.5f / 2.75f;
    return 7.5625f * u * u + 0.75f;
  }
  if (u < 2.5f / 2.75f) {
    u -= 2.25f / 2.75f;
    return 7.5625f * u * u + 0.9375f;
  }
  u -= 2.625f / 2.75f;
  return 7.5625f * u * u + 0.984375f;
}

}  // namespace

float Easing::Ease(EaseType type, float from, float to, float t) {
  const int value = static_cast<int>(type);
  const float change = to - from;
  // Lerp has no modes, so it is taken out before the arithmetic below, which counts from 1.
  if (value == 0) return In(Linear, t, from, change, 1);
  if (value < 1 || value > 4 * kFamilyCount) return 0;
  // Four consecutive numbers share a family. Type 7 gives 6 / 4 = 1, Cubic, and 6 % 4 = 2, InOut.
  // Reordering the table or the enumeration alone would pair types with the wrong curves.
  const Function f = kFamilies[(value - 1) / 4];
  switch ((value - 1) % 4) {
    case 0: return In(f, t, from, change, 1);
    case 1: return Out(f, t, from, change, 1);
    case 2: return InOut(f, t, from, change, 1);
    default: return OutIn(f, t, from, change, 1);
  }
}

engine::Vec2 Easing::Bezier(float t, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c) {
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  auto lerp = [t](engine::Vec2 p, engine::Vec2 q) { return p + (q - p) * t; };
  // Blending the two blends gives the quadratic curve: at t = 0.5 the result is c/4 + b/2 + a/4.
  return lerp(lerp(c, b), lerp(b, a));
}

float Easing::In(Function f, float t, float b, float c, float d) {
  // These two tests also keep a zero duration from reaching the division in the base curve.
  if (t >= d) return b + c;
  if (t <= 0) return b;
  return b + c * f(t, d);
}

float Easing::Out(Function f, float t, float b, float c, float d) {
  if (t >= d) return b + c;
  if (t <= 0) return b;
  // The base curve runs backwards from the end. Quad from 0 to 1 at t = 0.25 gives 1 - 0.75 * 0.75
  // = 0.4375.
  return b + c - c * f(d - t, d);
}

float Easing::InOut(Function f, float t, float b, float c, float d) {
  if (t >= d) return b + c;
  if (t <= 0) return b;
  // Each half covers half the change at double speed. Quad from 0 to 1 at t = 0.75 becomes Out at
  // 0.5 from 0.5, which gives 0.875.
  if (t < d / 2) return In(f, t * 2, b, c / 2, d);
  return Out(f, t * 2 - d, b + c / 2, c / 2, d);
}

float Easing::OutIn(Function f, float t, float b, float c, float d) {
  if (t >= d) return b + c;
  if (t <= 0) return b;
  if (t < d / 2) return Out(f, t * 2, b, c / 2, d);
  return In(f, t * 2 - d, b + c / 2, c / 2, d);
}

float Easing::Linear(float t, float d) { return t / d; }

float Easing::Quad(float t, float d) {
  const float x = t / d;
  return x * x;
}

float Easing::Cubic(float t, float d) {
  const float x = t / d;
  return x * x * x;
}

float Easing::Quart(float t, float d) {
  const float x = t / d;
  return x * x * x * x;
}

float Easing::Quint(float t, float d) {
  const float x = t / d;
  return x * x * x * x * x;
}

float Easing::Sine(float t, float d) { return 1 - std::cos(t / d * (kPi / 2)); }

// At t = 0 this is 2^-10, about 0.001, not 0; the modes hide that by returning the start
// themselves.
float Easing::Expo(float t, float d) { return std::pow(2.0f, 10 * (t / d - 1)); }

float Easing::Circ(float t, float d) {
  const float x = t / d;
  // Past t = d the root would be of a negative number and give NaN, so callers must stay within
  // the duration.
  return 1 - std::sqrt(1 - x * x);
}

float Easing::Elastic(float t, float d) {
  const float p = d * 0.3f;
  // A quarter period of phase makes the sine -1 at t = d, so the curve ends on 1.
  const float s = p / 4;
  const float y = t / d - 1;
  return -std::pow(2.0f, 10 * y) * std::sin((y * d - s) * (2 * kPi) / p);
}

float Easing::Back(float t, float d) {
  const float x = t / d;
  // Negative until x is about 0.63: at x = 0.5 it is about -0.088, the pull back before the move.
  return x * x * (2.70158f * x - 1.70158f);
}

float Easing::Bounce(float t, float d) { return 1 - Bounced(1 - t / d); }

float Easing::Lerp(float from, float to, float t) { return Ease(EaseType::Lerp, from, to, t); }

// Token pasting builds both the function name and the enumerator, so a family needs all four types
// in the enumeration and the matching declarations in the header.
#define ISLES_EASING_FAMILY(Family)                                                                                 \
  float Easing::Family##In(float from, float to, float t) { return Ease(EaseType::Family##In, from, to, t); }       \
  float Easing::Family##Out(float from, float to, float t) { return Ease(EaseType::Family##Out, from, to, t); }     \
  float Easing::Family##InOut(float from, float to, float t) { return Ease(EaseType::Family##InOut, from, to, t); } \
  float Easing::Family##OutIn(float from, float to, float t) { return Ease(EaseType::Family##OutIn, from, to, t); }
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
