#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Math.h"
#include "platform/engine/Rect.h"

namespace physics {

// A 2D shape on its object, in the object's space: it follows the object's
// position and scale (rotation is not applied). Only enabled colliders on
// active objects take part in queries.
class Collider2D : public engine::Behaviour {
 public:
  engine::Vec2 offset;
  // A trigger reports bodies entering it and never stops them.
  bool isTrigger = false;
  // How much of a body's speed into the shape it keeps when bouncing off
  // (the larger of the two shapes' values counts).
  float restitution = 0;

  // Every enabled collider, in the order they were enabled.
  static const std::vector<Collider2D*>& allColliders();

  virtual bool OverlapsCircle(engine::Vec2 center, float radius) const = 0;
  // The shape's axis-aligned bounding box in world space.
  virtual engine::Rect bounds() const = 0;
  // Where a circle at `center` of `radius` overlaps the shape: the unit
  // normal pointing from the shape to the circle and how deep it reaches.
  // False when they do not touch.
  virtual bool CircleContact(engine::Vec2 center, float radius, engine::Vec2& normal, float& depth) const = 0;
  // The world centre of the shape and the object's scale in x and y.
  engine::Vec2 WorldCenter() const;
  engine::Vec2 WorldScale() const;
  // Unique among every collider ever enabled; a new one on each enable.
  uint64_t serial() const { return serial_; }

 protected:
  Collider2D() = default;
  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t serial_ = 0;
};

// A circle; its world radius grows with the larger of the scale's x and y.
class CircleCollider2D final : public Collider2D, public engine::Reflectable {
  ENGINE_REFLECT(CircleCollider2D)
  float radius = 0.5f;

  bool OverlapsCircle(engine::Vec2 center, float queryRadius) const override;
  engine::Rect bounds() const override;
  bool CircleContact(engine::Vec2 center, float circleRadius, engine::Vec2& normal, float& depth) const override;
  float WorldRadius() const;
};

// An axis-aligned box of `size` (full width and height).
class BoxCollider2D final : public Collider2D, public engine::Reflectable {
  ENGINE_REFLECT(BoxCollider2D)
  engine::Vec2 size{1, 1};

  bool OverlapsCircle(engine::Vec2 center, float queryRadius) const override;
  engine::Rect bounds() const override;
  bool CircleContact(engine::Vec2 center, float circleRadius, engine::Vec2& normal, float& depth) const override;
};

}  // namespace physics
