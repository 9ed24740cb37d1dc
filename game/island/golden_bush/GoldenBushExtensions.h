#pragma once

#include <cstdint>

class ConfigContext;
struct GoldenBushConfigComponent_Level;

namespace GoldenBushExtensions {

// The golden-bush row in force at the player level: the row before the first
// whose level is above it, the last when none is; null below the first row
// and without the configuration.
const GoldenBushConfigComponent_Level* GetGoldenBushLevelData(ConfigContext& config, int32_t currentLevel);

}  // namespace GoldenBushExtensions
