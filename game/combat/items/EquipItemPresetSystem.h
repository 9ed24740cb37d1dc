#pragma once

#include <span>

#include "generated/MetaEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class MetaContext;

// Switches the equipment to a requested preset: the tools, clothes, mounts
// and pets worn now are stored in the preset in use and taken off, then the
// requested preset's items are put on. Skins, workers, totems and dungeon
// gear stay as they are.
class EquipItemPresetSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit EquipItemPresetSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(MetaEntity& entity) override;
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  MetaContext& meta_;
};
