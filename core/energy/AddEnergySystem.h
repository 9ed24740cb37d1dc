#pragma once

#include <span>

#include "generated/MetaEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class MetaContext;

// Handles energy requests: a watched advert takes one advert chance, a paid
// refill spends its cost when it can be afforded; either adds the energy
// and flies it to the counter. Every request entity is destroyed.
class AddEnergySystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  static constexpr const char* kEnergy = "energy";
  static constexpr int kMaxFlights = 20;

  explicit AddEnergySystem(Contexts& contexts);

  using ReactiveSystem::Execute;

 protected:
  bool Filter(MetaEntity& entity) override { return entity.hasAddEnergy(); }
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  MetaContext& meta;
};
