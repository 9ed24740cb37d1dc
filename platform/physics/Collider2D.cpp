#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"

namespace physics {

namespace {

std::vector<Collider2D*>& Enabled() {
  static std::vector<Collider2D*> colliders;
  return colliders;
}

}  // namespace

const std::vector<Collider2D*>& Collider2D::allColliders() { return Enabled(); }

void Collider2D::OnEnable() { Enabled().push_back(this); }

void Collider2D::OnDisable() { std::erase(Enabled(), this); }

engine::Vec2 Collider2D::WorldScale() const {
  const engine::Vec3 s = gameObject()->lossyScale();
  return {std::fabs(s.x), std::fabs(s.y)};
}

engine::Vec2 Collider2D::WorldCenter() const {
  const engine::Vec3 p = gameObject()->position();
  const engine::Vec2 s = WorldScale();
  return {p.x + offset.x * s.x, p.y + offset.y * s.y};
}

const engine::FieldTable<CircleCollider2D>& CircleCollider2D::Fields() {
  static const engine::FieldTable<CircleCollider2D> table =
      engine::FieldTable<CircleCollider2D>()
          .Field("radius", &CircleCollider2D::radius)
          .Field("offset", static_cast<engine::Vec2 CircleCollider2D::*>(&Collider2D::offset));
  return table;
}

bool CircleCollider2D::OverlapsCircle(engine::Vec2 center, float queryRadius) const {
  const engine::Vec2 s = WorldScale();
  const float r = radius * std::max(s.x, s.y) + queryRadius;
  const engine::Vec2 d = center - WorldCenter();
  return d.x * d.x + d.y * d.y <= r * r;
}

engine::Rect CircleCollider2D::bounds() const {
  const engine::Vec2 s = WorldScale();
  const float r = radius * std::max(s.x, s.y);
  const engine::Vec2 c = WorldCenter();
  return {c.x - r, c.y - r, 2 * r, 2 * r};
}

const engine::FieldTable<BoxCollider2D>& BoxCollider2D::Fields() {
  static const engine::FieldTable<BoxCollider2D> table =
      engine::FieldTable<BoxCollider2D>()
          .Field("size", &BoxCollider2D::size)
          .Field("offset", static_cast<engine::Vec2 BoxCollider2D::*>(&Collider2D::offset));
  return table;
}

bool BoxCollider2D::OverlapsCircle(engine::Vec2 center, float queryRadius) const {
  const engine::Vec2 s = WorldScale();
  const engine::Vec2 c = WorldCenter();
  const float hx = size.x * s.x / 2, hy = size.y * s.y / 2;
  // The box's point nearest to the circle's centre.
  const float nx = std::clamp(center.x, c.x - hx, c.x + hx);
  const float ny = std::clamp(center.y, c.y - hy, c.y + hy);
  const float dx = center.x - nx, dy = center.y - ny;
  return dx * dx + dy * dy <= queryRadius * queryRadius;
}

engine::Rect BoxCollider2D::bounds() const {
  const engine::Vec2 s = WorldScale();
  const engine::Vec2 c = WorldCenter();
  const float w = size.x * s.x, h = size.y * s.y;
  return {c.x - w / 2, c.y - h / 2, w, h};
}

}  // namespace physics
