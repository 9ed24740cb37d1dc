#pragma once

#include <span>

#include "ecs/Feature.h"
#include "generated/MetaEntity.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class MetaContext;

// The island passes' systems: the claim, then the expiry check.
class IslandPassSystems final : public Feature {
 public:
  explicit IslandPassSystems(Contexts& contexts);
};

// Grants the purchase reward when still due and every due daily reward in
// one popup, then asks for the expiry check.
class ClaimIslandPassRewardSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit ClaimIslandPassRewardSystem(Contexts& contexts);

 protected:
  bool Filter(MetaEntity& entity) override { return entity.isClaimIslandPassReward(); }
  void Execute(std::span<MetaEntity* const> entities) override;
};

// An expired pass loses ad-free play and stays while rewards are due; once
// none are, it goes.
class ExpireIslandPassSystem final : public entities::ReactiveSystem<MetaEntity>, public entities::IInitializeSystem {
 public:
  explicit ExpireIslandPassSystem(Contexts& contexts);
  using ReactiveSystem::Execute;
  void Initialize() override;

 protected:
  bool Filter(MetaEntity& entity) override { return entity.hasIslandPass(); }
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  MetaContext& meta_;
};
