#pragma once

#include <span>

#include "generated/MetaEntity.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class MetaContext;

// Refills the wheel's spins on request once its reset date passed; the
// spins of the old period are not carried over.
class RefreshFortuneWheelSystem final : public entities::ReactiveSystem<MetaEntity>,
                                        public entities::IInitializeSystem {
 public:
  explicit RefreshFortuneWheelSystem(Contexts& contexts);
  using ReactiveSystem::Execute;
  void Initialize() override;

  // The spins of a new period, from now; the flag is left to the caller.
  static void Refill(MetaContext& meta);

 protected:
  bool Filter(MetaEntity& entity) override;
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  void Refresh(MetaEntity& wheel);

  Contexts& contexts_;
};
