#pragma once

#include <span>

#include "generated/MetaEntity.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;

// The bazaar's systems, in the order the map systems run them: Initialize,
// Refresh, Purchase.

// Opens the bazaar's record once its feature is unlocked; due at once, so
// the first offers roll on the next frame.
class InitializeBazaarSystem final : public entities::ReactiveSystem<MetaEntity>, public entities::IInitializeSystem {
 public:
  explicit InitializeBazaarSystem(Contexts& contexts);
  void Initialize() override { Init(); }
  using ReactiveSystem::Execute;

 protected:
  bool Filter(MetaEntity&) override { return true; }
  void Execute(std::span<MetaEntity* const>) override { Init(); }

 private:
  void Init();
  Contexts& contexts_;
};

// Rolls the day's offers and mystery reward at each universal midnight.
class RefreshBazaarSystem final : public entities::IExecuteSystem {
 public:
  explicit RefreshBazaarSystem(Contexts& contexts);
  void Execute() override;

 private:
  Contexts& contexts_;
};

// Sells an offer for diamonds; an offer bought already, or one the player can
// no longer pay, is refused with nothing spent.
class PurchaseBazaarProductSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit PurchaseBazaarProductSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(MetaEntity& entity) override { return entity.hasPurchaseBazaarProduct(); }
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  void Purchase(int32_t index);
  Contexts& contexts_;
};
