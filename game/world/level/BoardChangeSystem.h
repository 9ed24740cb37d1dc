#pragma once

#include <span>

#include "generated/MetaEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;

// A fired board-change trigger asks for one board upgrade, however many
// fired together.
class BoardChangeSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit BoardChangeSystem(Contexts& contexts);

  using ReactiveSystem::Execute;

 protected:
  bool Filter(MetaEntity&) override { return true; }
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  Contexts& contexts_;
};
