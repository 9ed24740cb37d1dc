#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/utils/DateTime.h"
#include "framework/utils/OrderedMap.h"
#include "generated/MetaEntity.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

// A chest product's countdown to its special chests: how many more
// purchases until the next purchase that draws from each of the first two
// special tables of the chest definition its content uses.
class ItemChestViewModel final : public ViewModelBase, public IPurchasedProductsListener {
  ENGINE_REFLECT(ItemChestViewModel)
  ~ItemChestViewModel() override;

  // The chest product's id.
  using ViewModelBase::Initialize;
  void Initialize(const BindingValue& arg) override;
  void Initialize(const std::string& productId);
  void Destroy() override;

  int32_t RemainingUnlocksToGetSpecial() const { return remaining_; }
  int32_t RemainingUnlocksToGetSpecial2() const { return remaining2_; }

  void OnPurchasedProducts(MetaEntity*, const OrderedMap<std::string, PurchasedProductsComponent_ProductData>&,
                           const OrderedMap<std::string, std::vector<DateTime>>&) override {
    Update();
  }

 protected:
  void OnDestroy() override { Destroy(); }

 private:
  // Also the engine's per-frame update.
  void Update() override;

  std::string productId_;
  entities::EntityHandle<MetaEntity> record_;
  int32_t special_ = 0;
  int32_t special2_ = 0;
  int32_t remaining_ = 0;
  int32_t remaining2_ = 0;
};
