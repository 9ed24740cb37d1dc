#pragma once

#include <string>

#include "generated/MetaEntity.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

// The time until a product refreshes, or until its adverts come back, as
// the card's clock shows it, and whether it has such a clock at all. The
// text is made when the timer reaches a new whole second, not per frame.
class RefreshingShopProductViewModel final : public ViewModelBase,
                                             public IRefreshingShopProductListener,
                                             public IRewardedRefreshTimeListener,
                                             public IRewardedCounterListener {
  ENGINE_REFLECT(RefreshingShopProductViewModel)
  // A product id.
  using ViewModelBase::Initialize;
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;

  bool HasTimer() const { return hasTimer_; }
  const std::string& RemainingTime() const { return remainingTime_; }

  void OnRefreshingShopProduct(MetaEntity*, double, DateTime) override { UpdateTimer(); }
  void OnRewardedRefreshTime(MetaEntity*, double) override { UpdateTimer(); }
  // The adverts come back as the cooldown goes, which no listener is told.
  void OnRewardedCounter(MetaEntity*, int32_t) override { UpdateTimer(); }

 private:
  void UpdateTimer();

  entities::EntityHandle<MetaEntity> product_;
  bool hasTimer_ = false;
  std::string remainingTime_;
};
