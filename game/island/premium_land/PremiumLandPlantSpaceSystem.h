#pragma once

#include <optional>

#include "generated/game/core/stats/stats.ecs.h"

// A buff source of the hero's stats. The system itself comes with its
// feature.
class PremiumLandPlantSpaceSystem {
 public:
  // On the main island only: an ADD buff of the premium land's extra plant space.
  static std::optional<UnitStatData_Buff> CreateBuff();
};
