#pragma once

#include <span>

#include "generated/MetaEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class MetaContext;

// Asks for as many levels as can be paid for on every item that levels up
// by itself, whenever such an item changes and can be upgraded.
class AutoItemUpgradeSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit AutoItemUpgradeSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(MetaEntity& entity) override;
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  MetaContext& meta_;
};
