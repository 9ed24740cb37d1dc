#pragma once

#include <optional>
#include <span>

#include "generated/GameEntity.h"
#include "generated/core/stats/stats.ecs.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;

// Keeps the hero's speed buff in step with the speed booster.
class SpeedBoosterSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit SpeedBoosterSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

  // A MUL buff of the speed booster's multiplier; none without its configuration.
  static std::optional<UnitStatData_Buff> CreateBuff();

 protected:
  bool Filter(GameEntity&) override { return true; }
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  Contexts& contexts_;
};
