#pragma once

#include <string>

#include "generated/GameEntity.h"
#include "generated/game/island/production_booster/production_booster.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

class ConfigEntity;

// The booster NPC's shop: the boost time left against its maximum, the
// price of another block and the purchase, paid or for an advert.
class ProductionBoosterNPCViewModel final : public ViewModelBase, public IAnyProductionBoosterNPCListener {
  ENGINE_REFLECT(ProductionBoosterNPCViewModel)
  using ViewModelBase::Initialize;
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;

  bool IsActive() const { return isActive_; }
  float TimerNormalized() const { return timerNormalized_; }
  const std::string& RemainingTime() const { return remainingTime_; }
  const std::string& PurchaseCost() const { return purchaseCost_; }
  bool CanPurchaseMore() const { return canPurchaseMore_; }
  const std::string& Time1() const { return times_[0]; }
  const std::string& Time2() const { return times_[1]; }
  const std::string& Time3() const { return times_[2]; }
  const std::string& Time4() const { return times_[3]; }

  // Buys one block of boost time; an advert's block costs nothing.
  void AddTime(bool isAd);
  void AddPaidTime() { AddTime(false); }
  void AddRewardedTime() { AddTime(true); }
  void UpdateTime();

  void OnAnyProductionBoosterNPC(GameEntity*, double) override { UpdateTime(); }

 private:
  // Pays, then adds: a purchase that cannot pay adds nothing.
  void PayAndAdd();
  void Add();

  entities::EntityHandle<GameEntity> listener_;
  bool isActive_ = false, canPurchaseMore_ = false;
  float timerNormalized_ = 0;
  std::string remainingTime_, purchaseCost_;
  std::string times_[4];
};
