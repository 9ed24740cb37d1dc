#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float ax, float ay, float az = 0) : x(ax), y(ay), z(az) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  static constexpr Vec3 One() { return {1, 1, 1}; }
};

struct Vec2Int {
  int32_t x = 0, y = 0;
  constexpr bool operator==(const Vec2Int&) const = default;
};

struct Vec3Int {
  int32_t x = 0, y = 0, z = 0;
  constexpr bool operator==(const Vec3Int&) const = default;
};

struct Color {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color&) const = default;
};

// True when |a - b| is within a float's rounding for values of this size.
inline bool Approximately(float a, float b) {
  return std::fabs(a - b) <= 1e-5f * std::fmax(1.0f, std::fmax(std::fabs(a), std::fabs(b)));
}

inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// t clamped to [0, 1].
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
  t = std::fmin(1.0f, std::fmax(0.0f, t));
  return a + (b - a) * t;
}

// The unit vector of v; zero for a vector of length 0.00001 or less.
inline Vec3 Normalized(Vec3 v) {
  const float length = v.Length();
  return length > 0.00001f ? v * (1 / length) : Vec3{};
}

// Turns a toward b as directions, by the fraction t (clamped to [0, 1]) of
// the angle between them, while the length goes linearly from a's to b's.
// A zero vector or one parallel to the other falls back to the straight
// line; opposite vectors turn about an axis at right angles to a, about z
// when one is free, so vectors in the plane stay in it.
inline Vec3 Slerp(Vec3 a, Vec3 b, float t) {
  t = std::fmin(1.0f, std::fmax(0.0f, t));
  const float la = a.Length();
  const float lb = b.Length();
  if (la <= 0.00001f || lb <= 0.00001f) return Lerp(a, b, t);
  const Vec3 ua = a * (1 / la);
  const Vec3 ub = b * (1 / lb);
  const float cosine = std::fmin(1.0f, std::fmax(-1.0f, Dot(ua, ub)));
  const float angle = std::acos(cosine);
  if (angle < 0.00001f) return Lerp(a, b, t);
  Vec3 across = ub - ua * cosine;
  if (across.Length() <= 0.00001f) {
    across = Cross(Vec3{0, 0, 1}, ua);
    if (across.Length() <= 0.00001f) across = Cross(Vec3{1, 0, 0}, ua);
  }
  across = Normalized(across);
  const float turned = angle * t;
  return (ua * std::cos(turned) + across * std::sin(turned)) * (la + (lb - la) * t);
}

}  // namespace engine
