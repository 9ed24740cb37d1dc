#pragma once

#include <span>

#include "generated/MetaEntity.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;

// Creates each task set the first time the player's level reaches its
// unlock level.
class UnlockTaskSetsSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit UnlockTaskSetsSystem(Contexts& contexts);

  using ReactiveSystem::Execute;

 protected:
  bool Filter(MetaEntity&) override { return true; }
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  Contexts& contexts_;
};

// Once a second, asks every expired set to be refreshed.
class TaskSetTimerSystem final : public entities::IExecuteSystem {
 public:
  explicit TaskSetTimerSystem(Contexts& contexts);

  void Execute() override;

 private:
  Contexts& contexts_;
  float timer_ = 0;
};

// Starts an expired set over, or adopts a moved schedule that ends sooner.
class RefreshTaskSetSystem final : public entities::ReactiveSystem<MetaEntity>, public entities::IInitializeSystem {
 public:
  explicit RefreshTaskSetSystem(Contexts& contexts);

  using ReactiveSystem::Execute;
  // Refreshes the sets flagged while the player's data loaded.
  void Initialize() override;

 protected:
  bool Filter(MetaEntity&) override { return true; }
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  void Refresh(MetaEntity& set);

  Contexts& contexts_;
};

// Opens the chest a set's claim request names and pays its rewards.
class ClaimTaskSetRewardSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit ClaimTaskSetRewardSystem(Contexts& contexts);

  using ReactiveSystem::Execute;

 protected:
  bool Filter(MetaEntity& entity) override { return entity.hasTaskProgression(); }
  void Execute(std::span<MetaEntity* const> entities) override;
};
