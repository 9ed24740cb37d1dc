#pragma once

#include <cmath>
#include <numbers>

#include "platform/engine/ColorLerp.h"
#include "platform/engine/Math.h"
#include "platform/engine/Rect.h"

namespace ui {

using engine::Color;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  // Translation, then rotation in degrees about z, then scale, as a scene
  // object's local transform applies them to its points.
  static Affine Trs(Vec2 t, float degrees, Vec2 s) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }

  Vec2 operator*(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  bool operator==(const Affine&) const = default;
  Vec2 Vector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  float determinant() const { return a * d - b * c; }
  // The inverse; a degenerate map (a zero scale) inverts to one that sends
  // everything far away, so nothing hits it.
  Affine Inverse() const {
    const float det = determinant();
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 1e30f, 1e30f};
    const float id = 1.0f / det;
    return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
  }
  // Corners of a local rectangle: bottom-left, top-left, top-right, bottom-right.
  void Corners(const Rect& r, Vec2 out[4]) const {
    out[0] = *this * Vec2{r.xMin(), r.yMin()};
    out[1] = *this * Vec2{r.xMin(), r.yMax()};
    out[2] = *this * Vec2{r.xMax(), r.yMax()};
    out[3] = *this * Vec2{r.xMax(), r.yMin()};
  }
  // The axis-aligned box around a mapped rectangle.
  Rect Bounds(const Rect& r) const {
    Vec2 c4[4];
    Corners(r, c4);
    float x0 = c4[0].x, x1 = c4[0].x, y0 = c4[0].y, y1 = c4[0].y;
    for (const Vec2& p : c4) {
      x0 = std::fmin(x0, p.x), x1 = std::fmax(x1, p.x), y0 = std::fmin(y0, p.y), y1 = std::fmax(y1, p.y);
    }
    return Rect::MinMax({x0, y0}, {x1, y1});
  }
};

inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
inline float Axis(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
inline void SetAxis(Vec2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }
inline Color Multiply(Color a, Color b) {
  auto m = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}
inline Color WithAlpha(Color c, float alpha) {
  const float a = std::fmax(0.0f, std::fmin(1.0f, alpha)) * static_cast<float>(c.a);
  c.a = static_cast<uint8_t>(std::lround(a));
  return c;
}
using engine::LerpColor;

}  // namespace ui
