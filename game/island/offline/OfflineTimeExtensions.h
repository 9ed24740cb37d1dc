#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/utils/DateTime.h"

class GameContext;
class MetaContext;

// Time spent away, made up on return: each scope moves its timers forward
// by the seconds since its record's date, once per saved interval.
namespace OfflineTimeExtensions {

// The pets' idle gain: `gain` of each id of `materials` (repeats allowed),
// over `duration` seconds.
struct PetGain {
  int32_t gain = 0;
  std::vector<std::string> materials;
  double duration = 0;
};

// The longest absence any timer here needs: every timer that the time away
// feeds is full, run out or at its cap well within a year, so a longer
// absence gives the same state and is counted as a year.
inline constexpr double kMaxTimeAway = 365.0 * 86400;

// Seconds away from `lastDate` to `now`, as the catch-up counts them: none
// for a date that did not read (unset, or before any save of the game could
// be written) or that lies ahead of now, and at most kMaxTimeAway.
double TimeAway(const DateTime& lastDate, const DateTime& now);

void MetaOfflineTime(const DateTime& lastDate);
void WorldOfflineTime(const std::string& worldId, const DateTime& lastDate);
void MapOfflineTime(const DateTime& lastDate);

void BoosterOfflineTime(float offlineTime, MetaContext& meta);
void ProducersOfflineTime(float offlineTime, MetaContext& meta, GameContext& game);
PetGain PetIdleGain(float offlineTime);

// Forgets what was applied, so every scope's next call applies its interval;
// the reload paths call it before the game restarts.
void ClearLastDate();

}  // namespace OfflineTimeExtensions
