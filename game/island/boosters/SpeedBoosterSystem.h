#pragma once

#include <optional>

#include "generated/game/core/stats/stats.ecs.h"

// A buff source of the hero's stats. The system itself comes with its
// feature.
class SpeedBoosterSystem {
 public:
  // A MUL buff of the speed booster's multiplier; none without its configuration.
  static std::optional<UnitStatData_Buff> CreateBuff();
};
