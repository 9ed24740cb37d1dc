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

void Collider2D::OnEnable() {
  static uint64_t next = 0;
  serial_ = ++next;
  Enabled().push_back(this);
}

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
          .Field("offset", static_cast<engine::Vec2 CircleCollider2D::*>(&Collider2D::offset))
          .Field("isTrigger", static_cast<bool CircleCollider2D::*>(&Collider2D::isTrigger))
          .Field("restitution", static_cast<float CircleCollider2D::*>(&Collider2D::restitution));
  return table;
}

bool CircleCollider2D::OverlapsCircle(engine::Vec2 center, float queryRadius) const {
  const engine::Vec2 s = WorldScale();
  const float r = radius * std::max(s.x, s.y) + queryRadius;
  const engine::Vec2 d = center - WorldCenter();
  return d.x * d.x + d.y * d.y <= r * r;
}

float CircleCollider2D::WorldRadius() const {
  const engine::Vec2 s = WorldScale();
  return radius * std::max(s.x, s.y);
}

bool CircleCollider2D::CircleContact(engine::Vec2 center, float circleRadius, engine::Vec2& normal,
                                     float& depth) const {
  const engine::Vec2 d = center - WorldCenter();
  const float reach = WorldRadius() + circleRadius;
  const float distSq = d.x * d.x + d.y * d.y;
  if (distSq >= reach * reach) return false;
  const float dist = std::sqrt(distSq);
  // Dead centre: push straight up, so the answer never depends on rounding.
  normal = dist > 1e-6f ? d * (1 / dist) : engine::Vec2{0, 1};
  depth = reach - dist;
  return true;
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
          .Field("offset", static_cast<engine::Vec2 BoxCollider2D::*>(&Collider2D::offset))
          .Field("isTrigger", static_cast<bool BoxCollider2D::*>(&Collider2D::isTrigger))
          .Field("restitution", static_cast<float BoxCollider2D::*>(&Collider2D::restitution));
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

bool BoxCollider2D::CircleContact(engine::Vec2 center, float circleRadius, engine::Vec2& normal, float& depth) const {
  const engine::Vec2 s = WorldScale();
  const engine::Vec2 c = WorldCenter();
  const float hx = size.x * s.x / 2, hy = size.y * s.y / 2;
  const float nx = std::clamp(center.x, c.x - hx, c.x + hx);
  const float ny = std::clamp(center.y, c.y - hy, c.y + hy);
  const float dx = center.x - nx, dy = center.y - ny;
  const float distSq = dx * dx + dy * dy;
  if (distSq > 1e-12f) {
    if (distSq >= circleRadius * circleRadius) return false;
    const float dist = std::sqrt(distSq);
    normal = {dx / dist, dy / dist};
    depth = circleRadius - dist;
    return true;
  }
  // The centre is inside the box: out through the nearest side.
  const float px = hx - std::fabs(center.x - c.x), py = hy - std::fabs(center.y - c.y);
  if (px < py) {
    normal = {center.x < c.x ? -1.0f : 1.0f, 0};
    depth = px + circleRadius;
  } else {
    normal = {0, center.y < c.y ? -1.0f : 1.0f};
    depth = py + circleRadius;
  }
  return true;
}

engine::Rect BoxCollider2D::bounds() const {
  const engine::Vec2 s = WorldScale();
  const engine::Vec2 c = WorldCenter();
  const float w = size.x * s.x, h = size.y * s.y;
  return {c.x - w / 2, c.y - h / 2, w, h};
}

}  // namespace physics
