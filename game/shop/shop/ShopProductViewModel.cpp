#include "game/shop/shop/ShopProductViewModel.h"

#include <algorithm>

#include "game/core/config/ConfigManager.h"
#include "game/core/config/InfoExtensions.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/core/currencies/currencies.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "ui/utils/NumberExtensions.h"

namespace {

int RewardGroup(const std::string& id) {
  ConfigEntity* config = nullptr;
  if (!ConfigManager::TryGetConfig(id, config)) return 3;
  if (config->hasItemConfig()) return 0;
  if (config->hasCurrencyConfig()) return id.find("blueprint") != std::string::npos ? 1 : 2;
  return 3;
}

}  // namespace

const engine::FieldTable<ShopProductViewModel>& ShopProductViewModel::Fields() {
  using T = ShopProductViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Field("overrideId", &T::overrideId)
                                                 .Field("companions", &T::companions)
                                                 .Property<const std::string&>("Id", &T::Id)
                                                 .Property<const std::string&>("Name", &T::Name)
                                                 .Property<const std::string&>("Description", &T::Description)
                                                 .Property("Type", &T::Type)
                                                 .Property("IsTimed", &T::IsTimed)
                                                 .Property("Rewards", &T::RewardCells)
                                                 .Property<const std::string&>("FirstRewardText", &T::FirstRewardText);
  return table;
}

void ShopProductViewModel::Initialize(const BindingValue& arg) {
  const std::string* id = arg.get<std::string>();
  Initialize(id != nullptr ? *id : std::string(), std::nullopt);
}

void ShopProductViewModel::Initialize(const std::string& productId, std::optional<int32_t> seed) {
  seed_ = seed;
  const std::string id = overrideId.empty() ? productId : overrideId;
  ConfigEntity* product = nullptr;
  if (id.empty() || !ConfigManager::TryGetConfig(id, product) || !product->hasShopProductConfig()) return;
  id_ = id;
  name_ = InfoExtensions::GetInfoName(*product);
  description_ = InfoExtensions::GetInfoDescription(*product);
  type_ = product->hasIAPConfig()                   ? PurchaseType::IAP
          : product->hasCurrencyShopProductConfig() ? PurchaseType::Currency
                                                    : PurchaseType::None;
  isTimed_ = product->hasTimedShopProductConfig();
  for (const char* name : {"Type", "Id", "Name", "Description", "IsTimed"}) OnPropertyChanged(name);
  UpdateRewards(*product);
  for (const auto& companion : companions)
    if (ViewModelBase* model = companion.get(); model != nullptr && model != this) model->Initialize(BindingValue(id_));
}

void ShopProductViewModel::Destroy() {
  rewards_.clear();
  for (const auto& companion : companions)
    if (ViewModelBase* model = companion.get(); model != nullptr && model != this) model->Destroy();
}

void ShopProductViewModel::UpdateRewards(const ConfigEntity& product) {
  rewards_.clear();
  if (const auto preview = ShopExtensions::GetProductRewards(product, seed_)) rewards_ = preview->allRewards;
  std::stable_sort(rewards_.begin(), rewards_.end(),
                   [](const auto& a, const auto& b) { return RewardGroup(a.first) < RewardGroup(b.first); });
  rewardCells_.Set(rewards_);
  OnPropertyChanged("Rewards");
  firstRewardText_.clear();
  if (!rewards_.empty() && rewards_.front().second)
    firstRewardText_ = NumberExtensions::FormatNumber(rewards_.front().second->amount, "0.##");
  OnPropertyChanged("FirstRewardText");
}
