#include "game/island/growth_speed_booster/GrowthSpeedBoosterExtensions.h"

#include <algorithm>

#include "generated/MetaContext.h"
#include "generated/game/island/growth_speed_booster/growth_speed_booster.ecs.h"

namespace GrowthSpeedBoosterExtensions {

bool IsGrowthSpeedBoosterActive(const MetaContext& meta, DateTime now, double& remainingTime) {
  remainingTime = 0;
  if (!meta.hasGrowthSpeedBooster()) return false;
  bool active = false;
  for (const auto& [start, end] : meta.growthSpeedBooster().boosts) {
    if (start <= now && now <= end) active = true;
    if (end >= now) remainingTime += std::min(end.SecondsSince(start), end.SecondsSince(now));
  }
  return active;
}

}  // namespace GrowthSpeedBoosterExtensions
