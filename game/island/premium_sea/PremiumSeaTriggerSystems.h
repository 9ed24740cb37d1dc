#pragma once

#include <span>

#include "generated/GameEntity.h"
#include "generated/MetaEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;

// A grown board takes the premium-sea offer out with its left edge.
class RepositionPremiumSeaTriggerSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit RepositionPremiumSeaTriggerSystem(Contexts& contexts);

  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity&) override { return true; }
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  Contexts& contexts_;
};

// The hero stopping at the offer opens the premium-sea popup.
class InteractPremiumSeaTriggerSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit InteractPremiumSeaTriggerSystem(Contexts& contexts);

  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;
};

// Bought premium sea takes the offer away.
class DestroyPremiumSeaTriggerSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit DestroyPremiumSeaTriggerSystem(Contexts& contexts);

  using ReactiveSystem::Execute;

 protected:
  bool Filter(MetaEntity& entity) override;
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  Contexts& contexts_;
};
