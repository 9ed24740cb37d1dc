#pragma once

#include <span>

#include "generated/MetaEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;

// Starts the recharge of a rechargeable currency that dropped below its cap,
// and ends it for one at or above the cap, whenever its amount changes.
class StartCurrencyRechargeSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit StartCurrencyRechargeSystem(Contexts& contexts);

  using ReactiveSystem::Execute;

 protected:
  bool Filter(MetaEntity&) override { return true; }
  void Execute(std::span<MetaEntity* const> entities) override;
};
