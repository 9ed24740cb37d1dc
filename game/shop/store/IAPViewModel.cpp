/*
 * Shows a store product's price with an optional crossed-out one, and passes the purchase and its
 * outcome between the button and the store handler. Initialize drops the previous subscriptions,
 * then either fills the price at once or shows a placeholder until OnStoreInitialized arrives.
 * UpdatePrice looks the product up again by id on each run, so it needs id_ and store_ to be set
 * first. Destroy ends the subscriptions but keeps the id for a later Initialize.
 */
#include "game/shop/store/IAPViewModel.h"

#include "core/config/ConfigManager.h"
#include "framework/utils/Dbg.h"
#include "game/shop/store/StorePrices.h"
#include "generated/ConfigEntity.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "services/store/IStoreService.h"

namespace {

constexpr const char* kIAPNotReady = "...";

}  // namespace

const engine::FieldTable<IAPViewModel>& IAPViewModel::Fields() {
  using T = IAPViewModel;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Event("PurchaseSucceeded", &T::PurchaseSucceeded)
          .Event("PurchaseFailed", &T::PurchaseFailed)
          .Property("IsStoreInitialized", &T::IsStoreInitialized)
          .Property<const std::string&>("Price", &T::Price)
          .Property<const std::string&>("NoDiscountedPrice", &T::NoDiscountedPrice)
          .Property("HasDiscount", &T::HasDiscount)
          .Method("Purchase", &T::Purchase);
  return table;
}

void IAPViewModel::Initialize(const BindingValue& arg) {
  const std::string* id = arg.get<std::string>();
  // Without a string the previous id is used again. The seed is dropped on this path, so Purchase
  // sends none.
  Initialize(id != nullptr ? *id : id_, std::nullopt);
}

void IAPViewModel::Initialize(const std::string& productId, std::optional<int32_t> seed) {
  // Ends the subscriptions of an earlier run. productId may refer to id_ itself, so Destroy must
  // not clear that field.
  Destroy();
  handler_ = StorePrices::FindStoreHandler();
  if (handler_ != nullptr) {
    handler_->PurchaseSucceeded.Subscribe(
        Event<StoreHandlerService*, const StorePurchaseArgs&>::Handler(this, &IAPViewModel::OnSucceeded));
    handler_->PurchaseFailed.Subscribe(
        Event<StoreHandlerService*, const StorePurchaseFailure&>::Handler(this, &IAPViewModel::OnFailed));
  }
  seed_ = seed;
  id_ = productId;
  if (id_.empty()) {
    Dbg::LogError("Id cannot be null");
    return;
  }
  ConfigEntity* config = nullptr;
  // store_ is still null after Destroy, so on this path nothing later replaces the placeholder.
  if (!ConfigManager::TryGetConfig(id_, config) || !config->hasIAPConfig()) {
    NotReady();
    return;
  }
  store_ = StorePrices::FindStore();
  if (store_ != nullptr && !store_->GetProducts().empty()) {
    isStoreInitialized_ = true;
    // Runs before the flag is announced, because a product the store does not know sets it back to
    // false.
    UpdatePrice();
    OnPropertyChanged("IsStoreInitialized");
    return;
  }
  if (store_ != nullptr)
    store_->OnInitialized.Subscribe(Event<IStoreService*, bool>::Handler(this, &IAPViewModel::OnStoreInitialized));
  NotReady();
}

void IAPViewModel::NotReady() {
  noDiscountedPrice_.clear();
  price_ = kIAPNotReady;
  isStoreInitialized_ = false;
  for (const char* name : {"NoDiscountedPrice", "Price", "IsStoreInitialized"}) OnPropertyChanged(name);
}

void IAPViewModel::OnStoreInitialized(IStoreService*, bool ok) {
  if (!ok) return;
  // Set ahead of UpdatePrice, whose NotReady has the last word if the product is missing.
  isStoreInitialized_ = true;
  OnPropertyChanged("IsStoreInitialized");
  UpdatePrice();
}

void IAPViewModel::UpdatePrice() {
  ConfigEntity* config = nullptr;
  if (!ConfigManager::TryGetConfig(id_, config) || !config->hasIAPConfig() || store_ == nullptr) return;
  const IAPConfigComponent& iap = config->iAPConfig();
  const store::Product* data = store_->FindProduct(iap.bundleId);
  if (data == nullptr) {
    StorePrices::Report("IAP metadata not found for " + iap.bundleId);
    NotReady();
    return;
  }
  if (data->priceText.empty()) {
    StorePrices::Report("IAP localizedPriceString is null for " + iap.bundleId);
    return;
  }
  price_ = data->priceText;
  OnPropertyChanged("Price");
  // Reset on each run, so a discount found earlier does not survive a change of product or
  // configuration.
  hasDiscount_ = false;
  // A separate full-price product takes precedence; the multiplier counts only when no such id is
  // configured. A multiplier of 0 leaves HasDiscount false.
  if (iap.notDiscountedBundleId.empty()) {
    if (iap.notDiscountedMul > 0) {
      noDiscountedPrice_ = StorePrices::CrossedOut(price_, data->price, iap.notDiscountedMul);
      // An empty result means there is nothing to cross out, so it does not count as a discount.
      hasDiscount_ = !noDiscountedPrice_.empty();
    }
    OnPropertyChanged("NoDiscountedPrice");
  } else if (const store::Product* full = store_->FindProduct(iap.notDiscountedBundleId)) {
    // The full price is the store's own text for the other product, taken as it is without
    // comparing the two amounts.
    noDiscountedPrice_ = full->priceText;
    OnPropertyChanged("NoDiscountedPrice");
    hasDiscount_ = true;
  }
  OnPropertyChanged("HasDiscount");
}

void IAPViewModel::Purchase() {
  // The result comes back through the handler's events, and the seed travels along to the content
  // functions that grant the goods.
  if (handler_ != nullptr && !id_.empty()) handler_->Purchase(id_, seed_);
}

void IAPViewModel::Destroy() {
  if (store_ != nullptr)
    store_->OnInitialized.Unsubscribe(Event<IStoreService*, bool>::Handler(this, &IAPViewModel::OnStoreInitialized));
  if (handler_ != nullptr) {
    handler_->PurchaseSucceeded.Unsubscribe(
        Event<StoreHandlerService*, const StorePurchaseArgs&>::Handler(this, &IAPViewModel::OnSucceeded));
    handler_->PurchaseFailed.Unsubscribe(
        Event<StoreHandlerService*, const StorePurchaseFailure&>::Handler(this, &IAPViewModel::OnFailed));
  }
  // Null pointers make a repeated Destroy harmless, which matters because Initialize calls it each
  // time.
  store_ = nullptr;
  handler_ = nullptr;
}
