#pragma once

#include <string>

#include "generated/MetaEntity.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

// The time a product has left on sale, as the card's clock shows it. The
// text is made when the countdown reaches a new whole second, not per frame.
class TimedShopProductViewModel final : public ViewModelBase, public ITimedShopProductListener {
  ENGINE_REFLECT(TimedShopProductViewModel)
  // A product id; empty: the product set earlier.
  using ViewModelBase::Initialize;
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;

  const std::string& RemainingTime() const { return remainingTime_; }

  void OnTimedShopProduct(MetaEntity*, double remainingTime) override;

 private:
  std::string productId_;
  entities::EntityHandle<MetaEntity> product_;
  std::string remainingTime_;
};
