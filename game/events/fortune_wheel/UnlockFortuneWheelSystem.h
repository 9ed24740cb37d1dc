#pragma once

#include <span>

#include "generated/MetaEntity.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;

// Gives the player the wheel's spins once its feature unlocks, with the
// schedule's next refill date.
class UnlockFortuneWheelSystem final : public entities::ReactiveSystem<MetaEntity>, public entities::IInitializeSystem {
 public:
  explicit UnlockFortuneWheelSystem(Contexts& contexts);
  using ReactiveSystem::Execute;
  void Initialize() override;

 protected:
  bool Filter(MetaEntity& entity) override;
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  void Unlock();

  Contexts& contexts_;
};
