/*
 * Drives three popups of the dungeon event: one tells whether the event is still a teaser, one
 * leads on to the dungeon start popup, and one shows the unclaimed rewards at the end and sells an
 * offer that pays them out. The ended popup carries most of the state. It listens to the store
 * from its appearance until Finish, which may come after it has left the screen, because a
 * purchase under way must still be answered. Each popup publishes its properties and methods by
 * name through a field table.
 */
#include "screens/combat/dungeon/DungeonEventPopups.h"

#include "core/config/ConfigManager.h"
#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "game/shop/store/StoreHandlerService.h"
#include "game/shop/store/StorePrices.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/combat/dungeon_event/dungeon_event.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "save/SaveService.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"

// Explicit instantiation emits the members of both templates for this properties type in this
// file, so their definitions must be visible here.
template class UIFrame<DungeonEventEndedPopupProperties>;
template class UIPopup<DungeonEventEndedPopupProperties>;

namespace {

constexpr const char* kEventId = "dv_dungeon_event";
// Goes along with the rewards when they are paid out after a purchase; the preview passes an empty
// source instead.
constexpr const char* kOfferSource = "dungeon_event_ended_offer";

// Translates the game's product id into the store's id. The result is empty for an empty id, an
// unknown product or one without an IAP config, and callers must expect that.
std::string StoreIdOf(const std::string& productId) {
  ConfigEntity* product = nullptr;
  if (productId.empty() || !ConfigManager::TryGetConfig(productId, product) || !product->hasIAPConfig()) return {};
  return product->iAPConfig().bundleId;
}

}  // namespace

// Info.

const engine::FieldTable<DungeonEventInfoPopup>& DungeonEventInfoPopup::Fields() {
  using T = DungeonEventInfoPopup;
  // Built once, on the first call. The names are plain strings and must match those given to
  // OnPropertyChanged.
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(UIPopup<UIPopupProperties>::Fields()).Property("IsTeaser", &T::IsTeaser);
  return table;
}

void DungeonEventInfoPopup::OnBeforeAppear() {
  const MetaEntity* event = ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), kEventId);
  // A missing event, or one without a status, counts as not a teaser.
  isTeaser_ = event != nullptr && event->hasInGameEventStatus() &&
              event->inGameEventStatus().value == InGameEventStatusComponent_Status::Teaser;
  OnPropertyChanged("IsTeaser");
}

// Rewards.

const engine::FieldTable<DungeonEventRewardsPopup>& DungeonEventRewardsPopup::Fields() {
  using T = DungeonEventRewardsPopup;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIPopup<UIPopupProperties>::Fields())
          .Method("SwitchToMainAndOpenDungeonPopup", &T::SwitchToMainAndOpenDungeonPopup);
  return table;
}

void DungeonEventRewardsPopup::SwitchToMainAndOpenDungeonPopup() {
  Close();
  // Skips the call when the start popup is already active, so it is not shown a second time.
  if (!UIPopupShortcutBase::IsActive(UIViews::Popup::DungeonStart.Id())) UIViews::Popup::DungeonStart.Show();
}

// Ended.

const engine::FieldTable<DungeonEventEndedPopup>& DungeonEventEndedPopup::Fields() {
  using T = DungeonEventEndedPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<DungeonEventEndedPopupProperties>::Fields())
                                                 .Property("Rewards", &T::Rewards)
                                                 .Property<const std::string&>("ShopProductId", &T::ShopProductId)
                                                 .Property<const std::string&>("Price", &T::Price)
                                                 .Property("Wins", &T::Wins)
                                                 .Method("Purchase", &T::Purchase);
  return table;
}

void DungeonEventEndedPopup::Subscribe() {
  // A popup that reappears while a purchase is pending is still subscribed; without this test each
  // result would be handled twice.
  if (store_ != nullptr) return;
  store_ = StorePrices::FindStoreHandler();
  // Without a store the popup still shows its rewards, but the price stays empty and Purchase does
  // nothing.
  if (store_ == nullptr) return;
  store_->PurchaseSucceeded.Subscribe(Event<StoreHandlerService*, const StorePurchaseArgs&>::Handler(
      this, &DungeonEventEndedPopup::OnPurchaseSucceeded));
  store_->PurchaseFailed.Subscribe(Event<StoreHandlerService*, const StorePurchaseFailure&>::Handler(
      this, &DungeonEventEndedPopup::OnPurchaseFailed));
}

void DungeonEventEndedPopup::Unsubscribe() {
  if (store_ == nullptr) return;
  store_->PurchaseSucceeded.Unsubscribe(Event<StoreHandlerService*, const StorePurchaseArgs&>::Handler(
      this, &DungeonEventEndedPopup::OnPurchaseSucceeded));
  store_->PurchaseFailed.Unsubscribe(Event<StoreHandlerService*, const StorePurchaseFailure&>::Handler(
      this, &DungeonEventEndedPopup::OnPurchaseFailed));
  // Clearing the pointer lets the next Subscribe attach again and makes a repeated Unsubscribe
  // harmless.
  store_ = nullptr;
}

void DungeonEventEndedPopup::OnBeforeAppear() {
  Subscribe();
  // Reopened during a purchase, the popup is on screen again, so the result must close it instead
  // of finishing directly. The purchasing_ flag is left alone, which keeps a second purchase
  // blocked.
  closedWhilePurchasing_ = false;
  rewards_.clear();
  const MetaEntity* event = properties ? properties->eventEntity.Get() : nullptr;
  const DungeonEventConfigComponent* config = event != nullptr ? DungeonEventExtensions::GetConfig(*event) : nullptr;
  if (config != nullptr)
    rewards_ = DungeonEventExtensions::RunUnclaimedRewards(*event, DungeonEventExtensions::GetUnclaimedRewards(*event),
                                                           true, std::string())
                   .allRewards;
  cells_.Set(rewards_);
  OnPropertyChanged("Rewards");
  // Set before the offer is chosen, since the product depends on the number of wins.
  wins_ = event != nullptr && event->hasDungeonEventProgression() ? event->dungeonEventProgression().passedLevels : 0;
  OnPropertyChanged("Wins");
  if (config != nullptr)
    if (std::string product = DungeonEventExtensions::GetOfferProductId(*config, wins_); !product.empty())
      shopProductId_ = std::move(product);
  OnPropertyChanged("ShopProductId");
  // Needs both the subscription made above, which sets store_, and the product id just chosen.
  const store::Product* product = store_ != nullptr ? store_->GetProductData(StoreIdOf(shopProductId_)) : nullptr;
  price_ = product != nullptr ? product->priceText : std::string();
  OnPropertyChanged("Price");
}

void DungeonEventEndedPopup::Purchase() {
  if (store_ == nullptr || shopProductId_.empty() || purchasing_) return;
  // Set before the call: if the store answered with a failure at once, OnPurchaseFailed would
  // otherwise ignore it and the flag would then stay set.
  purchasing_ = true;
  store_->Purchase(shopProductId_);
}

void DungeonEventEndedPopup::OnPurchaseSucceeded(StoreHandlerService*, const StorePurchaseArgs& purchase) {
  // A success carries the store's id while the popup holds the game's, so the id is translated
  // before comparing. Purchases of other products are ignored.
  const std::string storeId = StoreIdOf(shopProductId_);
  if (storeId.empty() || purchase.storeId != storeId) return;
  purchasing_ = false;
  MetaEntity* event = properties ? properties->eventEntity.Get() : nullptr;
  if (event != nullptr && event->hasDungeonEventProgression()) {
    // Read once before paying, so the rewards paid and the claims marked below come from the same
    // list.
    const std::vector<DungeonEventExtensions::UnclaimedReward> unclaimed =
        DungeonEventExtensions::GetUnclaimedRewards(*event);
    const RewardHelper::RewardData rewards =
        DungeonEventExtensions::RunUnclaimedRewards(*event, unclaimed, false, kOfferSource);
    // Bought is claimed: the event's collection must not pay these again.
    OrderedMap<int32_t, std::pair<bool, bool>> claims = event->dungeonEventProgression().claimedRewards;
    // The pair holds the free claim first and the paid one second. With {3, paid} and {3, free}
    // unclaimed, claims[3].second and then claims[3].first become true, ending as {true, true}.
    for (const auto& reward : unclaimed)
      (reward.paid ? claims[reward.requirement].second : claims[reward.requirement].first) = true;
    event->ReplaceDungeonEventProgression(event->dungeonEventProgression().passedLevels, std::move(claims));
    // Saved right after the claims are written, so that the payout and its claims go into the same
    // save.
    if (SaveService* save = GameServices::IsInitialized() ? GameServices::Save() : nullptr) save->SaveAll();
    DungeonEventExtensions::ShowRewards(rewards, "");
  }
  // If the popup has already gone, no further disappearance will trigger Finish, so it is called
  // here. Otherwise Close leads there through OnAfterDisappear, which goes on because purchasing_
  // was cleared above.
  if (closedWhilePurchasing_)
    Finish();
  else
    Close();
}

void DungeonEventEndedPopup::OnPurchaseFailed(StoreHandlerService*, const StorePurchaseFailure& failure) {
  // Failures carry the game's product id, so no translation is needed. Clearing the flag lets the
  // player try again while the popup is open.
  if (!purchasing_ || failure.productId != shopProductId_) return;
  purchasing_ = false;
  if (closedWhilePurchasing_) Finish();
}

void DungeonEventEndedPopup::OnAfterDisappear() {
  // Finishing now would drop the subscriptions and could flag the rewards for collection before
  // the store has answered; the purchase handlers finish instead.
  if (purchasing_) {
    closedWhilePurchasing_ = true;
    return;
  }
  Finish();
}

void DungeonEventEndedPopup::Finish() {
  closedWhilePurchasing_ = false;
  MetaEntity* event = properties ? properties->eventEntity.Get() : nullptr;
  // A non-null event implies non-null properties, so the second test may read them. A popup that
  // opened automatically leaves the collect flag untouched.
  if (event != nullptr && !properties->automaticallyOpened) event->isCollectInGameEventRewards(true);
  Unsubscribe();
}
