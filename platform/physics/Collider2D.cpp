/*
 * Keeps the list of enabled colliders and works out each shape's world centre, size, bounds and
 * circle overlap. The geometry is not cached: each call reads the object's position, rotation and
 * scale again, so a result holds only until the object changes. Enabling appends to the list that
 * allColliders() hands out by reference, and disabling removes from it, so indices into it last
 * only until the next such change.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/GameObject.h"
#include "platform/physics/World2D.h"

namespace physics {

namespace {

std::vector<Collider2D*>& Enabled() {
  static std::vector<Collider2D*> colliders;
  return colliders;
}

// `v` turned counter-clockwise by `degrees`; exact when there is no turn.
engine::Vec2 Turn(engine::Vec2 v, float degrees) {
  if (degrees == 0) return v;
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  const float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A shape's own size field, then the fields every shape has.
template <class T, class F>
engine::FieldTable<T> ShapeFields(const char* sizeName, F T::*size) {
  // Pointers to the base's fields have type Collider2D::*, so each is cast to the T::* of this
  // table.
  return engine::FieldTable<T>()
      .Field(sizeName, size)
      .Field("offset", static_cast<engine::Vec2 T::*>(&Collider2D::offset))
      .Field("isTrigger", static_cast<bool T::*>(&Collider2D::isTrigger))
      .Field("restitution", static_cast<float T::*>(&Collider2D::restitution))
      .Field("friction", static_cast<float T::*>(&Collider2D::friction))
      .Field("density", static_cast<float T::*>(&Collider2D::density));
}

}  // namespace

const std::vector<Collider2D*>& Collider2D::allColliders() { return Enabled(); }

void Collider2D::OnEnable() {
  static uint64_t next = 0;
  // The fresh number lets the query grid notice a collider that was disabled and enabled again,
  // even at the same address and list position.
  serial_ = ++next;
  Enabled().push_back(this);
}

void Collider2D::OnDisable() {
  World2D::Forget(*this);
  // Erasing keeps the others in enable order, the order in which circle queries report their hits.
  std::erase(Enabled(), this);
}

engine::Vec2 Collider2D::WorldScale() const {
  const engine::Vec3 s = gameObject()->lossyScale();
  return {std::fabs(s.x), std::fabs(s.y)};
}

float Collider2D::WorldRotation() const { return gameObject()->rotation(); }

engine::Vec2 Collider2D::WorldCenter() const {
  const engine::Vec3 p = gameObject()->position();
  const engine::Vec2 s = WorldScale();
  // The offset is scaled before it is turned: offset (1, 0) with scale (2, 1) and a 90 degree
  // rotation puts the centre 2 above the object.
  const engine::Vec2 turned = Turn({offset.x * s.x, offset.y * s.y}, WorldRotation());
  return {p.x + turned.x, p.y + turned.y};
}

const engine::FieldTable<CircleCollider2D>& CircleCollider2D::Fields() {
  static const engine::FieldTable<CircleCollider2D> table = ShapeFields("radius", &CircleCollider2D::radius);
  return table;
}

bool CircleCollider2D::OverlapsCircle(engine::Vec2 center, float queryRadius) const {
  const float r = WorldRadius() + queryRadius;
  const engine::Vec2 d = center - WorldCenter();
  return d.x * d.x + d.y * d.y <= r * r;
}

float CircleCollider2D::WorldRadius() const {
  const engine::Vec2 s = WorldScale();
  return radius * std::max(s.x, s.y);
}

engine::Rect CircleCollider2D::bounds() const {
  const float r = WorldRadius();
  const engine::Vec2 c = WorldCenter();
  return {c.x - r, c.y - r, 2 * r, 2 * r};
}

const engine::FieldTable<BoxCollider2D>& BoxCollider2D::Fields() {
  static const engine::FieldTable<BoxCollider2D> table = ShapeFields("size", &BoxCollider2D::size);
  return table;
}

engine::Vec2 BoxCollider2D::WorldHalfSize() const {
  const engine::Vec2 s = WorldScale();
  return {size.x * s.x / 2, size.y * s.y / 2};
}

bool BoxCollider2D::OverlapsCircle(engine::Vec2 center, float queryRadius) const {
  const engine::Vec2 c = WorldCenter();
  const engine::Vec2 h = WorldHalfSize();
  // The circle's centre in the box's own frame, then the box's point nearest to it.
  const engine::Vec2 local = Turn(center - c, -WorldRotation());
  // Zero when the centre lies within the box's extent on this axis: with h.x = 1, local.x = 3
  // gives 2 and 0.5 gives 0.
  const float dx = local.x - std::clamp(local.x, -h.x, h.x);
  const float dy = local.y - std::clamp(local.y, -h.y, h.y);
  return dx * dx + dy * dy <= queryRadius * queryRadius;
}

engine::Rect BoxCollider2D::bounds() const {
  const engine::Vec2 c = WorldCenter();
  const engine::Vec2 h = WorldHalfSize();
  // The turned half axes' absolute parts add up to the half extents: a 2 by 2 box at 45 degrees
  // gets 0.707 + 0.707 = 1.414.
  const engine::Vec2 x = Turn({h.x, 0}, WorldRotation()), y = Turn({0, h.y}, WorldRotation());
  const float w = std::fabs(x.x) + std::fabs(y.x), t = std::fabs(x.y) + std::fabs(y.y);
  return {c.x - w, c.y - t, 2 * w, 2 * t};
}

}  // namespace physics
