#pragma once

#include "platform/entities/IExecuteSystem.h"

class Contexts;

// Counts the production boost down while an island is played. The time is
// written in place; listeners hear once per whole second and once more when
// it passes 0.
class ProductionBoosterNPCTimerSystem final : public entities::IExecuteSystem {
 public:
  explicit ProductionBoosterNPCTimerSystem(Contexts& contexts);
  void Execute() override;

 private:
  Contexts& contexts_;
};
