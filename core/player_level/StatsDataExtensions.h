#pragma once

#include "framework/utils/Event.h"

struct StatsData;

// The statistics record is generated plain data; what it does beyond its
// fields lives here.
namespace StatsDataExtensions {

// A new player's record: every field empty or zero, but no chain offer seen.
StatsData NewStatsData();

bool IsPerformanceModeEnabled(const StatsData& stats);
// Raises OnPerformanceModeChanged with the record only when the value changes.
void SetPerformanceModeEnabled(StatsData& stats, bool enabled);

inline Event<StatsData*> OnPerformanceModeChanged;

}  // namespace StatsDataExtensions
