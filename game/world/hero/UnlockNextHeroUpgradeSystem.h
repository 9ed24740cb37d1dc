#pragma once

#include <span>

#include "generated/MetaEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;

// Buys the next hero skill when asked: in order, at its player level, for
// its price. The skill counts only once its price is spent; a request that
// cannot be met goes without effect.
class UnlockNextHeroUpgradeSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit UnlockNextHeroUpgradeSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(MetaEntity& entity) override;
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  void Unlock();

  Contexts& contexts_;
};
