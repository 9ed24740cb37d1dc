#pragma once

#include <optional>

#include "generated/game/core/stats/stats.ecs.h"

// A buff source of the hero's stats. The system itself comes with its
// feature.
class DoubleOrderGoldBoosterSystem {
 public:
  // Doubles order gold.
  static std::optional<UnitStatData_Buff> CreateOrderGoldBoosterBuff();
};
