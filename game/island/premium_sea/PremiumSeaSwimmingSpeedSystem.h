#pragma once

#include <optional>
#include <span>

#include "generated/MetaEntity.h"
#include "generated/core/stats/stats.ecs.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;

// Bought premium sea makes the hero swim faster on the main island.
class PremiumSeaSwimmingSpeedSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  static constexpr const char* kSource = "premium_sea_swimming_speed";

  explicit PremiumSeaSwimmingSpeedSystem(Contexts& contexts);

  // On the main island only: a MUL buff of the premium sea's swimming speed.
  static std::optional<UnitStatData_Buff> CreateBuff();

  using ReactiveSystem::Execute;

 protected:
  bool Filter(MetaEntity&) override { return true; }
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  Contexts& contexts_;
};
