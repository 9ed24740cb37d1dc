#pragma once

#include "game/world/interactables/ICheckHeroNearbyShape.h"
#include "platform/engine/Math.h"

// A circle round the object's position moved by `offset`, its edge included.
class CircleCheckHeroNearbyShape final : public ICheckHeroNearbyShape {
 public:
  CircleCheckHeroNearbyShape(float radius, engine::Vec2 offset) : radius(radius), offset(offset) {}
  bool IsInRange(const GameEntity& hero, const GameEntity& object) const override;

  float radius;
  engine::Vec2 offset;
};
