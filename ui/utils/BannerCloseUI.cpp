/*
 * Shows or hides a button and its background as the banner status changes, and opens the offer
 * popup for one fixed product. While enabled it listens for the end of startup, and that handler
 * subscribes to the ads service. Disabling removes both subscriptions, with isListening_ telling
 * whether the second was made.
 */
#include "ui/utils/BannerCloseUI.h"

#include "framework/services/GameServices.h"
#include "framework/services/StartupEvents.h"
#include "services/ads/AdsHandlerService.h"
#include "ui/popups/OfferPopupProperties.h"
#include "ui/registry/UIViews.h"

namespace {

constexpr const char* kRemoveAdsProduct = "dv_iap_remove_forced_ads";

}  // namespace

const engine::FieldTable<BannerCloseUI>& BannerCloseUI::Fields() {
  using T = BannerCloseUI;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("bgObject", &T::bgObject)
                                                 .Field("buttonObject", &T::buttonObject)
                                                 .Property<bool>("isListening", &T::isListening)
                                                 .Method("OpenOffer", &T::OpenOffer);
  return table;
}

void BannerCloseUI::OnEnable() {
  StartupEvents::InitializationCompleted += engine::Action(this, &BannerCloseUI::OnInitializationCompleted);
}

void BannerCloseUI::OnDisable() {
  StartupEvents::InitializationCompleted -= engine::Action(this, &BannerCloseUI::OnInitializationCompleted);
  if (!isListening_) return;
  isListening_ = false;
  // The ads service is reached through GameServices, so once those are down there is nothing to
  // detach from; the flag is already cleared.
  if (!GameServices::IsInitialized()) return;
  if (AdsHandlerService* ads = GameServices::AdsHandler())
    ads->BannerStatusChanged -= {this, &BannerCloseUI::OnBannerStatusChanged};
}

void BannerCloseUI::OnInitializationCompleted() {
  AdsHandlerService* ads = GameServices::IsInitialized() ? GameServices::AdsHandler() : nullptr;
  // Leaves the flag false, so OnDisable does not try to remove a handler that was never added.
  if (ads == nullptr) return;
  ads->BannerStatusChanged += {this, &BannerCloseUI::OnBannerStatusChanged};
  isListening_ = true;
}

void BannerCloseUI::OnBannerStatusChanged(AdsHandlerService*, BannerStatusChangedEventArgs e) {
  // Each reference is checked on its own: without a button the background still follows the
  // banner.
  if (engine::GameObject* button = buttonObject.get()) button->SetActive(e.IsBannerEnabled);
  if (engine::GameObject* bg = bgObject.get()) bg->SetActive(e.IsBannerEnabled);
}

void BannerCloseUI::OpenOffer() {
  UIViews::Popup::Offer.Show([](OfferPopupProperties& properties) { properties.id = kRemoveAdsProduct; });
}
