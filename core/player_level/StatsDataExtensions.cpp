/*
 * Creates the statistics record and changes its performance setting, telling listeners about real
 * changes.
 */
#include "core/player_level/StatsDataExtensions.h"

#include "generated/core/player_level/player_level.ecs.h"

namespace StatsDataExtensions {

StatsData NewStatsData() {
  StatsData stats{};
  // Zero would be a valid index, so -1 stands for none.
  stats.lastChainOfferIndex = -1;
  return stats;
}

bool IsPerformanceModeEnabled(const StatsData& stats) { return stats.isPerformanceModeEnabled; }

void SetPerformanceModeEnabled(StatsData& stats, bool enabled) {
  if (stats.isPerformanceModeEnabled == enabled) return;
  stats.isPerformanceModeEnabled = enabled;
  // Raised after the assignment, so listeners read the new value from the record.
  OnPerformanceModeChanged.Raise(&stats);
}

}  // namespace StatsDataExtensions
