#pragma once

#include <optional>

#include "generated/core/stats/stats.ecs.h"

class MetaContext;

namespace GoldenTVExtensions {

// A MUL buff of the gold the watched videos add; none when that is not above 0.
std::optional<UnitStatData_Buff> CreateGoldenTVBuff();
// How many videos count: more once the larger TV was bought; 0 without the
// golden TV's configuration.
int32_t GetGoldenTVMaxAmount(MetaContext& meta);
// One watched rewarded video: counts up to the maximum and restarts the
// boost's timer; nothing before the golden TV exists. A new count shows
// the golden-TV tooltip.
void AddToGoldenTV(MetaContext& meta);

inline constexpr const char* kTooltipPath = "Prefabs/UI/Tooltips/GoldenTVTooltip";

}  // namespace GoldenTVExtensions
