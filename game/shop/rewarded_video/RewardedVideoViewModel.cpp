/*
 * Drives a rewarded advert button from readiness to reward. Loads reported by the mediation
 * adapter and the end of a video refresh the ready flag, while a listener entity reports changes
 * of the ad-free state. A press goes through PlayVideo, optionally a confirmation popup, then
 * Play, and both the video and the ad-free path end in Earn. Callbacks that can outlive the button
 * hold a reference they test before use. Destroy must run to undo what Initialize registered.
 */
#include "game/shop/rewarded_video/RewardedVideoViewModel.h"

#include <exception>

#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "game/events/golden_tv/GoldenTVExtensions.h"
#include "game/shop/rewarded_video/RewardedConfirmationPopupProperties.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "platform/entities/Group.h"
#include "services/ads/AdsHandlerService.h"
#include "services/ads/ads_service/IAdsService.h"
#include "services/ads/mediation/IMediationAdapter.h"
#include "ui/registry/UIViews.h"

namespace {

bool AnyAdFree() { return Contexts::sharedInstance().meta().GetGroup(MetaMatcher::AdFree()).count() > 0; }

// Null until the game services are up, so callers treat that time as having no advert.
AdsHandlerService* Ads() { return GameServices::IsInitialized() ? GameServices::AdsHandler() : nullptr; }

// Looks the adapter up afresh on each call instead of keeping it, because the services can be torn
// down while a button still exists. Null stands for every way it can be absent.
IMediationAdapter* Mediation() {
  if (AppServices::IsDestroyed() || AppServices::GetLocator() == nullptr) return nullptr;
  try {
    IAdsService* ads = AppServices::Ads();
    return ads != nullptr ? ads->GetMediation() : nullptr;
  } catch (const std::exception&) {
    return nullptr;  // a locator without the ads service
  }
}

}  // namespace

// The property names here must stay spelled as in the OnPropertyChanged calls, since a binding is
// matched by that name.
const engine::FieldTable<RewardedVideoViewModel>& RewardedVideoViewModel::Fields() {
  using T = RewardedVideoViewModel;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Field("rewardedType", &T::rewardedType)
          .Field("showConfirmationPopup", &T::showConfirmationPopup)
          .Field("confirmationPopupDescription", &T::confirmationPopupDescription)
          .Event("Watched", &T::Watched)
          .Property("IsAdFree", &T::IsAdFree)
          .Property("IsVideoReady", &T::IsVideoReady)
          .Method("PlayVideo", &T::PlayVideo)
          .Method("SetRewardedType", &T::SetRewardedType);
  return table;
}

void RewardedVideoViewModel::Initialize(const BindingValue&) {
  ListenForLoads();
  UpdateVideoReady();
  UpdateAdFreeStatus();
  // A second Initialize keeps the entity it has, so the button is not registered twice. The entity
  // exists just to carry the two listener components, which report the ad-free state of any
  // entity.
  if (!listener_) {
    MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
    listener->AddAnyAdFreeListener(static_cast<IAnyAdFreeListener*>(this));
    listener->AddAnyAdFreeRemovedListener(static_cast<IAnyAdFreeRemovedListener*>(this));
    listener_ = entities::EntityHandle<MetaEntity>(listener);
  }
}

void RewardedVideoViewModel::Destroy() {
  StopListeningForLoads();
  // Both listener components go with the entity, so no separate removal is needed.
  if (MetaEntity* listener = listener_.Get()) listener->Destroy();
  listener_.Reset();
}

// A button shown before its video loaded turns ready when it does.
void RewardedVideoViewModel::ListenForLoads() {
  IMediationAdapter* mediation = Mediation();
  // Already listening to this adapter, or there is none and there was none; adding again would run
  // the update twice per load.
  if (mediation == mediation_) return;
  StopListeningForLoads();
  if (mediation == nullptr) return;
  engine::Ref<RewardedVideoViewModel> self(this);
  loadedToken_ = mediation->OnRewardedVideoLoadedEvent.Add([self](const std::string&) {
    if (RewardedVideoViewModel* button = self.get()) button->UpdateVideoReady();
  });
  mediation_ = mediation;
}

// `mediation_` is not owned and may point to an adapter that is gone, so it is compared with the
// current one before it is used. Otherwise just the pointer and token are forgotten.
void RewardedVideoViewModel::StopListeningForLoads() {
  // Only while the adapter it listened to still runs.
  if (mediation_ != nullptr && Mediation() == mediation_) mediation_->OnRewardedVideoLoadedEvent.Remove(loadedToken_);
  mediation_ = nullptr;
  loadedToken_ = 0;
}

void RewardedVideoViewModel::UpdateVideoReady() {
  AdsHandlerService* ads = Ads();
  // An ad-free player counts as ready even with no video loaded, because Play then earns without
  // one.
  isVideoReady_ = (ads != nullptr && ads->IsRewardedVideoAvailable()) || AnyAdFree();
  OnPropertyChanged("IsVideoReady");
}

void RewardedVideoViewModel::UpdateAdFreeStatus() {
  isAdFree_ = AnyAdFree();
  OnPropertyChanged("IsAdFree");
}

void RewardedVideoViewModel::PlayVideo() {
  if (!isVideoReady_) return;
  if (!showConfirmationPopup) {
    Play();
    return;
  }
  engine::Ref<RewardedVideoViewModel> self(this);
  UIViews::Popup::RewardedConfirmation.Show([this, self](RewardedConfirmationPopupProperties& properties) {
    properties.description = confirmationPopupDescription;
    // The popup can outlast the button, so a confirmation that comes too late does nothing.
    properties.onPlay = [self] {
      if (RewardedVideoViewModel* button = self.get()) button->Play();
    };
  });
}

void RewardedVideoViewModel::Play() {
  // Asked again here rather than taken from `isAdFree_`: the state may have changed while the
  // confirmation popup was open.
  if (AnyAdFree()) {
    Earn();
    return;
  }
  AdsHandlerService* ads = Ads();
  if (ads == nullptr) return;
  // The button may be gone by the time the advert ends.
  engine::Ref<RewardedVideoViewModel> self(this);
  ads->ShowRewarded(
      [self](bool completed) {
        RewardedVideoViewModel* button = self.get();
        if (button == nullptr) return;
        // The video shown is spent; the next one may not have loaded yet.
        button->UpdateVideoReady();
        // An advert that was broken off still refreshes the ready flag above, but earns nothing.
        if (completed) button->Earn();
      },
      rewardedType);
}

// The shared end of both paths, so an ad-free press counts toward the golden TV just as a watched
// video does.
void RewardedVideoViewModel::Earn() {
  GoldenTVExtensions::AddToGoldenTV(Contexts::sharedInstance().meta());
  Watched.Invoke();
}
