#pragma once

#include <span>

#include "generated/MetaEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class MetaContext;

// Carries out salvage requests: what the item's levels cost comes back and
// the item returns to level 1 with its pieces and rarity. An item whose type
// has no upgrade table keeps everything.
class SalvageItemSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit SalvageItemSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(MetaEntity& entity) override;
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  MetaContext& meta_;
};
