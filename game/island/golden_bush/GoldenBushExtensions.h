#pragma once

#include <cstdint>
#include <optional>

#include "framework/utils/DateTime.h"

class ConfigContext;
class MetaContext;
struct GoldenBushConfigComponent;
struct GoldenBushConfigComponent_Level;

namespace GoldenBushExtensions {

// The golden-bush row in force at the player level: the row before the first
// whose level is above it, the last when none is; null below the first row
// and without the configuration.
const GoldenBushConfigComponent_Level* GetGoldenBushLevelData(ConfigContext& config, int32_t currentLevel);
// The row in force at the meta context's player level (1 without one).
const GoldenBushConfigComponent_Level* GetGoldenBushLevelData(ConfigContext& config, const MetaContext& meta);

// Only the latest boost window counts, so a newer one replaces an older one
// even when the older would run longer. With a window: the seconds from now
// to its end and its length, and whether it still runs; without: 0, 1, false.
bool IsGoldenBushBoosterActive(const MetaContext& meta, DateTime now, double& remainingTime, double& totalTime);

// When the advert chances are next refilled: the reset schedule's first
// moment after `now`; none without a schedule or when it never fires again.
std::optional<DateTime> NextChancesReset(const GoldenBushConfigComponent& config, DateTime now);

}  // namespace GoldenBushExtensions
