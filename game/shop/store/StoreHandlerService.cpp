/*
 * Buys shop products through the platform store, grants their content and settles the receipts. A
 * purchase runs from Purchase through the store's callback to Grant, which applies the goods,
 * notes the receipt in the GrantedReceipts component and asks for a save. OnSaved then has the
 * store consume the receipt, and Consume removes the note. Receipts left over from earlier runs
 * enter through RestoreReceipts, which consumes those already noted and grants the others. The
 * note travels with the saved goods, while unsaved_ lists what this run has granted but not yet
 * settled.
 */
#include "game/shop/store/StoreHandlerService.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/GameServices.h"
#include "framework/services/StartupEvents.h"
#include "framework/utils/Dbg.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/shop/store/StorePrices.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/ConfigMatcher.h"
#include "generated/MetaContext.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "generated/game/shop/store/store.ecs.h"
#include "platform/entities/Group.h"
#include "save/PurchasedProductsExtensions.h"
#include "save/SaveService.h"
#include "services/ads/AdsHandlerService.h"
#include "services/store/IStoreService.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/UIHelper.h"

namespace {

template <class T>
T* Service(T* (*getter)()) {
  if (!GameServices::IsInitialized()) return nullptr;
  // A service that is not registered makes the getter throw std::out_of_range, which becomes null
  // here; other exceptions pass through.
  try {
    return getter();
  } catch (const std::out_of_range&) {
    return nullptr;
  }
}

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The note of granted receipts; absent while it is empty.
void SetNotes(MetaContext& meta, std::vector<std::string> ids) {
  if (!ids.empty())
    meta.ReplaceGrantedReceipts(std::move(ids));
  else if (meta.hasGrantedReceipts())
    meta.RemoveGrantedReceipts();
}

}  // namespace

StoreHandlerService::StoreHandlerService(IStoreService* store, SaveService* save, bool afterStartup)
    : store_(store), save_(save), afterStartup_(afterStartup) {}

void StoreHandlerService::OnInit() {
  // Subscribed before the store is touched, since the call at the end of the store block can
  // already grant receipts and save.
  if (save_ != nullptr) save_->Saved.Subscribe(Event<>::Handler(this, &StoreHandlerService::OnSaved));
  if (afterStartup_)
    StartupEvents::InitializationCompleted.Subscribe(Event<>::Handler(this, &StoreHandlerService::OnStartupCompleted));
  if (store_ != nullptr) {
    store_->OnInitialized.Subscribe(
        Event<IStoreService*, bool>::Handler(this, &StoreHandlerService::OnStoreInitialized));
    // The store may have started before this service and raised its event already, so the handler
    // is called by hand.
    if (!store_->GetProducts().empty()) OnStoreInitialized(store_, true);
  }
  Status = ServiceStatus::INITIALIZED;
}

void StoreHandlerService::OnDestroy() {
  // What waits for a save stays with the store: its note, if a later save
  // writes it, keeps the next start from granting it again.
  if (save_ != nullptr) save_->Saved.Unsubscribe(Event<>::Handler(this, &StoreHandlerService::OnSaved));
  if (afterStartup_)
    StartupEvents::InitializationCompleted.Unsubscribe(
        Event<>::Handler(this, &StoreHandlerService::OnStartupCompleted));
  if (store_ != nullptr)
    store_->OnInitialized.Unsubscribe(
        Event<IStoreService*, bool>::Handler(this, &StoreHandlerService::OnStoreInitialized));
  Status = ServiceStatus::DESTROYED;
}

const store::Product* StoreHandlerService::GetProductData(const std::string& storeId) const {
  return store_ != nullptr ? store_->FindProduct(storeId) : nullptr;
}

void StoreHandlerService::Fail(const std::string& productId, const std::string& reason) {
  Dbg::LogWarning("Store purchase of " + productId + " failed: " + reason);
  // Each refused or failed purchase ends here, so callers hear about it through the event and not
  // through a return value.
  PurchaseFailed.Raise(this, StorePurchaseFailure{productId, reason});
}

void StoreHandlerService::Purchase(const std::string& productId, std::optional<int32_t> seed) {
  // One purchase at a time: a second tap is refused until the store's callback has cleared
  // pending_.
  if (pending_) return Fail(productId, "another purchase is pending");
  ConfigEntity* product = nullptr;
  if (!ConfigManager::TryGetConfig(productId, product) || !product->hasIAPConfig() || !product->hasShopProductConfig())
    return Fail(productId, "not a store product");
  int32_t remaining = 0;
  if (!ShopExtensions::CanPurchaseProduct(*product, remaining)) return Fail(productId, "not purchasable now");
  if (store_ == nullptr) return Fail(productId, "no store");
  // Set before the store is called, so a store that answers inside the call still leaves pending_
  // false and the popup hidden.
  pending_ = true;
  UIViews::Popup::ShopPurchasing.Show();
  store_->Purchase(product->iAPConfig().bundleId,
                   [this, productId, seed](store::PurchaseResult result, const std::optional<store::Receipt>& receipt,
                                           const std::string& error) {
                     // Cleared before the outcome is raised, so a listener may start the next
                     // purchase from its handler.
                     pending_ = false;
                     UIViews::Popup::ShopPurchasing.Hide();
                     // Success without a receipt is treated as a failure, because Grant needs the
                     // receipt's id for the note.
                     if (result != store::PurchaseResult::Succeeded || !receipt)
                       return Fail(productId, result == store::PurchaseResult::Cancelled ? "cancelled" : error);
                     Grant(productId, *receipt, seed);
                   });
}

void StoreHandlerService::OnStoreInitialized(IStoreService*, bool ok) {
  if (!ok || store_ == nullptr) return;
  // Remembered because the store and the start-up can finish in either order. When restoring has
  // to wait, whichever comes second triggers it: store first sets only this flag, and
  // OnStartupCompleted then restores.
  storeReady_ = true;
  if (!afterStartup_ || started_) RestoreReceipts();
}

void StoreHandlerService::OnStartupCompleted() {
  // Once a run: the start-up sequence completes once.
  StartupEvents::InitializationCompleted.Unsubscribe(Event<>::Handler(this, &StoreHandlerService::OnStartupCompleted));
  started_ = true;
  if (storeReady_) RestoreReceipts();
}

void StoreHandlerService::RestoreReceipts() {
  const std::vector<store::Receipt> receipts = store_->RestoreReceipts();
  // A note outlives its receipt when the store forgot it after the last
  // save; nothing is left to keep from a second grant.
  MetaContext& meta = Contexts::sharedInstance().meta();
  // A copy, because Consume and Grant change the component while the loop below is still comparing
  // against this list.
  std::vector<std::string> noted = meta.hasGrantedReceipts() ? meta.grantedReceipts().ids : std::vector<std::string>{};
  // With notes {A, B} and receipts {B, C}, A is dropped here; below, B is consumed and C is
  // granted.
  std::erase_if(noted, [&](const std::string& id) {
    return std::none_of(receipts.begin(), receipts.end(), [&](const store::Receipt& r) { return r.id == id; });
  });
  SetNotes(meta, noted);
  for (const store::Receipt& receipt : receipts) {
    // Checked before the notes: a receipt granted in this run has a note too, and would otherwise
    // be consumed before its goods are saved.
    if (Contains(unsaved_, receipt.id)) continue;  // granted in this run, waiting for a save
    if (Contains(noted, receipt.id)) {
      Consume(receipt.id);  // its goods are in the loaded save
      continue;
    }
    const ConfigEntity* product = StorePrices::ProductOfStoreId(receipt.storeId);
    if (product == nullptr) {
      // Kept: a later content may sell it again, and a payment is not thrown away.
      Dbg::LogError("A store receipt names no shop product: " + receipt.storeId);
      continue;
    }
    // The seed of the original purchase lived only in its callback, so a restored receipt is
    // granted without one.
    Grant(product->uniqueId().id, receipt, std::nullopt);
  }
}

void StoreHandlerService::Grant(const std::string& productId, const store::Receipt& receipt,
                                std::optional<int32_t> seed) {
  ConfigEntity* product = ConfigManager::GetConfig(productId);
  // Leaves before anything is noted or consumed, so the receipt stays with the store for a later
  // start.
  if (product == nullptr) return Fail(productId, "no configuration");
  FunctionData data;
  data.source = "iap";
  data.item = productId;
  data.seed = seed;
  // The functions share one data object, which the reward popup receives afterwards, so it has to
  // live until then.
  for (const auto& function : product->shopProductConfig().contentFunctions) function->Execute(&data);
  MetaContext& meta = Contexts::sharedInstance().meta();
  PurchasedProductsExtensions::AddPurchasedProduct(meta, productId, ShopExtensions::UtcNow());
  std::vector<std::string> noted = meta.hasGrantedReceipts() ? meta.grantedReceipts().ids : std::vector<std::string>{};
  noted.push_back(receipt.id);
  SetNotes(meta, noted);
  // The goods, the record and the receipt's note reach the disk in one save,
  // and only then does the store forget the receipt (OnSaved).
  unsaved_.push_back(receipt.id);
  // The id is in unsaved_ before this call because OnSaved may run inside it. If the save fails,
  // the id waits there for the next one that succeeds.
  if (save_ == nullptr || !save_->SaveAll())
    Dbg::Log("The store receipt " + receipt.id + " stays until a save reaches the disk");
  UIHelper::ShowRewardPopup(product->shopProductConfig().rewardChestId, {&data},
                            [](RewardPopupProperties& popup) { popup.mergeSameItems = true; });
  if (AdsHandlerService* ads = Service(&GameServices::AdsHandler)) ads->SetAdsStatus();
  // Raised last, when the goods, the record and the note are in place. It carries both ids, since
  // listeners may know the product by its store id.
  PurchaseSucceeded.Raise(this, StorePurchaseArgs{productId, product->iAPConfig().bundleId});
}

void StoreHandlerService::OnSaved() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  // The list is emptied before the loop, so a change to unsaved_ during it cannot disturb the
  // iteration, and each id is handled once.
  for (const std::string& id : std::exchange(unsaved_, {})) {
    // The note tells whether the saved state is the one that received the goods; without it the
    // receipt must not be consumed.
    if (meta.hasGrantedReceipts() && Contains(meta.grantedReceipts().ids, id)) {
      Consume(id);
      continue;
    }
    // The state that held its goods was replaced before a save wrote it:
    // the receipt is granted again at the next start.
    Dbg::LogWarning("The store receipt " + id + " stays: the state that held its goods was not saved");
  }
}

void StoreHandlerService::Consume(const std::string& receiptId) {
  std::string error;
  // The store goes first. If the note were removed before a failed consumption, the next start
  // would find an unnoted receipt and grant it twice.
  if (store_ == nullptr || !store_->ConsumeReceipt(receiptId, error)) {
    // The note stays, so the receipt is only consumed at the next start.
    Dbg::LogError("The store receipt " + receiptId + " stays: " + error);
    return;
  }
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (!meta.hasGrantedReceipts()) return;
  std::vector<std::string> noted = meta.grantedReceipts().ids;
  std::erase(noted, receiptId);
  // This changes only the state in memory; the shorter list reaches the disk with a later save.
  SetNotes(meta, noted);
}
