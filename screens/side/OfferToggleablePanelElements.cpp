/*
 * Decides when the shop, airdrop and ad-removal buttons of the side column show and when they are
 * badged. The chain, special offer, skin pack and airdrop buttons each put themselves as listener
 * on a meta entity of their own, created on activation and destroyed on deactivation, and compute
 * their state from the meta and config contexts. The ad button has no listener and polls once a
 * second in a routine that deactivation must stop. The test element compares its reflected flags
 * on each update instead.
 */
#include "screens/side/OfferToggleablePanelElements.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/services/IMonoService.h"
#include "game/shop/chain_offers/ChainOfferVisualData.h"
#include "game/shop/chain_offers/ChainOffersPopupProperties.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "services/ads/AdsHandlerService.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "ui/overlays/SpriteLoader.h"
#include "ui/registry/UIViews.h"

namespace {

// These tags select the products in ShopExtensions::GetActiveProducts, so they have to match the
// tags used in the shop configuration.
constexpr const char* kSkinPackTag = "skin_pack";
constexpr const char* kSpecialOfferTag = "special_offer";

// Without a list nothing counts as seen, so offers are treated as new when there are no stats yet.
bool Seen(const std::vector<std::string>* seen, const std::string& id) {
  return seen != nullptr && std::find(seen->begin(), seen->end(), id) != seen->end();
}

// Points into the live stats component and is null when there is none. Callers use it within one
// refresh and do not keep it.
const StatsData* Stats() {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  return meta.hasStats() ? &meta.stats().data : nullptr;
}

const std::string& ProductId(const ConfigEntity& product) {
  // The function returns a reference, so the fallback has to outlive the call; a static does, a
  // temporary would not.
  static const std::string kNone;
  return product.hasUniqueId() ? product.uniqueId().id : kNone;
}

// The shop products of a chain, from the configuration named like the chain.
const std::vector<std::string>* ChainProducts(const MetaEntity& chain) {
  // Null stands for a chain without an id, without a matching configuration, or with one that
  // lists no chain products. UpdateStatus takes each of these as no step left and hides the
  // button.
  if (!chain.hasUniqueId()) return nullptr;
  const ConfigEntity* config =
      ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().config(), chain.uniqueId().id);
  return config != nullptr && config->hasChainOffersConfig() ? &config->chainOffersConfig().shopProductIds : nullptr;
}

}  // namespace

// ---- chain offers ---------------------------------------------------------

const engine::FieldTable<ChainOffersToggleablePanelElement>& ChainOffersToggleablePanelElement::Fields() {
  using T = ChainOffersToggleablePanelElement;
  // The reflected type picks the chain this button stands for, so the same class can serve several
  // chains, one per instance.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ToggleablePanelElement::Fields())
                                                 .Field("type", &T::type)
                                                 .Field("image", &T::image)
                                                 .Method("OpenPopup", &T::OpenPopup);
  return table;
}

void ChainOffersToggleablePanelElement::Activated() {
  // One listener entity per button, however often it is activated. It covers both a chain's change
  // and its removal, since a removed chain has to take its button away.
  if (!metaListener_) {
    MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
    listener->AddAnyChainOffersListener(static_cast<IAnyChainOffersListener*>(this));
    listener->AddAnyChainOffersRemovedListener(static_cast<IAnyChainOffersRemovedListener*>(this));
    metaListener_ = entities::EntityHandle<MetaEntity>(listener);
  }
  UpdateStatus();
}

void ChainOffersToggleablePanelElement::Deactivated() {
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
  metaListener_.Reset();
}

void ChainOffersToggleablePanelElement::UpdateStatus() {
  Contexts& contexts = Contexts::sharedInstance();
  // Cleared first, so that a chain that no longer exists falls through to Publish as hidden and
  // without a badge.
  isVisible_ = false;
  hasNotification_ = false;
  const MetaEntity* chain = ContextsExtensions::GetEntityWithChainOffers(contexts.meta(), type);
  if (chain != nullptr) {
    const ChainOffersComponent& offer = chain->chainOffers();
    const std::vector<std::string>* products = ChainProducts(*chain);
    // The step on offer is the one after the last purchase. In a chain of three products, -1 gives
    // step 0, 1 gives step 2, and 2 gives 3, which is past the end, so the finished chain hides
    // its button.
    const int32_t next = offer.lastPurchasedIndex + 1;
    const bool stepLeft = products != nullptr && next >= 0 && next < static_cast<int32_t>(products->size());
    const DateTime now = LevelRecord::UtcNow();
    // Both dates are inclusive. Because stepLeft is part of this condition, a visible button
    // guarantees that products is not null and next is a valid index, which the lookup below
    // relies on.
    isVisible_ = IsHome() && offer.startDate <= now && offer.endDate >= now && stepLeft;
    // Runs even while the button is hidden, so the icon is already in place when it appears.
    ShowIcon(*chain);
    if (isVisible_) {
      const ConfigEntity* product = ContextsExtensions::GetEntityWithUniqueId(contexts.config(), (*products)[next]);
      // The badge marks a next step that carries no IAP configuration. A product id missing from
      // the configuration gives no badge, though the button still shows.
      hasNotification_ = product != nullptr && !product->hasIAPConfig();
    }
  }
  Publish();
}

// Picks the button's sprite by the chain's type and visual index. Each early return leaves the
// current sprite as it is: no image, no offer data, an unknown type, or an index outside the list.
void ChainOffersToggleablePanelElement::ShowIcon(const MetaEntity& chain) {
  ConfigContext& config = Contexts::sharedInstance().config();
  if (!image || !config.hasChainOfferData()) return;
  const auto& offers = config.chainOfferData().offers;
  const auto entry = offers.find(chain.chainOffers().type);
  if (entry == offers.end()) return;
  const std::vector<std::string>& visuals = entry->second.visuals;
  const int32_t index = chain.chainOffers().visualIndex;
  // UpdateStatus comes through here on every refresh; comparing with the last path avoids loading
  // the same visual data again.
  if (index < 0 || index >= static_cast<int32_t>(visuals.size()) || visuals[index] == iconPath_) return;
  iconPath_ = visuals[index];
  if (const std::shared_ptr<ChainOfferVisualData> visual = ChainOfferVisualData::Load(iconPath_))
    image->SetSprite(SpriteLoader::GetSprite(visual->buttonIconSprite));
}

void ChainOffersToggleablePanelElement::OpenPopup() {
  const MetaEntity* chain = ContextsExtensions::GetEntityWithChainOffers(Contexts::sharedInstance().meta(), type);
  // The chain is looked up afresh at the tap, as it may have gone since the button was last
  // refreshed; then nothing opens.
  if (chain == nullptr || !chain->hasUniqueId()) return;
  const std::string id = chain->uniqueId().id;
  // The lambda holds the local id by reference, so it has to run before this method returns.
  UIViews::Popup::ChainOffers.Show([&id](ChainOffersPopupProperties& properties) { properties.id = id; });
}

// ---- special offers -------------------------------------------------------

const engine::FieldTable<SpecialOffersToggleablePanelElement>& SpecialOffersToggleablePanelElement::Fields() {
  using T = SpecialOffersToggleablePanelElement;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(ToggleablePanelElement::Fields()).Method("OpenPopup", &T::OpenPopup);
  return table;
}

void SpecialOffersToggleablePanelElement::Activated() {
  UpdateStatus();
  // Registered after the first refresh and only once. The daily offers need a listener of their
  // own because they live in a separate component from the shop products.
  if (!metaListener_) {
    MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
    listener->AddAnyShopProductListener(static_cast<IAnyShopProductListener*>(this));
    listener->AddAnyShopProductRemovedListener(static_cast<IAnyShopProductRemovedListener*>(this));
    listener->AddAnyDailyIAPOffersListener(static_cast<IAnyDailyIAPOffersListener*>(this));
    metaListener_ = entities::EntityHandle<MetaEntity>(listener);
  }
}

void SpecialOffersToggleablePanelElement::Deactivated() {
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
  metaListener_.Reset();
}

// True as soon as one daily offer has a value of 1 or more; entries at 0 do not count, and neither
// does a missing component.
bool SpecialOffersToggleablePanelElement::HasDailyOffer() {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  if (!meta.hasDailyIAPOffers()) return false;
  for (const auto& [id, open] : meta.dailyIAPOffers().offers)
    if (open >= 1) return true;
  return false;
}

void SpecialOffersToggleablePanelElement::UpdateStatus() {
  const std::vector<ConfigEntity*> offers = ShopExtensions::GetActiveProducts(kSpecialOfferTag);
  // Daily offers can hold the button up on their own, but they play no part in the badge. With no
  // tagged product and one open daily offer, the button shows and any_of over the empty list
  // leaves it without a badge.
  isVisible_ = IsHome() && (!offers.empty() || HasDailyOffer());
  hasNotification_ = false;
  if (isVisible_) {
    const StatsData* stats = Stats();
    const std::vector<std::string>* seen = stats != nullptr ? &stats->seenSpecialOffers : nullptr;
    // A single unseen offer lights the badge; it goes out once every active offer is in the seen
    // list.
    hasNotification_ = std::any_of(offers.begin(), offers.end(),
                                   [&](const ConfigEntity* offer) { return !Seen(seen, ProductId(*offer)); });
  }
  Publish();
}

void SpecialOffersToggleablePanelElement::OpenPopup() {
  UIViews::Popup::SpecialOffers.Show();
  // The popup marks what it shows as seen; the badge follows at once.
  UpdateStatus();
}

// ---- skin packs -----------------------------------------------------------

const engine::FieldTable<SkinPacksToggleablePanelElement>& SkinPacksToggleablePanelElement::Fields() {
  using T = SkinPacksToggleablePanelElement;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(ToggleablePanelElement::Fields()).Method("OpenPopup", &T::OpenPopup);
  return table;
}

void SkinPacksToggleablePanelElement::Activated() {
  UpdateStatus();
  if (!metaListener_) {
    MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
    listener->AddAnyShopProductListener(static_cast<IAnyShopProductListener*>(this));
    listener->AddAnyShopProductRemovedListener(static_cast<IAnyShopProductRemovedListener*>(this));
    // The free purchase counter feeds the badge, so its changes are listened to along with the
    // products themselves.
    listener->AddAnyFreePurchaseCounterListener(static_cast<IAnyFreePurchaseCounterListener*>(this));
    metaListener_ = entities::EntityHandle<MetaEntity>(listener);
  }
}

void SkinPacksToggleablePanelElement::Deactivated() {
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
  metaListener_.Reset();
}

void SkinPacksToggleablePanelElement::UpdateStatus() {
  const std::vector<ConfigEntity*> packs = ShopExtensions::GetActiveProducts(kSkinPackTag);
  // Unlike the special offers, only tagged products keep this button up.
  isVisible_ = IsHome() && !packs.empty();
  hasNotification_ = false;
  if (isVisible_) {
    MetaContext& meta = Contexts::sharedInstance().meta();
    const StatsData* stats = Stats();
    const std::vector<std::string>* seen = stats != nullptr ? &stats->seenSkinPacks : nullptr;
    hasNotification_ = std::any_of(packs.begin(), packs.end(), [&](const ConfigEntity* pack) {
      // The reference stays good for the whole lambda, since ProductId returns either the
      // product's own id or a static string.
      const std::string& id = ProductId(*pack);
      // The pack comes from the configuration, while its free purchases are counted on the meta
      // entity with the same id. That entity may be missing, which counts as not free.
      const MetaEntity* live = ContextsExtensions::GetEntityWithUniqueId(meta, id);
      const bool free = live != nullptr && live->hasFreePurchaseCounter() && live->freePurchaseCounter().value >= 1;
      // A free pack keeps the badge lit even after it has been seen: with a counter of 1 it stays,
      // and at 0 only an unseen pack lights it.
      return free || !Seen(seen, id);
    });
  }
  Publish();
}

void SkinPacksToggleablePanelElement::OpenPopup() {
  UIViews::Popup::SkinPacks.Show();
  // Reads the seen list again right after the popup is shown, so that the badge need not wait for
  // a product change.
  UpdateStatus();
}

// ---- airdrop --------------------------------------------------------------

const engine::FieldTable<AirdropToggleablePanelElement>& AirdropToggleablePanelElement::Fields() {
  using T = AirdropToggleablePanelElement;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(ToggleablePanelElement::Fields()).Method("OpenPopup", &T::OpenPopup);
  return table;
}

void AirdropToggleablePanelElement::Activated() {
  if (!metaListener_) {
    MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
    listener->AddAnyAirdropTimerListener(static_cast<IAnyAirdropTimerListener*>(this));
    metaListener_ = entities::EntityHandle<MetaEntity>(listener);
  }
  // Never badged: said once here, never again.
  hasNotification_ = false;
  OnPropertyChanged("HasNotification");
  ShowBadge();
  // Comes last and raises only the visibility, which is why the badge is settled before it.
  UpdateStatus();
}

void AirdropToggleablePanelElement::Deactivated() {
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
  metaListener_.Reset();
}

void AirdropToggleablePanelElement::UpdateStatus() {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  // The timer is read only when it exists, and every state other than a started occurrence hides
  // the button.
  isVisible_ =
      IsStrictHome() && meta.hasAirdropTimer() && meta.airdropTimer().currentState == AirdropState::OccurenceStarted;
  OnPropertyChanged("IsVisible");
}

void AirdropToggleablePanelElement::OpenPopup() {
  // A missing analytics service skips the event, and the popup opens all the same.
  if (AnalyticsHandlerService* analytics = GameServices::AnalyticsHandler()) analytics->SendAidropEvent("open", "", 0);
  UIViews::Popup::Airdrop.Show();
}

// ---- remove ads -----------------------------------------------------------

const engine::FieldTable<RemoveAdsToggleablePanelElement>& RemoveAdsToggleablePanelElement::Fields() {
  using T = RemoveAdsToggleablePanelElement;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(ToggleablePanelElement::Fields()).Method("OpenPopup", &T::OpenPopup);
  return table;
}

void RemoveAdsToggleablePanelElement::Activated() {
  // A running routine is kept, so repeated activations never start a second poll. When the mono
  // service is missing, routine_ stays empty and the next activation tries again.
  if (routine_) return;
  if (IMonoService* mono = AppServices::Mono()) routine_ = mono->AttachRoutine(Polling());
}

void RemoveAdsToggleablePanelElement::Deactivated() {
  if (!routine_) return;
  // This can run while the application shuts down, so IsDestroyed is asked before the service is
  // fetched. The routine is killed only through an initialized service whose controller is still
  // alive; otherwise just the handle is dropped.
  IMonoService* mono = AppServices::IsDestroyed() ? nullptr : AppServices::Mono();
  if (mono != nullptr && mono->GetStatus() == ServiceStatus::INITIALIZED && mono->IsMonoControllerAlive())
    mono->KillRoutine(routine_);
  // Cleared whether or not the kill went through, because Activated takes a set handle to mean
  // that the poll is running.
  routine_ = {};
}

// The loop has no exit of its own and uses this element on each pass, so it depends on Deactivated
// to end it.
engine::Routine RemoveAdsToggleablePanelElement::Polling() {
  for (;;) {
    // Polling before the wait gives the first answer without a second's delay.
    Poll();
    co_await engine::WaitForSeconds{1.0f};
  }
}

void RemoveAdsToggleablePanelElement::Poll() {
  // Until the game services are up, the last visibility stands and nothing is raised.
  if (!GameServices::IsInitialized()) return;
  AdsHandlerService* ads = GameServices::AdsHandler();
  // The button shows only while an interstitial could be shown; without an ads service it is
  // hidden.
  isVisible_ = ads != nullptr && ads->CanShowInterstitial();
  // Raised every time: the column settles once a second.
  OnPropertyChanged("IsVisible");
}

void RemoveAdsToggleablePanelElement::OpenPopup() {
  UIViews::Popup::AfterAds.Show([](UIPopupProperties& properties) { properties.closeOnBackgroundClicked = true; });
}

// ---- radio station --------------------------------------------------------

const engine::FieldTable<RadioStationToggleablePanelElement>& RadioStationToggleablePanelElement::Fields() {
  using T = RadioStationToggleablePanelElement;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ToggleablePanelElement::Fields())
                                                 .Field("active", &T::active)
                                                 .Field("playing", &T::playing)
                                                 .Field("deactive", &T::deactive)
                                                 .Field("remainingTimeText", &T::remainingTimeText)
                                                 .Field("isPlaying", &T::isPlaying);
  return table;
}

// ---- test -----------------------------------------------------------------

const engine::FieldTable<TestToggleablePanelElement>& TestToggleablePanelElement::Fields() {
  using T = TestToggleablePanelElement;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ToggleablePanelElement::Fields())
                                                 .Field("visible", &T::visible)
                                                 .Field("notification", &T::notification);
  return table;
}

// Raises a property only when its flag differs from the value raised last, so flags changed
// through the reflected fields are picked up at the next update and an unchanged one costs no
// notification.
void TestToggleablePanelElement::Update() {
  if (visible != previousVisible_) {
    OnPropertyChanged("IsVisible");
    previousVisible_ = visible;
  }
  if (notification != previousNotification_) {
    OnPropertyChanged("HasNotification");
    previousNotification_ = notification;
    // The icon is optional and is switched here directly, together with the property, only when
    // the flag changes.
    if (notificationIcon) notificationIcon->SetActive(notification);
  }
}
