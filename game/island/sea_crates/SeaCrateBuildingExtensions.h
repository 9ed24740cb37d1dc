#pragma once

#include <optional>

#include "framework/utils/DateTime.h"

struct SeaCrateConfigComponent;

namespace SeaCrateBuildingExtensions {

// When the advert boosts are next refilled: the reset schedule's first
// moment after `now`; none without a schedule or when it never fires again.
std::optional<DateTime> NextChancesReset(const SeaCrateConfigComponent& config, DateTime now);

}  // namespace SeaCrateBuildingExtensions
