#pragma once

#include <optional>

#include "generated/game/core/stats/stats.ecs.h"

namespace GoldenTVExtensions {

// A MUL buff of the gold the watched videos add; none when that is not above 0.
std::optional<UnitStatData_Buff> CreateGoldenTVBuff();

}  // namespace GoldenTVExtensions
