/*
 * Keeps a text of a product's remaining sale time up to date for binding. Initialize finds the
 * live product, listens to its timer component and formats the first value; each later replacement
 * of that component formats the text again and raises the property change. Destroy stops
 * listening.
 */
#include "game/shop/shop/TimedShopProductViewModel.h"

#include "core/config/ConfigManager.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigEntity.h"
#include "ui/utils/TimeHelper.h"

namespace {

std::string Format(double seconds) { return TimeHelper::FormatTimeChars(seconds, true, 4); }

}  // namespace

const engine::FieldTable<TimedShopProductViewModel>& TimedShopProductViewModel::Fields() {
  using T = TimedShopProductViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property<const std::string&>("RemainingTime", &T::RemainingTime);
  return table;
}

void TimedShopProductViewModel::Initialize(const BindingValue& arg) {
  // Detaching first keeps a card that is initialised again from listening to two products. The
  // stored id survives this, so an empty argument binds to the same product again.
  Destroy();
  const std::string* id = arg.get<std::string>();
  if (id != nullptr && !id->empty()) productId_ = *id;
  ConfigEntity* config = nullptr;
  if (productId_.empty() || !ConfigManager::TryGetConfig(productId_, config)) return;
  MetaEntity* product = ShopExtensions::GetProductEntity(productId_);
  // A product that is configured but not live has no clock to follow, so nothing is registered.
  if (product == nullptr) return;
  product->AddTimedShopProductListener(static_cast<ITimedShopProductListener*>(this));
  product_ = entities::EntityHandle<MetaEntity>(product);
  remainingTime_ = product->hasTimedShopProduct() ? Format(product->timedShopProduct().remainingTime) : std::string();
  OnPropertyChanged("RemainingTime");
}

void TimedShopProductViewModel::Destroy() {
  // The handle gives null once the product has expired and been destroyed, and there is then
  // nothing to detach from.
  if (MetaEntity* product = product_.Get(); product != nullptr && product->hasTimedShopProductListener())
    product->RemoveTimedShopProductListener(static_cast<ITimedShopProductListener*>(this));
  product_.Reset();
}

void TimedShopProductViewModel::OnTimedShopProduct(MetaEntity*, double remainingTime) {
  remainingTime_ = Format(remainingTime);
  OnPropertyChanged("RemainingTime");
}
