#pragma once

#include <optional>

#include "game/world/level/PendingLevelSystems.h"
#include "generated/game/core/stats/stats.ecs.h"

// A buff source of the hero's stats; as a level system it is still empty.
class DoubleOrderGoldBoosterSystem final : public PendingLevelSystem {
 public:
  explicit DoubleOrderGoldBoosterSystem(Contexts&) {}

  // Doubles order gold.
  static std::optional<UnitStatData_Buff> CreateOrderGoldBoosterBuff();
};
