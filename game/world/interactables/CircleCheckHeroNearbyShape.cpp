/*
 * Compares squared distances on x and y, so no root is taken and z plays no part: with radius 5, a
 * hero 3 and 4 away is inside, as 9 + 16 <= 25.
 */
#include "game/world/interactables/CircleCheckHeroNearbyShape.h"

#include "generated/GameEntity.h"
#include "generated/game/core/common/common.ecs.h"

bool CircleCheckHeroNearbyShape::IsInRange(const GameEntity& hero, const GameEntity& object) const {
  const engine::Vec3 h = hero.position().value;
  const engine::Vec3 o = object.position().value;
  const float dx = o.x + offset.x - h.x;
  const float dy = o.y + offset.y - h.y;
  return dx * dx + dy * dy <= radius * radius;
}
