#pragma once

class GameEntity;

// The area around a world object in which the hero counts as near it.
class ICheckHeroNearbyShape {
 public:
  virtual ~ICheckHeroNearbyShape() = default;
  // `hero` and `object` both carry positions.
  virtual bool IsInRange(const GameEntity& hero, const GameEntity& object) const = 0;
};
