#pragma once

#include <string>

#include "game/world/interactables/ICheckHeroNearbyShape.h"
#include "platform/engine/Math.h"

// A circle around the object's position moved by `offset`; its rim counts.
class CircleCheckHeroNearbyShape final : public ICheckHeroNearbyShape {
 public:
  CircleCheckHeroNearbyShape(float radius, engine::Vec2 offset) : radius(radius), offset(offset) {}

  bool IsInRange(const GameEntity& hero, const GameEntity& object) const override;
  std::string ToString() const override;

  float radius;
  engine::Vec2 offset;
};
