/*
 * Chooses the spawn time for a world from the bought tier, falling back to the world's plain
 * value.
 */
#include "game/island/boosters/BoostedSpawnTimeExtensions.h"

#include <algorithm>
#include <cstdint>

#include "generated/MetaContext.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/world/level/level.ecs.h"

namespace BoostedSpawnTimeExtensions {

float GetBaseSpawnTime(const MetaContext& meta, const WorldConfigComponent& world) {
  if (!meta.hasBoostedSpawnTime() || world.boostedSpawnTime.empty()) return world.spawnTime;
  // The empty check above has to come first: an empty table would make last -1, and std::clamp
  // requires its lower bound not to exceed the upper. With four entries, index 7 reads entry 3 and
  // index -1 reads entry 0.
  const int32_t last = static_cast<int32_t>(world.boostedSpawnTime.size()) - 1;
  return world.boostedSpawnTime[static_cast<size_t>(std::clamp(meta.boostedSpawnTime().index, 0, last))];
}

}  // namespace BoostedSpawnTimeExtensions
