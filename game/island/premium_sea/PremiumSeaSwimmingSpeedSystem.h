#pragma once

#include <optional>

#include "generated/game/core/stats/stats.ecs.h"

// A buff source of the hero's stats. The system itself comes with its
// feature.
class PremiumSeaSwimmingSpeedSystem {
 public:
  // On the main island only: a MUL buff of the premium sea's swimming speed.
  static std::optional<UnitStatData_Buff> CreateBuff();
};
