#pragma once

#include <span>

#include "generated/MetaEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class MetaContext;

// Carries out equip requests: the item takes the slot of its type at the
// asked index, and whatever held that slot leaves it. A slot the player's
// level has not opened changes nothing; the request goes either way.
class EquipItemSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit EquipItemSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(MetaEntity& entity) override;
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  MetaContext& meta_;
};
