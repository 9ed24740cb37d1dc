/*
 * Keeps growth boosts as a list of start and end windows in the meta context. Adding chains each
 * new window behind the latest end, so the query can sum the windows without counting a second
 * twice.
 */
#include "game/island/growth_speed_booster/GrowthSpeedBoosterExtensions.h"

#include <algorithm>
#include <utility>

#include "generated/MetaContext.h"
#include "generated/game/island/growth_speed_booster/growth_speed_booster.ecs.h"

namespace GrowthSpeedBoosterExtensions {

namespace {

constexpr size_t kMaxWindows = 19;

}  // namespace

bool IsGrowthSpeedBoosterActive(const MetaContext& meta, DateTime now, double& remainingTime) {
  remainingTime = 0;
  if (!meta.hasGrowthSpeedBooster()) return false;
  bool active = false;
  for (const auto& [start, end] : meta.growthSpeedBooster().boosts) {
    if (start <= now && now <= end) active = true;
    // A window from 0 to 100 seen at 30 gives min(100, 70) = 70; one not yet begun gives its whole
    // length.
    if (end >= now) remainingTime += std::min(end.SecondsSince(start), end.SecondsSince(now));
  }
  return active;
}

void AddGrowthSpeedBooster(MetaContext& meta, DateTime now, double duration) {
  if (!meta.hasGrowthSpeedBooster()) return;
  auto boosts = meta.growthSpeedBooster().boosts;
  DateTime start = now;
  for (const auto& window : boosts)
    if (window.second > start) start = window.second;
  boosts.emplace_back(start, start.AddSeconds(duration));
  // One window goes in per call, so dropping the front one brings 20 back to 19.
  if (boosts.size() >= kMaxWindows + 1) boosts.erase(boosts.begin());
  meta.ReplaceGrowthSpeedBooster(std::move(boosts));
}

}  // namespace GrowthSpeedBoosterExtensions
