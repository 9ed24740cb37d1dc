#pragma once

#include <optional>

#include "game/world/level/PendingLevelSystems.h"
#include "generated/game/core/stats/stats.ecs.h"

// A buff source of the hero's stats; as a level system it is still empty.
class SpeedBoosterSystem final : public PendingLevelSystem {
 public:
  explicit SpeedBoosterSystem(Contexts&) {}

  // A MUL buff of the speed booster's multiplier; none without its configuration.
  static std::optional<UnitStatData_Buff> CreateBuff();
};
