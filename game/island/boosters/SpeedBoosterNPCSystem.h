#pragma once

#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"

class Contexts;

// The speed-booster NPC offers its boost once per stop: the hero stands by
// it for more than a second, and must walk again before the next offer.
// Nothing here creates the NPC.
class SpeedBoosterNPCSystem final : public entities::IInitializeSystem, public entities::IExecuteSystem {
 public:
  static constexpr const char* kContextUI = "Prefabs/UI/ContextUIs/SpeedBoosterContextUI";

  explicit SpeedBoosterNPCSystem(Contexts& contexts) : contexts_(contexts) {}
  void Initialize() override {}
  void Execute() override;

 private:
  Contexts& contexts_;
  bool canShow_ = false;
};
