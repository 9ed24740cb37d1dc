#pragma once

#include <span>

#include "generated/MetaEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class MetaContext;

// Carries out upgrade requests: one level, or with max as many as can be
// paid for, each paid in its currency, blueprints and pieces.
class UpgradeItemSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit UpgradeItemSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(MetaEntity& entity) override;
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  MetaContext& meta_;
};
