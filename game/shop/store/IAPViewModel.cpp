#include "game/shop/store/IAPViewModel.h"

#include <stdexcept>

#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/utils/CompositeFormat.h"
#include "framework/utils/Dbg.h"
#include "game/core/config/ConfigManager.h"
#include "generated/ConfigEntity.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "services/accounts/crash_reporting/IErrorReportingService.h"
#include "services/store/IStoreService.h"

namespace {

constexpr const char* kNotReady = "...";

// Null while the locator is missing or does not hold the service.
template <class T, class Services>
T* Find() {
  try {
    return Services::template GetService<T>();
  } catch (const std::out_of_range&) {
    return nullptr;
  }
}

IStoreService* Store() { return AppServices::GetLocator() ? Find<IStoreService, AppServices>() : nullptr; }

void Report(const std::string& message) {
  Dbg::LogError(message);
  if (AppServices::GetLocator() != nullptr)
    if (IErrorReportingService* reporting = Find<IErrorReportingService, AppServices>())
      reporting->Exception(std::runtime_error(message), nullptr);
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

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
  Initialize(id != nullptr ? *id : id_, std::nullopt);
}

void IAPViewModel::Initialize(const std::string& productId, std::optional<int32_t> seed) {
  Destroy();
  handler_ = GameServices::IsInitialized() ? Find<StoreHandlerService, GameServices>() : nullptr;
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
  if (!ConfigManager::TryGetConfig(id_, config) || !config->hasIAPConfig()) {
    NotReady();
    return;
  }
  store_ = Store();
  if (store_ != nullptr && !store_->GetProducts().empty()) {
    isStoreInitialized_ = true;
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
  price_ = kNotReady;
  isStoreInitialized_ = false;
  for (const char* name : {"NoDiscountedPrice", "Price", "IsStoreInitialized"}) OnPropertyChanged(name);
}

void IAPViewModel::OnStoreInitialized(IStoreService*, bool ok) {
  if (!ok) return;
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
    Report("IAP metadata not found for " + iap.bundleId);
    NotReady();
    return;
  }
  if (data->priceText.empty()) {
    Report("IAP localizedPriceString is null for " + iap.bundleId);
    return;
  }
  price_ = data->priceText;
  OnPropertyChanged("Price");
  hasDiscount_ = false;
  if (iap.notDiscountedBundleId.empty()) {
    if (iap.notDiscountedMul > 0) {
      const double before = static_cast<double>(static_cast<float>(data->price) * iap.notDiscountedMul);
      noDiscountedPrice_ = price_;
      // A plain rounded number: the shop's short big-number form would cut
      // 9.979... down to 9.97 and print thousands as "k".
      Replace(noDiscountedPrice_, CompositeFormat::FormatDouble(data->price, "0.##"),
              CompositeFormat::FormatDouble(before, "0.##"));
      if (noDiscountedPrice_ == price_)
        noDiscountedPrice_.clear();
      else
        hasDiscount_ = true;
    }
    OnPropertyChanged("NoDiscountedPrice");
  } else if (const store::Product* full = store_->FindProduct(iap.notDiscountedBundleId)) {
    noDiscountedPrice_ = full->priceText;
    OnPropertyChanged("NoDiscountedPrice");
    hasDiscount_ = true;
  }
  OnPropertyChanged("HasDiscount");
}

void IAPViewModel::Purchase() {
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
  store_ = nullptr;
  handler_ = nullptr;
}
