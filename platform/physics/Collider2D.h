#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Math.h"
#include "platform/engine/Rect.h"

class b2Body;
class b2Fixture;

namespace physics {

class Rigidbody2D;

// A 2D shape on its object, in the object's space: it follows the object's
// position, rotation and scale. Only enabled colliders on active objects take
// part in queries and in the world's steps.
class Collider2D : public engine::Behaviour {
 public:
  engine::Vec2 offset;
  // A trigger reports bodies entering it and never stops them.
  bool isTrigger = false;
  // How much of a body's speed into the shape it keeps when bouncing off
  // (the larger of the two shapes' values counts).
  float restitution = 0;
  // Sliding resistance; two shapes in contact use the root of the product.
  // Frictionless unless set.
  float friction = 0;
  // Mass per unit of area, for a shape on a dynamic body.
  float density = 1;

  // Every enabled collider, in the order they were enabled.
  static const std::vector<Collider2D*>& allColliders();

  virtual bool OverlapsCircle(engine::Vec2 center, float radius) const = 0;
  // The shape's axis-aligned bounding box in world space.
  virtual engine::Rect bounds() const = 0;
  // The world centre of the shape, the object's scale in x and y and its
  // rotation in degrees.
  engine::Vec2 WorldCenter() const;
  engine::Vec2 WorldScale() const;
  float WorldRotation() const;
  // Unique among every collider ever enabled; a new one on each enable.
  uint64_t serial() const { return serial_; }

  // The world's copy of the shape: only World2D reads or writes it.
  struct Mirror {
    b2Body* body = nullptr;  // its own static body, or the dynamic body it is part of
    b2Fixture* fixture = nullptr;
    Rigidbody2D* owner = nullptr;  // the dynamic body, or null for a static shape
    float key[10]{};               // what the fixture was made from
  };
  Mirror& mirror() { return mirror_; }

 protected:
  Collider2D() = default;
  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t serial_ = 0;
  Mirror mirror_;
};

// A circle; its world radius grows with the larger of the scale's x and y.
class CircleCollider2D final : public Collider2D, public engine::Reflectable {
  ENGINE_REFLECT(CircleCollider2D)
  float radius = 0.5f;

  bool OverlapsCircle(engine::Vec2 center, float queryRadius) const override;
  engine::Rect bounds() const override;
  float WorldRadius() const;
};

// A box of `size` (full width and height), turned with its object.
class BoxCollider2D final : public Collider2D, public engine::Reflectable {
  ENGINE_REFLECT(BoxCollider2D)
  engine::Vec2 size{1, 1};

  bool OverlapsCircle(engine::Vec2 center, float queryRadius) const override;
  engine::Rect bounds() const override;
  // Half the width and height in world units, before the turn.
  engine::Vec2 WorldHalfSize() const;
};

}  // namespace physics
