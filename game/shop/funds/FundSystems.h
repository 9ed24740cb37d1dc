#pragma once

#include <memory>
#include <span>

#include "ecs/Feature.h"
#include "generated/GameEntity.h"
#include "generated/MetaEntity.h"
#include "platform/entities/Collector.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/ITearDownSystem.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class MetaContext;
namespace entities {
class Group;
}

// The funds' systems, in their order: creation by trigger, the two level
// rises and the claim.
class FundSystems final : public Feature {
 public:
  explicit FundSystems(Contexts& contexts);
};

// Creates the fund a fired trigger names, then destroys the trigger.
class UnlockFundSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit UnlockFundSystem(Contexts& contexts);

 protected:
  bool Filter(MetaEntity&) override { return true; }
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  MetaContext& meta_;
};

// Brings every player-level fund to the player level when that changes or a
// fund joins.
class PlayerLevelFundProgressionSystem final : public entities::IExecuteSystem, public entities::ITearDownSystem {
 public:
  explicit PlayerLevelFundProgressionSystem(Contexts& contexts);
  void Execute() override;
  void TearDown() override;

 private:
  MetaContext& meta_;
  std::unique_ptr<entities::Collector> playerLevel_;
  std::unique_ptr<entities::Collector> funds_;
  entities::Group& group_;
};

// Counts each order completed on the home island towards every order fund,
// raising a fund at most one level per order.
class OrderFundProgressionSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit OrderFundProgressionSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  Contexts& contexts_;
  entities::Group& group_;
};

// Grants a requested cell, records it and shows what it gave. A request for
// a locked stage, an unreached level or a claimed cell is dropped, so a
// stale or repeated request never pays twice.
class ClaimFundRewardSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit ClaimFundRewardSystem(Contexts& contexts);

 protected:
  bool Filter(MetaEntity& entity) override { return entity.hasClaimFundReward(); }
  void Execute(std::span<MetaEntity* const> entities) override;
};
