#pragma once

#include <span>

#include "generated/MetaEntity.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ReactiveSystem.h"

class ConfigContext;
class Contexts;
class MetaContext;

// Unlocks completing several orders with one swipe once the player reaches
// the configured level; the unlock is never taken back.
class UnlockMultiOrderSystem final : public entities::ReactiveSystem<MetaEntity>, public entities::IInitializeSystem {
 public:
  explicit UnlockMultiOrderSystem(Contexts& contexts);

  using ReactiveSystem::Execute;
  void Initialize() override;

 protected:
  bool Filter(MetaEntity& entity) override;
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  void Check();

  MetaContext& meta_;
  ConfigContext& config_;
};
