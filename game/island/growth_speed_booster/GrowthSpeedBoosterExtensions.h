#pragma once

#include "framework/utils/DateTime.h"

class MetaContext;

namespace GrowthSpeedBoosterExtensions {

// Whether `now` lies in a boost window; `remainingTime` is the seconds of
// boost still to come (the running window's rest, queued windows whole).
// Without the booster's record: false and 0.
bool IsGrowthSpeedBoosterActive(const MetaContext& meta, DateTime now, double& remainingTime);
// Queues `duration` seconds after the last window (or from now), keeping
// the newest 19 windows. Without the record nothing happens.
void AddGrowthSpeedBooster(MetaContext& meta, DateTime now, double duration);

}  // namespace GrowthSpeedBoosterExtensions
