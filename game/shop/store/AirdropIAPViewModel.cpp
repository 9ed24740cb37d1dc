/*
 * Fills the bound fields of one airdrop pack and handles both ways of taking it. SetPackInfo has
 * to run before Initialize, because Setup uses the pack index to find the counter and to choose
 * between the video button and the store price. Without store products Setup leaves a placeholder
 * until OnStoreInitialized calls UpdatePrice. Purchase hands over to the store handler and the
 * counter drops in OnSucceeded, while PurchaseWithRewardedVideo lowers it directly. Both paths
 * write the counter to the AirdropTimer component, and Destroy gives back the subscriptions and
 * the listener entity.
 */
#include "game/shop/store/AirdropIAPViewModel.h"

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "game/shop/shop/ShopElements.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/shop/store/StorePrices.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "save/SaveService.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "services/store/IStoreService.h"

namespace {

// Stands in the price field while there is no configuration, no started store or no matching store
// product.
constexpr const char* kNotReady = "...";

}  // namespace

const engine::FieldTable<AirdropIAPViewModel>& AirdropIAPViewModel::Fields() {
  using T = AirdropIAPViewModel;
  // The using-declaration makes Add callable from the lambda below, for the one field that
  // ShopElements builds itself.
  struct Table : engine::FieldTable<T> {
    using engine::FieldTable<T>::Add;
  };
  static const Table table = [] {
    Table t;
    // The property names are the strings the methods below pass to OnPropertyChanged, so both have
    // to be renamed together.
    t.Inherit(ViewModelBase::Fields())
        .Event("PurchaseSucceeded", &T::PurchaseSucceeded)
        .Event("PurchaseFailed", &T::PurchaseFailed)
        .Event("AfterVideoWatched", &T::AfterVideoWatched)
        .Property("RewardCounter", &T::RewardCounter)
        .Property("ShowVideoButton", &T::ShowVideoButton)
        .Property("SoldOut", &T::SoldOut)
        .Property<const std::string&>("Description", &T::Description)
        .Property("ShowDescription", &T::ShowDescription)
        .Property("IsStoreInitialized", &T::IsStoreInitialized)
        .Property<const std::string&>("NoDiscountedPrice", &T::NoDiscountedPrice)
        .Property<const std::string&>("Price", &T::Price)
        .Method("Purchase", &T::Purchase)
        .Method("PurchaseWithRewardedVideo", &T::PurchaseWithRewardedVideo);
    t.Add(ShopElements::Field("PackItems", &T::PackItems));
    return t;
  }();
  return table;
}

void AirdropIAPViewModel::SetPackInfo(int32_t packIndex, int32_t airdropSeed) {
  packIndex_ = packIndex;
  airdropSeed_ = airdropSeed;
}

void AirdropIAPViewModel::SetPackItems(BindingValue::List items) {
  packItems_ = std::move(items);
  OnPropertyChanged("PackItems");
}

void AirdropIAPViewModel::Initialize(const BindingValue& arg) {
  // Initialize can run again without a Destroy in between. Looking for the handler only while none
  // is held keeps it to one subscription per event.
  if (handler_ == nullptr) {
    handler_ = StorePrices::FindStoreHandler();
    if (handler_ != nullptr) {
      handler_->PurchaseSucceeded.Subscribe(
          Event<StoreHandlerService*, const StorePurchaseArgs&>::Handler(this, &AirdropIAPViewModel::OnSucceeded));
      handler_->PurchaseFailed.Subscribe(
          Event<StoreHandlerService*, const StorePurchaseFailure&>::Handler(this, &AirdropIAPViewModel::OnFailed));
    }
  }
  // The entity of an earlier run goes first, so this object has one listener entity at a time.
  if (MetaEntity* old = listener_.Get()) old->Destroy();
  MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
  listener->AddAnyAirdropTimerListener(static_cast<IAnyAirdropTimerListener*>(this));
  listener_ = entities::EntityHandle<MetaEntity>(listener);

  const std::string* text = arg.get<std::string>();
  // With a missing or empty argument the old id stays and Setup skips the counter, so the value in
  // memory is kept instead of being read again.
  const bool given = text != nullptr && !text->empty();
  if (given) id_ = *text;
  // The handler and the listener are already registered at this point, so Destroy is needed even
  // after this early return.
  if (id_.empty()) {
    Dbg::LogError("Id cannot be null");
    return;
  }
  Setup(given);
  // ShowDescription is computed from the pack index and the description, so it is announced once
  // Setup has settled both.
  OnPropertyChanged("ShowDescription");
}

const ConfigEntity* AirdropIAPViewModel::Config() const {
  ConfigEntity* config = nullptr;
  return ConfigManager::TryGetConfig(id_, config) ? config : nullptr;
}

void AirdropIAPViewModel::Setup(bool readCounter) {
  const ConfigEntity* config = Config();
  if (config == nullptr || !config->hasIAPConfig()) {
    NotReady();
    return;
  }
  if (!config->hasRewardedShopProductConfig()) return;
  if (readCounter) {
    // A counter saved under this seed wins, even at 0. Otherwise the pack starts with its
    // configured number: with chances {3, 1, 2}, pack 2 starts at 2.
    if (const std::optional<int32_t> saved = SavedCounter()) {
      rewardCounter_ = *saved;
    } else {
      const ConfigContext& configs = Contexts::sharedInstance().config();
      const std::vector<int32_t>* chances =
          configs.hasAirdropConfig() ? &configs.airdropConfig().airdropRewardMaxChances : nullptr;
      // A pack the configuration gives no chances is sold out, not a crash.
      if (chances == nullptr || packIndex_ < 0 || static_cast<size_t>(packIndex_) >= chances->size()) {
        Dbg::LogError("No airdropRewardMaxChances for pack " + std::to_string(packIndex_) + " of " + id_);
        rewardCounter_ = 0;
      } else {
        rewardCounter_ = (*chances)[static_cast<size_t>(packIndex_)];
      }
      // Records the fresh counter under the current seed, so the next Initialize finds it, but
      // does not ask for a save to disk.
      SaveCounter(false);
    }
    OnPropertyChanged("RewardCounter");
    SetSoldOut(rewardCounter_ < 1);
  }
  // The first pack is taken by video, so it returns before the store is looked up and its price
  // fields stay untouched.
  if (packIndex_ == 0) {
    showVideoButton_ = true;
    OnPropertyChanged("ShowVideoButton");
    return;
  }
  description_ = InfoExtensions::GetInfoDescription(*config);
  OnPropertyChanged("Description");
  showVideoButton_ = false;
  OnPropertyChanged("ShowVideoButton");
  if (store_ == nullptr) store_ = StorePrices::FindStore();
  // A non-empty product list counts as a started store. With an empty one the price has to wait
  // for OnInitialized.
  if (store_ != nullptr && !store_->GetProducts().empty()) {
    isStoreInitialized_ = true;
    UpdatePrice();
    OnPropertyChanged("IsStoreInitialized");
    return;
  }
  if (store_ != nullptr) {
    const auto handler = Event<IStoreService*, bool>::Handler(this, &AirdropIAPViewModel::OnStoreInitialized);
    // Removing the handler before adding it leaves a single subscription when Setup runs
    // repeatedly before the store starts.
    store_->OnInitialized.Unsubscribe(handler);
    store_->OnInitialized.Subscribe(handler);
  }
  NotReady();
}

std::optional<int32_t> AirdropIAPViewModel::SavedCounter() const {
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (!meta.hasAirdropTimer() || !meta.airdropTimer().rewardCounters) return std::nullopt;
  const auto& counters = *meta.airdropTimer().rewardCounters;
  const auto entry = counters.find(packIndex_);
  // An entry from another airdrop counts as absent: seed 41 with counter 0 does not sell out the
  // pack when the current seed is 42.
  if (entry == counters.end() || entry->second.seed != airdropSeed_) return std::nullopt;
  return entry->second.counter;
}

// In place: a replace would make the popup fill every pack again.
void AirdropIAPViewModel::SaveCounter(bool force) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (!meta.hasAirdropTimer()) return;
  auto& counters = meta.airdropTimer().rewardCounters;
  if (!counters) counters.emplace();
  (*counters)[packIndex_] = AirdropRewardCounter{airdropSeed_, rewardCounter_};
  // Callers force the save after a pack was taken; otherwise the counter waits in the component
  // for whichever save comes next.
  if (force && GameServices::IsInitialized())
    if (SaveService* save = GameServices::Save()) save->SaveAll();
}

void AirdropIAPViewModel::NotReady() {
  noDiscountedPrice_.clear();
  price_ = kNotReady;
  isStoreInitialized_ = false;
  for (const char* name : {"NoDiscountedPrice", "Price", "IsStoreInitialized"}) OnPropertyChanged(name);
}

void AirdropIAPViewModel::OnStoreInitialized(IStoreService*, bool ok) {
  // After a failed start the placeholder and the subscription both stay, so a later successful
  // event can still fill in the price.
  if (!ok) return;
  // Set before UpdatePrice, which may turn it back to false through NotReady when the store does
  // not know the product.
  isStoreInitialized_ = true;
  OnPropertyChanged("IsStoreInitialized");
  UpdatePrice();
}

void AirdropIAPViewModel::UpdatePrice() {
  const ConfigEntity* config = Config();
  if (config == nullptr || !config->hasIAPConfig() || store_ == nullptr) return;
  const IAPConfigComponent& iap = config->iAPConfig();
  const store::Product* data = store_->FindProduct(iap.bundleId);
  if (data == nullptr) {
    StorePrices::Report("Airdrop IAP metadata not found for " + iap.bundleId);
    NotReady();
    return;
  }
  if (data->priceText.empty()) {
    StorePrices::Report("Airdrop IAP localizedPriceString is null for " + iap.bundleId);
    return;
  }
  price_ = data->priceText;
  OnPropertyChanged("Price");
  noDiscountedPrice_ = StorePrices::CrossedOut(price_, data->price, iap.notDiscountedMul);
  OnPropertyChanged("NoDiscountedPrice");
}

void AirdropIAPViewModel::SetSoldOut(bool soldOut) {
  soldOut_ = soldOut;
  OnPropertyChanged("SoldOut");
}

// Changes neither SoldOut nor the saved counter; the callers follow up with SetSoldOut and
// SaveCounter.
void AirdropIAPViewModel::SetCounter(int32_t counter) {
  rewardCounter_ = counter;
  OnPropertyChanged("RewardCounter");
}

// Both callers lower the counter first, so the event carries what is left: taking one of 3 reports
// 2.
void AirdropIAPViewModel::SendAnalytics(const char* step) {
  const ConfigEntity* config = Config();
  if (!GameServices::IsInitialized() || config == nullptr || !config->hasIAPConfig()) return;
  if (AnalyticsHandlerService* analytics = GameServices::AnalyticsHandler())
    analytics->SendAidropEvent(step, config->iAPConfig().bundleId, rewardCounter_);
}

void AirdropIAPViewModel::Purchase() {
  // The counter stays as it is here, so a cancelled or failed purchase costs no chance.
  if (rewardCounter_ > 0 && handler_ != nullptr && !id_.empty()) handler_->Purchase(id_);
}

void AirdropIAPViewModel::OnSucceeded(StoreHandlerService*, const StorePurchaseArgs& args) {
  const ConfigEntity* config = Config();
  // The handler raises this event for other products too, so the store id decides whether the
  // purchase belongs to this pack.
  if (config == nullptr || !config->hasIAPConfig() || args.storeId != config->iAPConfig().bundleId) return;
  SetCounter(rewardCounter_ - 1);
  if (rewardCounter_ < 1) SetSoldOut(true);
  SendAnalytics("success_iap");
  // The lowered counter is stored before PurchaseSucceeded goes out, so listeners that read it
  // find the new value.
  SaveCounter(true);
  PurchaseSucceeded.Invoke();
}

void AirdropIAPViewModel::PurchaseWithRewardedVideo() {
  if (id_.empty()) return;
  if (rewardCounter_ < 1) {
    SetSoldOut(true);
  } else {
    SetCounter(rewardCounter_ - 1);
    const MetaEntity* live = ShopExtensions::GetProductEntity(id_);
    const ConfigEntity* config = Config();
    if (live != nullptr && live->hasRewardedCounter() && config != nullptr) {
      const ShopExtensions::CurrencyCost cost = ShopExtensions::GetShopCurrencyCost(*config, 1);
      // The purchase is only requested, through a new meta entity for one unit. AfterVideoWatched
      // follows without a check of the outcome.
      Contexts::sharedInstance().meta().CreateEntity()->AddPurchaseCurrencyShopProduct(id_, 1, cost.index, true,
                                                                                       std::nullopt);
      AfterVideoWatched.Invoke();
    }
    if (rewardCounter_ < 1) SetSoldOut(true);
  }
  SendAnalytics("success_rv");
  SaveCounter(true);
}

void AirdropIAPViewModel::Unsubscribe() {
  if (store_ != nullptr)
    store_->OnInitialized.Unsubscribe(
        Event<IStoreService*, bool>::Handler(this, &AirdropIAPViewModel::OnStoreInitialized));
  if (handler_ != nullptr) {
    handler_->PurchaseSucceeded.Unsubscribe(
        Event<StoreHandlerService*, const StorePurchaseArgs&>::Handler(this, &AirdropIAPViewModel::OnSucceeded));
    handler_->PurchaseFailed.Unsubscribe(
        Event<StoreHandlerService*, const StorePurchaseFailure&>::Handler(this, &AirdropIAPViewModel::OnFailed));
  }
  // Cleared pointers make a second call do nothing and let the next Initialize subscribe afresh.
  store_ = nullptr;
  handler_ = nullptr;
}

void AirdropIAPViewModel::Destroy() {
  // The entity holds a pointer to this object, so it must not outlive it. The handle is reset
  // afterwards because the popup's release and OnDestroy can both end up here.
  if (MetaEntity* listener = listener_.Get()) listener->Destroy();
  listener_.Reset();
  Unsubscribe();
}
