#pragma once

#include <span>
#include <vector>

#include "generated/MetaEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
namespace entities {
class Group;
}

// A fired material listener re-evaluates which plant kinds of the world are
// unlocked: the plant script's "material_list" decides each kind's Locked
// flag. A kind the list does not name counts as locked.
class MaterialChangeSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit MaterialChangeSystem(Contexts& contexts);

  using ReactiveSystem::Execute;

  // Sets every meta plant's Locked from the world's plant script.
  static void RefreshLocks(Contexts& contexts);

 protected:
  bool Filter(MetaEntity&) override { return true; }
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  Contexts& contexts_;
};
