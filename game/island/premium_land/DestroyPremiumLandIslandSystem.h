/*
 * Listens to the meta context but acts on the game context, which is why it keeps contexts_ beside
 * the collector handed to its base.
 */
#pragma once

#include <span>

#include "generated/MetaEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;

// Bought premium land takes the offer island away.
class DestroyPremiumLandIslandSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit DestroyPremiumLandIslandSystem(Contexts& contexts);

  using ReactiveSystem::Execute;

 protected:
  bool Filter(MetaEntity& entity) override;
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  Contexts& contexts_;
};
