#pragma once

#include <optional>

struct StatAttribute;

namespace HarvestEffectExtensions {

// The hero's final value of the stat, on `baseOverride` when given; 0
// without hero stats or without that stat.
double HeroStat(const StatAttribute& stat, std::optional<double> baseOverride = std::nullopt);

}  // namespace HarvestEffectExtensions
