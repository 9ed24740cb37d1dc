/*
 * Fills a product card from configuration. Both forms of Initialize end in Show, which settles the
 * id, publishes the texts and purchase type, previews the rewards and then passes the same id and
 * seed to the companions. The id and seed are stored first because the later steps read them. The
 * rewards are filtered and sorted before they are published, and the front one is also published
 * alone as the first reward.
 */
#include "game/shop/shop/ShopProductViewModel.h"

#include <algorithm>

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "game/shop/shop/CurrencyShopProductViewModel.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/shop/shop/ShopProductData.h"
#include "game/shop/store/IAPViewModel.h"
#include "generated/ConfigEntity.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "ui/popups/OfferPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/NumberExtensions.h"

namespace {

// Gives the sort rank of a reward: items 0, currencies with "blueprint" in their id 1, other
// currencies 2, and the rest 3, unknown ids included. The item test comes first, so an entity with
// both components ranks as an item.
int RewardGroup(const std::string& id) {
  ConfigEntity* config = nullptr;
  if (!ConfigManager::TryGetConfig(id, config)) return 3;
  if (config->hasItemConfig()) return 0;
  if (config->hasCurrencyConfig()) return id.find("blueprint") != std::string::npos ? 1 : 2;
  return 3;
}

// A companion that prices the product draws with the card's seed, so the
// price button sells what the card shows.
void PrepareCompanion(ViewModelBase& model, const std::string& id, std::optional<int32_t> seed) {
  // Without a seed, or for a companion of another type, the bare id is passed on as a binding
  // value.
  if (seed) {
    if (auto* currency = dynamic_cast<CurrencyShopProductViewModel*>(&model)) return currency->Initialize(id, seed);
    if (auto* store = dynamic_cast<IAPViewModel*>(&model)) return store->Initialize(id, seed);
  }
  model.Initialize(BindingValue(id));
}

}  // namespace

const engine::FieldTable<ShopProductViewModel>& ShopProductViewModel::Fields() {
  using T = ShopProductViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Field("overrideId", &T::overrideId)
                                                 .Field("filterOutRewards", &T::filterOutRewards)
                                                 .Field("companions", &T::companions)
                                                 .Property<const std::string&>("Id", &T::Id)
                                                 .Property<const std::string&>("Name", &T::Name)
                                                 .Property<const std::string&>("Description", &T::Description)
                                                 .Property("Type", &T::Type)
                                                 .Property("IsTimed", &T::IsTimed)
                                                 .Property("Rewards", &T::RewardCells)
                                                 .Property("FirstReward", &T::FirstRewardCell)
                                                 .Property<const std::string&>("FirstRewardText", &T::FirstRewardText)
                                                 .Method("OpenOfferPopup", &T::OpenOfferPopup);
  return table;
}

void ShopProductViewModel::Initialize(const BindingValue& arg) {
  const ShopProductData data = ShopProductData::Of(arg);
  Show(data.id, data.entity, data.seed);
}

void ShopProductViewModel::Initialize(const std::string& productId, std::optional<int32_t> seed) {
  Show(productId, nullptr, seed);
}

void ShopProductViewModel::Show(const std::string& productId, MetaEntity* entity, std::optional<int32_t> seed) {
  seed_ = seed;
  const std::string id = overrideId.empty() ? productId : overrideId;
  // The entity is the product's only while no other product overrides it.
  entity_ = entities::EntityHandle<MetaEntity>(id == productId ? entity : nullptr);
  ConfigEntity* product = nullptr;
  // An empty or unknown id, or one that is no shop product, stops here: the texts, type and
  // rewards stay as they were and the companions are not initialized. The component check also
  // keeps the reward preview from throwing for a configuration that is no shop product.
  if (id.empty() || !ConfigManager::TryGetConfig(id, product) || !product->hasShopProductConfig()) return;
  id_ = id;
  name_ = InfoExtensions::GetInfoName(*product);
  description_ = InfoExtensions::GetInfoDescription(*product);
  // A product with both kinds of price counts as IAP, since that is tested first.
  type_ = product->hasIAPConfig()                   ? PurchaseType::IAP
          : product->hasCurrencyShopProductConfig() ? PurchaseType::Currency
                                                    : PurchaseType::None;
  isTimed_ = product->hasTimedShopProductConfig();
  // These five values are all set before the first notice, so a listener that reads several of
  // them on one notice does not mix two products.
  for (const char* name : {"Type", "Id", "Name", "Description", "IsTimed"}) OnPropertyChanged(name);
  UpdateRewards(*product);
  // The list may hold empty references and this model itself. Initializing itself would lead back
  // into Show and recurse without end, so it is skipped.
  for (const auto& companion : companions)
    if (ViewModelBase* model = companion.get(); model != nullptr && model != this) PrepareCompanion(*model, id_, seed_);
}

void ShopProductViewModel::Destroy() {
  rewards_.clear();
  entity_.Reset();
  // The same skip as in Show keeps Destroy from calling itself.
  for (const auto& companion : companions)
    if (ViewModelBase* model = companion.get(); model != nullptr && model != this) model->Destroy();
}

void ShopProductViewModel::OpenOfferPopup() {
  if (id_.empty()) return;
  // The id is captured by value, so the callback does not depend on this card still being alive.
  UIViews::Popup::Offer.Show([id = id_](OfferPopupProperties& offer) { offer.id = id; });
}

void ShopProductViewModel::UpdateRewards(const ConfigEntity& product) {
  rewards_.clear();
  // A product without content has no preview; the empty list is still published below, so the
  // rewards of an earlier product do not stay on the card.
  if (const auto preview = ShopExtensions::GetProductRewards(product, seed_))
    for (const auto& reward : preview->allRewards)
      if (std::find(filterOutRewards.begin(), filterOutRewards.end(), reward.first) == filterOutRewards.end())
        rewards_.push_back(reward);
  // The sort is stable, so rewards of equal rank keep the order the content gave them: a currency,
  // an item and a second currency become the item, the first currency, the second.
  std::stable_sort(rewards_.begin(), rewards_.end(),
                   [](const auto& a, const auto& b) { return RewardGroup(a.first) < RewardGroup(b.first); });
  rewardCells_.Set(rewards_);
  OnPropertyChanged("Rewards");
  // This is the front after filtering and sorting, so it is an item whenever one is left. With no
  // rewards a default one is set in place of the earlier product's.
  firstReward_.Set(rewards_.empty() ? RewardViewModel::Reward{} : rewards_.front());
  OnPropertyChanged("FirstReward");
  // Cleared first because the text is written only when the front reward carries an entry with an
  // amount; otherwise it stays empty.
  firstRewardText_.clear();
  if (!rewards_.empty() && rewards_.front().second)
    firstRewardText_ = NumberExtensions::FormatNumber(rewards_.front().second->amount, "0.##");
  OnPropertyChanged("FirstRewardText");
}
