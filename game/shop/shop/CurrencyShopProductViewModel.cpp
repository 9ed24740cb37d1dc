/*
 * Shows a shop product sold for in-game currency and turns button presses into purchase requests.
 * CurrencyShopProductViewModel loads the product, builds options for its sizes and follows the
 * live entity's free and rewarded counters; it passes product, size and seed to its button, a
 * CurrencyShopProductElementViewModel. The element works out price, stock and affordability in
 * UpdateCost and buys by creating a request entity in the meta context, without taking currency
 * itself. Both can be initialized repeatedly, and Destroy undoes their listeners.
 */
#include "game/shop/shop/CurrencyShopProductViewModel.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "framework/utils/Dbg.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/shop/shop/ShopProductData.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/utils/NumberExtensions.h"
#include "ui/utils/UIHelper.h"

namespace {

constexpr const char* kHardCurrency = "diamond";

// Null for an empty id, an unknown one or a product without a currency price; callers take null as
// nothing to sell.
const ConfigEntity* Product(const std::string& id) {
  ConfigEntity* config = nullptr;
  return !id.empty() && ConfigManager::TryGetConfig(id, config) && config->hasCurrencyShopProductConfig() ? config
                                                                                                          : nullptr;
}

// The buy-with-all price that applies now, when it is paid with keys.
const CurrencyShopProductConfig::CostData* PurchaseAllPrice(const ConfigEntity& product) {
  const auto& costMap = product.currencyShopProductConfig().costMap;
  // -1 is the key of the buy-with-all prices; the sizes offered as options start at 1.
  const auto all = costMap.find(-1);
  if (all == costMap.end()) return nullptr;
  const int32_t index = ShopExtensions::GetShopCurrencyCost(product, -1).index;
  if (index < 0 || static_cast<size_t>(index) >= all->second.size()) return nullptr;
  const CurrencyShopProductConfig::CostData& option = all->second[static_cast<size_t>(index)];
  ConfigEntity* currency = nullptr;
  // Any other currency gives null, which leaves purchaseAll_ unset in Initialize and makes
  // PurchaseAll return without a request.
  return ConfigManager::TryGetConfig(option.currencyId, currency) && TagExtensions::HasTag(*currency, "key") ? &option
                                                                                                             : nullptr;
}

// The preview of one unit as the goods of `units` bought at once: the
// currencies add up; each item is drawn on its own, so it stays one.
std::vector<std::pair<std::string, RewardEntry>> ForUnits(const RewardHelper::RewardData& preview, int32_t units) {
  std::vector<std::pair<std::string, RewardEntry>> rewards;
  for (const auto& [id, reward] : preview.allRewards) {
    if (reward != nullptr && units > 1 && preview.currencies.contains(id)) {
      // Copied before scaling, because the preview shares the original entry. For 3 units, 100
      // coins become 300, while an item passes through unchanged.
      auto scaled = std::make_shared<RewardViewModel_RewardData>(*reward);
      scaled->amount *= units;
      rewards.emplace_back(id, std::move(scaled));
    } else {
      rewards.emplace_back(id, reward);
    }
  }
  return rewards;
}

}  // namespace

const engine::FieldTable<CurrencyShopProductElementViewModel>& CurrencyShopProductElementViewModel::Fields() {
  using T = CurrencyShopProductElementViewModel;
  // Built once, on the first call. The property names must match those given to OnPropertyChanged
  // below, or a change would be announced under a name no property has.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Event("AfterPurchaseConfirmed", &T::AfterPurchaseConfirmed)
                                                 .Event("AfterVideoWatched", &T::AfterVideoWatched)
                                                 .Property("IsHardCurrency", &T::IsHardCurrency)
                                                 .Property("OpenAmount", &T::OpenAmount)
                                                 .Property<const std::string&>("CurrentCost", &T::CurrentCost)
                                                 .Property<const std::string&>("CostCurrency", &T::CostCurrency)
                                                 .Property<const std::string&>("CurrentAmount", &T::CurrentAmount)
                                                 .Property("Index", &T::Index)
                                                 .Property("PurchaseAllLimit", &T::PurchaseAllLimit)
                                                 .Property("CanAfford", &T::CanAfford)
                                                 .Property("IsFree", &T::IsFree)
                                                 .Method("Purchase", &T::Purchase)
                                                 .Method("PurchaseWithConfirmation", &T::PurchaseWithConfirmation)
                                                 .Method("PurchaseAll", &T::PurchaseAll)
                                                 .Method("PurchaseWithRewardedVideo", &T::PurchaseWithRewardedVideo);
  return table;
}

void CurrencyShopProductElementViewModel::Initialize(const BindingValue& arg) {
  if (const auto* option = dynamic_cast<const CurrencyShopOption*>(arg.object()))
    Initialize(option->productId, option->size, option->seed);
  else
    Destroy();
}

void CurrencyShopProductElementViewModel::Initialize(const std::string& productId, int32_t size,
                                                     std::optional<int32_t> seed) {
  // A product that cannot be sold here also ends an earlier use of the button, so it does not go
  // on with the old product.
  if (Product(productId) == nullptr) {
    Destroy();
    return;
  }
  productId_ = productId;
  size_ = size;
  seed_ = seed;
  UpdateCost();
  // Initializing again keeps the listener entity; with a second one, listener_ could reach only
  // the newer for destruction.
  if (!listener_) {
    MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
    listener->AddAnyCurrencyListener(static_cast<IAnyCurrencyListener*>(this));
    listener_ = entities::EntityHandle<MetaEntity>(listener);
  }
}

void CurrencyShopProductElementViewModel::Destroy() {
  // The entity was created only to carry this listener, so it is destroyed whole rather than
  // stripped of the component.
  if (MetaEntity* listener = listener_.Get()) listener->Destroy();
  listener_.Reset();
  // A button handed back to its pool buys nothing.
  productId_.clear();
}

// Finds the price by size_ and index_ together and returns a pointer into the product's
// configuration, or null when either names nothing: index 1 on a size with one price gives null.
const CurrencyShopProductConfig::CostData* CurrencyShopProductElementViewModel::Option() const {
  const ConfigEntity* product = Product(productId_);
  if (product == nullptr) return nullptr;
  const auto& costMap = product->currencyShopProductConfig().costMap;
  const auto found = costMap.find(size_);
  if (found == costMap.end() || index_ < 0 || static_cast<size_t>(index_) >= found->second.size()) return nullptr;
  return &found->second[static_cast<size_t>(index_)];
}

void CurrencyShopProductElementViewModel::UpdateCost() {
  const ConfigEntity* product = Product(productId_);
  if (product == nullptr) return;
  // Set before Option is called, which reads index_ to find the price.
  index_ = ShopExtensions::GetShopCurrencyCost(*product, size_).index;
  const CurrencyShopProductConfig::CostData* option = Option();
  if (option == nullptr) return;
  const double stock = CurrencyExtensions::GetCurrency(Contexts::sharedInstance().meta(), option->currencyId);
  isHardCurrency_ = option->currencyId == kHardCurrency;
  currentCost_ = NumberExtensions::FormatNumber(option->currencyAmount, "0.##");
  costCurrency_ = UIHelper::GetCurrencyRichText(option->currencyId);
  currentAmount_ = NumberExtensions::FormatNumber(stock, "0.##");
  canAfford_ = stock >= option->currencyAmount;
  // Announced only after the values above are set, so a binding that reads them back on the notice
  // sees one consistent price.
  for (const char* name :
       {"IsHardCurrency", "CurrentCost", "CostCurrency", "CurrentAmount", "OpenAmount", "CanAfford", "Index"})
    OnPropertyChanged(name);
  isFree_ = option->currencyAmount == 0;
  OnPropertyChanged("IsFree");
  // Whole units between 1 and the limit: a stock of 0 gives 1, and 2.7 gives 2. Clamping before
  // the cast keeps a huge stock from overflowing int32_t.
  purchaseAllLimit_ =
      static_cast<int32_t>(std::clamp(stock, 1.0, static_cast<double>(ShopExtensions::kPurchaseAllLimit)));
  OnPropertyChanged("PurchaseAllLimit");
}

// Leaves the purchase as an entity for other code to carry out. Price, stock and counters are not
// checked here, so callers make their own checks first.
void CurrencyShopProductElementViewModel::Request(int32_t size, int32_t index, bool rewarded) {
  Contexts::sharedInstance().meta().CreateEntity()->AddPurchaseCurrencyShopProduct(productId_, size, index, rewarded,
                                                                                   seed_);
}

void CurrencyShopProductElementViewModel::Purchase(bool confirmIfHardCurrency) {
  if (productId_.empty()) return;
  const MetaEntity* live = ShopExtensions::GetProductEntity(productId_);
  // A free purchase goes before any price check, so it works with an empty stock and asks for no
  // confirmation.
  if (live != nullptr && live->hasFreePurchaseCounter() && live->freePurchaseCounter().value > 0) {
    Request(size_, false);
    return;
  }
  // Recomputed so that canAfford_ and isHardCurrency_ reflect the stock at the moment of the
  // press.
  UpdateCost();
  if (canAfford_) {
    if (isHardCurrency_ && confirmIfHardCurrency) {
      PurchaseWithConfirmation();
      return;
    }
    Request(size_, false);
    AfterPurchaseConfirmed.Invoke();
    return;
  }
  const CurrencyShopProductConfig::CostData* option = Option();
  if (option != nullptr) FlyingObjectHelper::NotEnoughCurrencyFlyingText(option->currencyId, {0, 1, 0});
  // Skipped while the shop popup is active, since the player is already there.
  if (!UIPopupShortcutBase::IsActive("shop_popup")) ShopExtensions::OpenShopPopupByCurrency(productId_, kHardCurrency);
}

void CurrencyShopProductElementViewModel::PurchaseWithConfirmation() {
  const ConfigEntity* product = Product(productId_);
  if (product == nullptr) return;
  UpdateCost();
  const CurrencyShopProductConfig::CostData* option = Option();
  if (option == nullptr) return;
  // With a sprite, the popup gets it along with the size as the amount; without one, it gets the
  // rewards scaled to the size, and the amount is 0.
  const engine::SpritePtr sprite = InfoExtensions::GetInfoSprite(*product);
  const auto preview = ShopExtensions::GetProductRewards(*product, seed_);
  const int32_t size = size_;
  // The first callback holds locals by reference, so it has to run before this method returns. The
  // second copies size, so the request matches the size that was shown even if size_ changes
  // meanwhile; it still needs this object alive.
  ShopExtensions::ConfirmPurchase(
      [&](ShopConfirmationPopupProperties& confirmation) {
        confirmation.name = InfoExtensions::GetInfoName(*product);
        if (sprite == nullptr && preview) confirmation.rewards = ForUnits(*preview, size);
        confirmation.sprite = sprite;
        confirmation.amount = sprite != nullptr ? size : 0;
        confirmation.costCurrency = option->currencyId;
        confirmation.costAmount = option->currencyAmount;
      },
      [this, size] {
        Request(size, false);
        AfterPurchaseConfirmed.Invoke();
      });
}

void CurrencyShopProductElementViewModel::PurchaseAll() {
  if (!canAfford_) return;
  UpdateCost();
  const ConfigEntity* product = Product(productId_);
  if (product == nullptr) return;
  // The option is taken among the buy-with-all prices themselves: the index
  // of this button's size may name no option there.
  const CurrencyShopProductConfig::CostData* option = PurchaseAllPrice(*product);
  if (option == nullptr) return;
  // canAfford_ speaks of the price for this button's size, so the buy-with-all price gets a check
  // of its own.
  if (CurrencyExtensions::GetCurrency(Contexts::sharedInstance().meta(), option->currencyId) < option->currencyAmount)
    return;
  // Sends -1 as the size, with the index counted in that key's price list rather than index_.
  Request(-1, ShopExtensions::GetShopCurrencyCost(*product, -1).index, false);
}

void CurrencyShopProductElementViewModel::PurchaseWithRewardedVideo() {
  const MetaEntity* live = ShopExtensions::GetProductEntity(productId_);
  // No live entity, no counter or no videos left each end the call without a request.
  if (live == nullptr || !live->hasRewardedCounter() || live->rewardedCounter().amount <= 0) return;
  Request(size_, true);
  AfterVideoWatched.Invoke();
}

const engine::FieldTable<CurrencyShopProductViewModel>& CurrencyShopProductViewModel::Fields() {
  using T = CurrencyShopProductViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Field("button", &T::button)
                                                 .Property("FreeState", &T::FreeState)
                                                 .Property("HasRewarded", &T::HasRewarded)
                                                 .Property("NoFreeButHasRewarded", &T::NoFreeButHasRewarded)
                                                 .Property("CurrentOption", &T::CurrentOption)
                                                 .Property("CurrencyOptions", &T::CurrencyOptions)
                                                 .Property("PurchaseAllOption", &T::PurchaseAllOption)
                                                 .Property("HasPurchaseAll", &T::HasPurchaseAll)
                                                 .Property("MaxRewardedAmount", &T::MaxRewardedAmount)
                                                 .Property("RemainingRewardedAmount", &T::RemainingRewardedAmount)
                                                 .Property("WatchedRewardedAmount", &T::WatchedRewardedAmount)
                                                 .Property("ShowsPrice", &T::ShowsPrice);
  return table;
}

void CurrencyShopProductViewModel::Initialize(const BindingValue& arg) {
  // Accepts a string or an object, read by ShopProductData, or a list of exactly two values, id
  // and seed, such as ("pack", 7). Anything else becomes an empty id, which only clears the view.
  if (arg.get<std::string>() != nullptr || arg.object() != nullptr) {
    const ShopProductData data = ShopProductData::Of(arg);
    Initialize(data.id, data.seed);
    return;
  }
  const BindingValue::List* pair = arg.get<BindingValue::List>();
  const std::string* id = pair != nullptr && pair->size() == 2 ? (*pair)[0].get<std::string>() : nullptr;
  const int32_t* seed = id != nullptr ? (*pair)[1].get<int32_t>() : nullptr;
  Initialize(id != nullptr ? *id : std::string(), seed != nullptr ? std::optional<int32_t>(*seed) : std::nullopt);
}

std::vector<engine::Object*> CurrencyShopProductViewModel::CurrencyOptions() const {
  std::vector<engine::Object*> options;
  // The pointers stay owned by options_ and are good until the next Destroy or Initialize.
  for (const auto& option : options_) options.push_back(option.get());
  return options;
}

void CurrencyShopProductViewModel::Initialize(const std::string& productId, std::optional<int32_t> seed) {
  // Must come first: it takes the listeners off the former product and empties options_, to which
  // the loop below only appends.
  Destroy();
  const ConfigEntity* product = Product(productId);
  if (product == nullptr) return;
  currentOption_ =
      std::make_unique<CurrencyShopOption>(productId, ShopExtensions::GetShopCurrencyCost(*product).key, seed);
  OnPropertyChanged("CurrentOption");
  // Keys below 1 are not sizes: with -1, 1 and 10, two options are made here, and -1 is dealt with
  // below.
  for (const auto& [key, costs] : product->currencyShopProductConfig().costMap)
    if (key >= 1) options_.push_back(std::make_unique<CurrencyShopOption>(productId, key, seed));
  OnPropertyChanged("CurrencyOptions");
  if (PurchaseAllPrice(*product) != nullptr) purchaseAll_ = std::make_unique<CurrencyShopOption>(productId, -1, seed);
  OnPropertyChanged("PurchaseAllOption");
  OnPropertyChanged("HasPurchaseAll");
  maxRewarded_ = product->hasRewardedShopProductConfig() ? product->rewardedShopProductConfig().rewardedVideo : 0;
  OnPropertyChanged("MaxRewardedAmount");
  MetaEntity* live = ShopExtensions::GetProductEntity(productId);
  // A product without a live entity is still shown, just without counters and their updates.
  if (live != nullptr) {
    live->AddFreePurchaseCounterListener(static_cast<IFreePurchaseCounterListener*>(this));
    live->AddRewardedCounterListener(static_cast<IRewardedCounterListener*>(this));
    product_ = entities::EntityHandle<MetaEntity>(live);
  }
  // The listeners report later changes, so the present counters are read once by hand.
  ShowRewarded(live != nullptr && live->hasRewardedCounter() ? live->rewardedCounter().amount : 0);
  // Without a counter the product is not given free; a counter of 0 means the free purchase is
  // used up for now, and 1 or more that it can be taken.
  freeState_ = live == nullptr || !live->hasFreePurchaseCounter() ? FreeStatus::NotFree
               : live->freePurchaseCounter().value < 1            ? FreeStatus::Recharging
                                                                  : FreeStatus::Free;
  OnPropertyChanged("FreeState");
  OnPropertyChanged("NoFreeButHasRewarded");
  OnPropertyChanged("ShowsPrice");
  // The button may be unset, and then the view goes without; when set, it gets the same product,
  // size and seed as currentOption_.
  if (CurrencyShopProductElementViewModel* shown = button.get())
    shown->Initialize(productId, currentOption_->size, seed);
}

void CurrencyShopProductViewModel::Destroy() {
  // The casts name the same interfaces as in Initialize, so the pointers match the ones registered
  // there.
  if (MetaEntity* live = product_.Get()) {
    live->RemoveFreePurchaseCounterListener(static_cast<IFreePurchaseCounterListener*>(this));
    live->RemoveRewardedCounterListener(static_cast<IRewardedCounterListener*>(this));
  }
  product_.Reset();
  // Clears the button's product id as well, so a later press buys nothing.
  if (CurrencyShopProductElementViewModel* shown = button.get()) shown->Destroy();
  currentOption_.reset();
  options_.clear();
  purchaseAll_.reset();
}

void CurrencyShopProductViewModel::OnFreePurchaseCounter(MetaEntity*, int32_t value) {
  // A report means that the counter exists, so NotFree is not a possible outcome here.
  freeState_ = value < 1 ? FreeStatus::Recharging : FreeStatus::Free;
  OnPropertyChanged("FreeState");
  OnPropertyChanged("NoFreeButHasRewarded");
}

void CurrencyShopProductViewModel::OnRewardedCounter(MetaEntity*, int32_t amount) { ShowRewarded(amount); }

// Shared by Initialize and the counter listener. Initialize calls it after setting maxRewarded_,
// so the notices go out with both numbers in place.
void CurrencyShopProductViewModel::ShowRewarded(int32_t amount) {
  remainingRewarded_ = amount;
  hasRewarded_ = amount > 0;
  for (const char* name : {"HasRewarded", "NoFreeButHasRewarded", "RemainingRewardedAmount", "WatchedRewardedAmount"})
    OnPropertyChanged(name);
}
