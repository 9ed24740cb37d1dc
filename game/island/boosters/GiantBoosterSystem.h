#pragma once

#include "generated/core/stats/stats.ecs.h"
#include "platform/entities/IExecuteSystem.h"

class Contexts;

// Runs the giant booster's life cycle; while its effect holds, the hero
// harvests and collects in wider circles and shows as a giant.
class GiantBoosterSystem final : public entities::IExecuteSystem {
 public:
  explicit GiantBoosterSystem(Contexts& contexts) : contexts_(contexts) {}
  void Execute() override;

  static void EnableBooster(Contexts& contexts);
  static void DisableBooster(Contexts& contexts);
  // The buff on each of the two radii.
  static UnitStatData_Buff CreateBuff();
  // Developer-console command "reset_giant_booster".
  static void ResetGiantBooster();

 private:
  Contexts& contexts_;
};
