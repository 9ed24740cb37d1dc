#pragma once

#include <span>

#include "generated/MetaEntity.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ReactiveSystem.h"

class ConfigContext;
class Contexts;
class MetaContext;

// Refills the energy's advert chances once their reset date has passed, when
// offline time asks for it; before that date the request changes nothing.
class RefreshEnergyAdChancesSystem final : public entities::ReactiveSystem<MetaEntity>,
                                           public entities::IInitializeSystem {
 public:
  explicit RefreshEnergyAdChancesSystem(Contexts& contexts);

  // The time away applied while loading flagged the energy already.
  void Initialize() override;
  using ReactiveSystem::Execute;

 protected:
  bool Filter(MetaEntity&) override { return true; }
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  void Refresh(MetaEntity& entity);

  ConfigContext& config;
  MetaContext& meta;
};
