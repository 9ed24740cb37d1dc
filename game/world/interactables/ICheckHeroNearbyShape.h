#pragma once

#include <string>

class GameEntity;

// The area around a world object in which the hero counts as near it.
class ICheckHeroNearbyShape {
 public:
  virtual ~ICheckHeroNearbyShape() = default;
  // Both entities carry a position; `hero` is tested against `object`'s area.
  virtual bool IsInRange(const GameEntity& hero, const GameEntity& object) const = 0;
  virtual std::string ToString() const = 0;
};
