#include "game/shop/shop/TimedShopProductViewModel.h"

#include "game/shop/shop/ShopExtensions.h"
#include "ui/utils/TimeHelper.h"

const engine::FieldTable<TimedShopProductViewModel>& TimedShopProductViewModel::Fields() {
  using T = TimedShopProductViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property("HasTimer", &T::HasTimer)
                                                 .Property<const std::string&>("RemainingTime", &T::RemainingTime);
  return table;
}

void TimedShopProductViewModel::Initialize(const BindingValue& arg) {
  Destroy();
  const std::string* id = arg.get<std::string>();
  MetaEntity* product = id != nullptr && !id->empty() ? ShopExtensions::GetProductEntity(*id) : nullptr;
  if (product != nullptr) {
    product->AddTimedShopProductListener(static_cast<ITimedShopProductListener*>(this));
    product->AddRefreshingShopProductListener(static_cast<IRefreshingShopProductListener*>(this));
    product->AddRewardedRefreshTimeListener(static_cast<IRewardedRefreshTimeListener*>(this));
    product_ = entities::EntityHandle<MetaEntity>(product);
  }
  Update();
}

void TimedShopProductViewModel::Destroy() {
  if (MetaEntity* product = product_.Get()) {
    product->RemoveTimedShopProductListener(static_cast<ITimedShopProductListener*>(this));
    product->RemoveRefreshingShopProductListener(static_cast<IRefreshingShopProductListener*>(this));
    product->RemoveRewardedRefreshTimeListener(static_cast<IRewardedRefreshTimeListener*>(this));
  }
  product_.Reset();
}

void TimedShopProductViewModel::Update() {
  const MetaEntity* product = product_.Get();
  hasTimer_ = true;
  if (product != nullptr && product->hasTimedShopProduct()) {
    remainingTime_ = TimeHelper::FormatTimeChars(product->timedShopProduct().remainingTime, true, 4);
  } else if (product != nullptr && product->hasRefreshingShopProduct()) {
    const double left = product->refreshingShopProduct().nextRefreshDate.SecondsSince(ShopExtensions::UtcNow());
    remainingTime_ = TimeHelper::FormatTimeChars(left, true, 2);
  } else if (product != nullptr && product->hasRewardedRefreshTime()) {
    remainingTime_ = TimeHelper::FormatTimeChars(product->rewardedRefreshTime().remainingTime, true, 2);
  } else {
    hasTimer_ = false;
    remainingTime_.clear();
  }
  OnPropertyChanged("RemainingTime");
  OnPropertyChanged("HasTimer");
}
