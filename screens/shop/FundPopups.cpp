/*
 * Runs two popups, one for player-level funds and one for the island pass. The fund popup gathers
 * the fund ids before it appears and finds its tabs once it has appeared; from then on a tab click
 * changes the current id, and the tabs and scroll position follow. The id is the only link between
 * a tab and the selection. The pass popup listens to the store handler while it is open and
 * answers a premium purchase with a further offer.
 */
#include "screens/shop/FundPopups.h"

#include <algorithm>

#include "devtools/console/VelkConsole.h"
#include "ecs/Contexts.h"
#include "game/shop/funds/FundViewModel.h"
#include "game/shop/store/IAPViewModel.h"
#include "game/shop/store/StorePrices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "screens/tabs/Tab.h"
#include "ui/popups/OfferPopupProperties.h"
#include "ui/registry/UIViews.h"

namespace {

constexpr const char* kPremiumStoreSuffix = ".islandpasspremium";
constexpr const char* kPremiumPlusOffer = "dv_iap_islandpass_premium_plus";

// Reads the fund from the view on the tab's own game object. A missing tab, view, entity or id
// gives an empty string.
std::string FundIdOf(const Tab* tab) {
  const auto* view = tab != nullptr ? tab->gameObject()->GetComponent<FundViewModel>() : nullptr;
  const MetaEntity* fund = view != nullptr ? view->Entity() : nullptr;
  return fund != nullptr && fund->hasUniqueId() ? fund->uniqueId().id : std::string();
}

}  // namespace

const engine::FieldTable<IslandFundPopup>& IslandFundPopup::Fields() {
  using T = IslandFundPopup;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIPopup<UIPopupProperties>::Fields())
          .Field("scroll", &T::scroll)
          .Field("tabContainer", &T::tabContainer)
          .Field("track", &T::track)
          .Property<const std::string&>("CurrentFund", &T::CurrentFund)
          .Property<const std::vector<std::string>&>("ActiveFunds", &T::ActiveFunds);
  return table;
}

void IslandFundPopup::OnBeforeAppear() {
  activeFunds_.clear();
  std::vector<MetaEntity*> funds;
  for (MetaEntity* fund : Contexts::sharedInstance()
                              .meta()
                              .GetGroup(MetaMatcher::AllOf(MetaMatcher::Fund(), MetaMatcher::PlayerLevelFund()))
                              .GetEntities(funds))
    if (fund->hasUniqueId()) activeFunds_.push_back(fund->uniqueId().id);
  // Taken before the list is cleared for a single fund: with only "a" running, the current fund is
  // "a" and the tab list is empty; with "a" and "b", the current fund is "a" and both stay listed.
  currentFund_ = activeFunds_.empty() ? std::string() : activeFunds_.front();
  OnPropertyChanged("CurrentFund");
  // One fund needs no tabs.
  if (activeFunds_.size() == 1) activeFunds_.clear();
  OnPropertyChanged("ActiveFunds");
  // Reads activeFunds_, so it has to follow the clearing above.
  FitTrack();
  ResetScroll();
}

void IslandFundPopup::FitTrack() {
  ui::RectTransform* rect = track ? ui::RectTransform::Of(*track) : nullptr;
  const ui::RectTransform* tabs = tabContainer ? ui::RectTransform::Of(*tabContainer) : nullptr;
  if (rect == nullptr || tabs == nullptr) return;
  // The layout's own top is kept from the first call, because the line below overwrites it. With a
  // top of -120 and a tab row 80 high, the track goes to -40 without tabs and back to -120 with
  // them; measuring again each time would add another 80 per appearance.
  if (!trackTop_) trackTop_ = rect->offsetMax().y;
  // The empty tab row draws nothing; the track covers it.
  const float top = activeFunds_.empty() ? *trackTop_ + tabs->sizeDelta().y : *trackTop_;
  rect->SetOffsetMax({rect->offsetMax().x, top});
}

void IslandFundPopup::OnAfterAppear() {
  FindTabs();
  UpdateTabs();
}

// The tabs exit before ForgetTabs, which empties the list.
void IslandFundPopup::OnAfterDisappear() {
  for (const engine::Ref<Tab>& tab : tabs_)
    if (tab) tab->Exit();
  ForgetTabs();
}

// A view without an identified fund changes nothing, so the last valid selection stays.
void IslandFundPopup::SelectTab(FundViewModel* fund) {
  const MetaEntity* entity = fund != nullptr ? fund->Entity() : nullptr;
  if (entity == nullptr || !entity->hasUniqueId()) return;
  currentFund_ = entity->uniqueId().id;
  OnPropertyChanged("CurrentFund");
  UpdateTabs();
  ResetScroll();
}

// Forgetting the old tabs first keeps a repeated call from adding the listener to the same tab
// twice.
void IslandFundPopup::FindTabs() {
  ForgetTabs();
  if (!tabContainer) return;
  for (Tab* tab : tabContainer->GetComponentsInChildren<Tab>()) {
    tab->clicked.AddListener(TabListener());
    tabs_.emplace_back(tab);
  }
}

// TabListener builds the same object and method pair for adding and removing, which is how the
// listener is matched. Tabs already destroyed are skipped.
void IslandFundPopup::ForgetTabs() {
  for (const engine::Ref<Tab>& tab : tabs_)
    if (tab) tab->clicked.RemoveListener(TabListener());
  tabs_.clear();
}

void IslandFundPopup::UpdateTabs() {
  for (const engine::Ref<Tab>& tab : tabs_) {
    if (!tab) continue;
    if (FundIdOf(tab.get()) == currentFund_)
      tab->Enter();
    else
      tab->Exit();
  }
}

void IslandFundPopup::OnTabClicked(Tab* tab) {
  if (tab != nullptr) SelectTab(tab->gameObject()->GetComponent<FundViewModel>());
}

void IslandFundPopup::ResetScroll() {
  if (scroll && scroll->content) scroll->content->SetAnchoredPosition({0, 0});
}

const engine::FieldTable<IslandPassPopup>& IslandPassPopup::Fields() {
  using T = IslandPassPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<UIPopupProperties>::Fields())
                                                 .Field("purchaseButton", &T::purchaseButton)
                                                 .Field("productId", &T::productId);
  return table;
}

void IslandPassPopup::Open() {
  VelkConsole::Instance().Toggle();
  UIViews::Popup::IslandPass.Show();
}

void IslandPassPopup::OnBeforeAppear() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (meta.hasStats()) meta.stats().data.sawIslandPass = true;
  if (purchaseButton) purchaseButton->Initialize(productId, std::nullopt);
  // Subscribes only when no handler is held, so a repeated call cannot subscribe twice. If no
  // store handler is found, the pointer stays null and the next appearance looks again.
  if (handler_ == nullptr && (handler_ = StorePrices::FindStoreHandler()) != nullptr)
    handler_->PurchaseSucceeded.Subscribe(
        Event<StoreHandlerService*, const StorePurchaseArgs&>::Handler(this, &IslandPassPopup::OnPurchaseSucceeded));
}

void IslandPassPopup::OnAfterDisappear() {
  if (handler_ != nullptr)
    handler_->PurchaseSucceeded.Unsubscribe(
        Event<StoreHandlerService*, const StorePurchaseArgs&>::Handler(this, &IslandPassPopup::OnPurchaseSucceeded));
  handler_ = nullptr;
}

void IslandPassPopup::OnPurchaseSucceeded(StoreHandlerService*, const StorePurchaseArgs& args) {
  const std::string suffix = kPremiumStoreSuffix;
  // The length check comes first because the unsigned subtraction would wrap on a shorter id. For
  // "shop.islandpasspremium", 22 characters against a suffix of 18, the comparison starts at 4 and
  // matches; an id ending in ".islandpass" does not.
  if (args.storeId.size() < suffix.size() ||
      args.storeId.compare(args.storeId.size() - suffix.size(), suffix.size(), suffix) != 0)
    return;
  UIViews::Popup::Offer.Show([](OfferPopupProperties& properties) { properties.id = kPremiumPlusOffer; });
}
