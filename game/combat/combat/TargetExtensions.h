#pragma once

#include "generated/GameEntity.h"
#include "generated/game/combat/combat/combat.ecs.h"

namespace TargetExtensions {

// Entities are pooled: a stored target counts only while its entity lives
// with the creation index it had when chosen.
inline bool IsValid(const TargetComponent& target) {
  const GameEntity* entity = target.entity.Get();
  return entity != nullptr && entity->isEnabled() && entity->creationIndex() == target.creationIndex;
}

}  // namespace TargetExtensions
