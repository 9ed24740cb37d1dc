#pragma once

#include <memory>
#include <optional>

#include "generated/core/stats/stats.ecs.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ITearDownSystem.h"

class Contexts;
namespace entities {
class Collector;
}

// Counts the order-gold booster down and keeps the hero's order-price buff
// in step with it: the buff goes the frame after the booster ends.
class DoubleOrderGoldBoosterSystem final : public entities::IInitializeSystem,
                                           public entities::IExecuteSystem,
                                           public entities::ITearDownSystem {
 public:
  explicit DoubleOrderGoldBoosterSystem(Contexts& contexts);
  ~DoubleOrderGoldBoosterSystem() override;
  void Initialize() override;
  void Execute() override;
  void TearDown() override;

  // Doubles order gold.
  static std::optional<UnitStatData_Buff> CreateOrderGoldBoosterBuff();

 private:
  Contexts& contexts_;
  std::unique_ptr<entities::Collector> collector_;
};
