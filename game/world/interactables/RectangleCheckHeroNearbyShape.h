#pragma once

#include <string>

#include "game/world/interactables/ICheckHeroNearbyShape.h"
#include "platform/engine/Math.h"

// A rectangle of `size` centred on the object's position moved by `offset`;
// its edges count.
class RectangleCheckHeroNearbyShape final : public ICheckHeroNearbyShape {
 public:
  RectangleCheckHeroNearbyShape(engine::Vec2 size, engine::Vec2 offset) : size(size), offset(offset) {}

  bool IsInRange(const GameEntity& hero, const GameEntity& object) const override;
  std::string ToString() const override;

  engine::Vec2 size;
  engine::Vec2 offset;
};
