#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/input/InputExtensions.h"
#include "game/combat/combat/OppositeTeamMatcher.h"
#include "generated/GameEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"

// The area query of all combat code.
namespace EnemyExtensions {

namespace detail {
void WarnFull();
}

// The targetable, living, vulnerable units of the other side (getEnemies)
// or of the owner's own, whose view colliders overlap the circle of `range`
// round the owner, in the physics order. A view with several colliders may
// give its unit more than once. Fills `out` (emptied first) so a caller that
// keeps it allocates nothing.
template <class Condition>
void GetUnitsAround(const GameEntity& owner, bool getEnemies, float range, std::vector<GameEntity*>& out,
                    const Condition& condition) {
  out.clear();
  if (!owner.hasPosition()) return;
  const int32_t count = InputExtensions::detail::Query(owner.position().value.xy(), range);
  const auto hits = InputExtensions::ColliderBuffer();
  for (int32_t i = 0; i < count; ++i) {
    GameEntity* unit = InputExtensions::detail::Linked<GameEntity>(hits[static_cast<size_t>(i)]);
    if (unit == nullptr || !unit->isTargetable() || unit->isDestroyed() || unit->hasInvulnerableUnit()) continue;
    if (getEnemies ? !ProjectileExtensions::IsOppositeTeam(owner, *unit)
                   : !ProjectileExtensions::IsSameTeam(owner, *unit))
      continue;
    if (condition(*unit)) out.push_back(unit);
  }
  if (static_cast<size_t>(count) >= InputExtensions::kColliderBufferSize) detail::WarnFull();
}

inline void GetUnitsAround(const GameEntity& owner, bool getEnemies, float range, std::vector<GameEntity*>& out) {
  GetUnitsAround(owner, getEnemies, range, out, [](const GameEntity&) { return true; });
}

}  // namespace EnemyExtensions
