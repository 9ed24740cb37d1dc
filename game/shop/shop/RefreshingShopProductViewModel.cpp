/*
 * Shows the time until a product's next refresh, taken from its schedule or, failing that, from
 * its advert countdown. Initialize binds to the product's entity and listens to it, UpdateTimer
 * works out the text, and Destroy takes the listeners off again. The entity is held through a
 * handle, as it may be destroyed while the view is still open.
 */
#include "game/shop/shop/RefreshingShopProductViewModel.h"

#include <algorithm>

#include "game/shop/shop/ShopExtensions.h"
#include "ui/utils/TimeHelper.h"

namespace {

// A timer past its due moment waits for its system: it shows no time left.
std::string Format(double seconds) { return TimeHelper::FormatTimeChars(std::max(0.0, seconds), true, 2); }

}  // namespace

// Maps the names used in bindings to the getters; the names passed to OnPropertyChanged below must
// match them. The table is built once, on first use.
const engine::FieldTable<RefreshingShopProductViewModel>& RefreshingShopProductViewModel::Fields() {
  using T = RefreshingShopProductViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property("HasTimer", &T::HasTimer)
                                                 .Property<const std::string&>("RemainingTime", &T::RemainingTime);
  return table;
}

void RefreshingShopProductViewModel::Initialize(const BindingValue& arg) {
  // Lets go of the previous product first, so binding again does not leave listeners on it.
  Destroy();
  // Hidden and announced before the early returns, so an empty id or a product without an entity
  // leaves no old timer showing.
  hasTimer_ = false;
  OnPropertyChanged("HasTimer");
  const std::string* id = arg.get<std::string>();
  if (id == nullptr || id->empty()) return;
  MetaEntity* product = ShopExtensions::GetProductEntity(*id);
  if (product == nullptr) return;
  // Each cast picks the listener base this registration is for; Destroy must pass the same one to
  // remove it.
  product->AddRefreshingShopProductListener(static_cast<IRefreshingShopProductListener*>(this));
  product->AddRewardedRefreshTimeListener(static_cast<IRewardedRefreshTimeListener*>(this));
  product->AddRewardedCounterListener(static_cast<IRewardedCounterListener*>(this));
  product_ = entities::EntityHandle<MetaEntity>(product);
  UpdateTimer();
}

void RefreshingShopProductViewModel::Destroy() {
  // With the entity gone there is nothing to unregister from, and only the handle is reset. This
  // also makes a second call harmless.
  if (MetaEntity* product = product_.Get()) {
    if (product->hasRefreshingShopProductListener())
      product->RemoveRefreshingShopProductListener(static_cast<IRefreshingShopProductListener*>(this));
    if (product->hasRewardedRefreshTimeListener())
      product->RemoveRewardedRefreshTimeListener(static_cast<IRewardedRefreshTimeListener*>(this));
    if (product->hasRewardedCounterListener())
      product->RemoveRewardedCounterListener(static_cast<IRewardedCounterListener*>(this));
  }
  product_.Reset();
}

void RefreshingShopProductViewModel::UpdateTimer() {
  const MetaEntity* product = product_.Get();
  hasTimer_ = false;
  // The schedule comes first, so a product with both shows the time to its scheduled refresh.
  if (product != nullptr && product->hasRefreshingShopProduct()) {
    // Worked out from the date and the clock, not from checkTimer, which can drift from the true
    // time left.
    remainingTime_ = Format(product->refreshingShopProduct().nextRefreshDate.SecondsSince(ShopExtensions::UtcNow()));
    OnPropertyChanged("RemainingTime");
    hasTimer_ = true;
  } else if (product != nullptr && product->hasRewardedRefreshTime()) {
    remainingTime_ = Format(product->rewardedRefreshTime().remainingTime);
    OnPropertyChanged("RemainingTime");
    hasTimer_ = true;
  }
  // Announced after the text, so a timer that appears already has its new time.
  OnPropertyChanged("HasTimer");
}
