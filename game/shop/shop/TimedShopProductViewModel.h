#pragma once

#include <string>

#include "generated/MetaEntity.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

// The time a product has left on sale, or until its next refresh or advert
// refill, as the card's clock shows it; updated once a second.
class TimedShopProductViewModel final : public ViewModelBase,
                                        public ITimedShopProductListener,
                                        public IRefreshingShopProductListener,
                                        public IRewardedRefreshTimeListener {
  ENGINE_REFLECT(TimedShopProductViewModel)
  // A product id.
  using ViewModelBase::Initialize;
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;

  bool HasTimer() const { return hasTimer_; }
  const std::string& RemainingTime() const { return remainingTime_; }

  void OnTimedShopProduct(MetaEntity*, double) override { Update(); }
  void OnRefreshingShopProduct(MetaEntity*, double, DateTime) override { Update(); }
  void OnRewardedRefreshTime(MetaEntity*, double) override { Update(); }

 private:
  // Also the engine's per-frame update.
  void Update() override;

  entities::EntityHandle<MetaEntity> product_;
  bool hasTimer_ = false;
  std::string remainingTime_;
};
