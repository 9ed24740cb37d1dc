#pragma once

#include <optional>
#include <span>

#include "generated/MetaEntity.h"
#include "generated/core/stats/stats.ecs.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;

// Bought premium land raises the hero's plant limit by its extra space.
class PremiumLandPlantSpaceSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  static constexpr const char* kSource = "premium_land_extra_space";

  explicit PremiumLandPlantSpaceSystem(Contexts& contexts);

  // On the main island only: an ADD buff of the premium land's extra plant space.
  static std::optional<UnitStatData_Buff> CreateBuff();

  using ReactiveSystem::Execute;

 protected:
  bool Filter(MetaEntity&) override { return true; }
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  Contexts& contexts_;
};
