/*
 * Decides whether the hero stands within a circle or rectangle placed around an object. Both
 * shapes shift their centre by `offset`, ignore z and count the border as inside.
 */
#include <string>

#include "framework/script/ScriptText.h"
#include "game/world/interactables/CircleCheckHeroNearbyShape.h"
#include "game/world/interactables/RectangleCheckHeroNearbyShape.h"
#include "generated/GameEntity.h"
#include "generated/core/common/common.ecs.h"

bool CircleCheckHeroNearbyShape::IsInRange(const GameEntity& hero, const GameEntity& object) const {
  const engine::Vec2 centre = object.position().value.xy() + offset;
  const engine::Vec2 d = hero.position().value.xy() - centre;
  // Compares squares, which needs no root: with radius 5, a hero 3 across and 4 up gives 25 <= 25
  // and is in range.
  return d.x * d.x + d.y * d.y <= radius * radius;
}

std::string CircleCheckHeroNearbyShape::ToString() const {
  return "Circle radius: " + ScriptText::Of(radius) + ", offset: " + ScriptText::Of(offset);
}

bool RectangleCheckHeroNearbyShape::IsInRange(const GameEntity& hero, const GameEntity& object) const {
  // Bounds summed in this order so a hero standing on an edge is inside.
  const engine::Vec3 o = object.position().value;
  const engine::Vec3 h = hero.position().value;
  // `size` is the full extent: an object at x 10 with width 4 and offset 1 covers x from 9 to 13.
  return h.x >= o.x - size.x / 2 + offset.x && h.x <= o.x + size.x / 2 + offset.x &&
         h.y >= o.y - size.y / 2 + offset.y && h.y <= o.y + size.y / 2 + offset.y;
}

std::string RectangleCheckHeroNearbyShape::ToString() const {
  return "Rectangle size: " + ScriptText::Of(size) + ", offset: " + ScriptText::Of(offset);
}
