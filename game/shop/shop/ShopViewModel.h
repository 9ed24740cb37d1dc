#pragma once

#include <string>
#include <vector>

#include "game/shop/shop/ShopElements.h"
#include "generated/MetaEntity.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/unlocks/unlocks.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

class ConfigEntity;

// The shop screen: the advert-removal offer while interstitials show, then
// the categories of where the player is that have something on offer; and
// the shop button's mark and unlock state.
class ShopViewModel final : public ViewModelBase,
                            public IPurchasedProductsListener,
                            public IAnyShopProductRemovedListener,
                            public IAnyCurrencyListener,
                            public IAnyFreePurchaseCounterListener,
                            public IAnyMetaFeatureUnlockListener {
  ENGINE_REFLECT(ShopViewModel)
  // False on views that only show the shop button and its mark.
  bool populateElements = true;

  using ViewModelBase::Initialize;
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;

  bool HasNotification() const { return hasNotification_; }
  bool IsUnlocked() const { return isUnlocked_; }
  int32_t UnlockLevel() const { return unlockLevel_; }
  const BindingValue::List& Elements() const { return elements_.values(); }

  // Between its initialisation and its destruction.
  bool isListening() const { return listener_.Get() != nullptr; }

  void OpenShopPopup(const std::string& source);

  // A product shows in its category: the rule allows it, and a triggered or
  // timed one is live.
  static bool IsVisible(const ConfigEntity& product);
  // The category ids for where the player is now.
  static std::vector<std::string> CurrentCategories();

  void OnPurchasedProducts(MetaEntity*, const OrderedMap<std::string, PurchasedProductsComponent_ProductData>&,
                           const OrderedMap<std::string, std::vector<DateTime>>&) override {
    BuildElements();
  }
  void OnAnyShopProductRemoved(MetaEntity*) override { BuildElements(); }
  void OnAnyCurrency(MetaEntity*, double) override { UpdateNotification(); }
  void OnAnyFreePurchaseCounter(MetaEntity*, int32_t) override { UpdateNotification(); }
  void OnAnyMetaFeatureUnlock(MetaEntity*, const std::vector<std::string>&) override { UpdateUnlock(); }

 private:
  void BuildElements();
  void UpdateUnlock();
  void UpdateNotification();

  bool hasNotification_ = false;
  bool isUnlocked_ = false;
  int32_t unlockLevel_ = 0;
  ShopElements elements_;
  entities::EntityHandle<MetaEntity> listener_;
  entities::EntityHandle<MetaEntity> record_;
};
