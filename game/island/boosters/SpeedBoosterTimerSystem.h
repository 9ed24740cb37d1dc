#pragma once

#include "platform/entities/IExecuteSystem.h"

class Contexts;

// Counts the speed boost down; when it runs out it offers the boost again,
// unless something else is on screen or queued.
class SpeedBoosterTimerSystem final : public entities::IExecuteSystem {
 public:
  explicit SpeedBoosterTimerSystem(Contexts& contexts);
  void Execute() override;

 private:
  Contexts& contexts_;
};
