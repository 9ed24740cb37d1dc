#pragma once

#include <span>

#include "generated/MetaEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class MetaContext;

// Every level-rewards record made while a dungeon event lives counts as one
// passed level of its track; the status is not asked and nothing caps it.
class DungeonEventProgressionSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit DungeonEventProgressionSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(MetaEntity&) override { return true; }
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  MetaContext& meta_;
};
