#pragma once

#include <span>

#include "generated/MetaEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;

// A fired product trigger becomes the product's live entity, keeping its id.
class ShopTriggerSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit ShopTriggerSystem(Contexts& contexts);

  using ReactiveSystem::Execute;

 protected:
  bool Filter(MetaEntity& entity) override { return entity.isShopTrigger(); }
  void Execute(std::span<MetaEntity* const> entities) override;
};
