#include <string>

#include "framework/script/ScriptText.h"
#include "game/world/interactables/CircleCheckHeroNearbyShape.h"
#include "generated/GameEntity.h"
#include "generated/game/core/common/common.ecs.h"

bool CircleCheckHeroNearbyShape::IsInRange(const GameEntity& hero, const GameEntity& object) const {
  const engine::Vec2 centre = object.position().value.xy() + offset;
  const engine::Vec2 d = hero.position().value.xy() - centre;
  return d.x * d.x + d.y * d.y <= radius * radius;
}

std::string CircleCheckHeroNearbyShape::ToString() const {
  return "Circle radius: " + ScriptText::Of(radius) + ", offset: " + ScriptText::Of(offset);
}
