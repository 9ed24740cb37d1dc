#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/shop/store/StoreHandlerService.h"
#include "platform/engine/Event.h"
#include "ui/binding/ViewModelBase.h"

class IStoreService;

// A store product's button: the store's price, a crossed-out "before" price
// when the product is discounted, and the tap that buys it through the store
// handler. Shows "..." until the store has started.
class IAPViewModel final : public ViewModelBase {
  ENGINE_REFLECT(IAPViewModel)
  engine::Event<> PurchaseSucceeded;
  engine::Event<> PurchaseFailed;

  // A product id.
  using ViewModelBase::Initialize;
  void Initialize(const BindingValue& arg) override;
  void Initialize(const std::string& productId, std::optional<int32_t> seed);
  void Destroy() override;

  bool IsStoreInitialized() const { return isStoreInitialized_; }
  const std::string& Price() const { return price_; }
  const std::string& NoDiscountedPrice() const { return noDiscountedPrice_; }
  bool HasDiscount() const { return hasDiscount_; }

  void Purchase();

 private:
  void UpdatePrice();
  void NotReady();
  void OnStoreInitialized(IStoreService*, bool ok);
  void OnSucceeded(StoreHandlerService*, const StorePurchaseArgs&) { PurchaseSucceeded.Invoke(); }
  void OnFailed(StoreHandlerService*, const StorePurchaseFailure&) { PurchaseFailed.Invoke(); }

  std::string id_;
  std::optional<int32_t> seed_;
  bool isStoreInitialized_ = false;
  std::string price_;
  std::string noDiscountedPrice_;
  bool hasDiscount_ = false;
  IStoreService* store_ = nullptr;
  StoreHandlerService* handler_ = nullptr;
};
