/*
 * Keeps a list of timed reasons on a unit, where the mere presence of the component means
 * invulnerable. Removing the last reason must therefore remove the component too.
 */
#include "game/combat/combat/InvulnerableUnitExtensions.h"

#include <algorithm>

#include "generated/GameEntity.h"
#include "generated/game/combat/combat/combat.ecs.h"

namespace InvulnerableUnitExtensions {

void AddInvulnerability(GameEntity& entity, const std::string& id, float duration) {
  if (!entity.hasInvulnerableUnit()) entity.AddInvulnerableUnit({});
  // Reasons aren't merged: adding the same id twice keeps two entries with separate durations.
  entity.invulnerableUnit().data.push_back({id, duration});
}

void RemoveInvulnerability(GameEntity& entity, const std::string& id) {
  if (!entity.hasInvulnerableUnit()) return;
  auto& data = entity.invulnerableUnit().data;
  std::erase_if(data, [&](const InvulnerableUnitComponent_Data& entry) { return entry.id == id; });
  if (data.empty()) entity.RemoveInvulnerableUnit();
}

bool IsInvulnerable(const GameEntity& entity) { return entity.hasInvulnerableUnit(); }

}  // namespace InvulnerableUnitExtensions
