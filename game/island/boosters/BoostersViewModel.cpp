#include "game/island/boosters/BoostersViewModel.h"

#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "game/island/boosters/BoosterExtensions.h"
#include "game/island/boosters/BoosterOverlay.h"
#include "game/island/boosters/ChargedBooster.h"
#include "game/tasks/tutorial/TutorialEvents.h"
#include "generated/MetaContext.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "ui/registry/UIViews.h"

namespace {

int32_t PlayerLevel(const MetaContext& meta) { return meta.hasPlayerLevel() ? meta.playerLevel().currentLevel : 0; }

void SendClick(const char* type) {
  if (!GameServices::IsInitialized()) return;
  if (AnalyticsHandlerService* analytics = GameServices::AnalyticsHandler()) analytics->SendUIClickEvent(type);
}

}  // namespace

const engine::FieldTable<BoostersViewModel>& BoostersViewModel::Fields() {
  using T = BoostersViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Field("panel", &T::panel)
                                                 .Property("CanUseSeedRain", &T::CanUseSeedRain)
                                                 .Property("CanUseDoubleSeed", &T::CanUseDoubleSeed)
                                                 .Property("CanUseGiantBooster", &T::CanUseGiantBooster)
                                                 .Property("ReadyBoosterCount", &T::ReadyBoosterCount)
                                                 .Property("HasReadyBooster", &T::HasReadyBooster)
                                                 .Property("IsLocked", &T::IsLocked)
                                                 .Property("UnlockLevel", &T::UnlockLevel)
                                                 .Property("HasActiveBoosters", &T::HasActiveBoosters)
                                                 .Method("OpenBoosterPanel", &T::OpenBoosterPanel)
                                                 .Method("CloseBoosterPanel", &T::CloseBoosterPanel)
                                                 .Method("OpenBoosterInfoPopup", &T::OpenBoosterInfoPopup);
  return table;
}

void BoostersViewModel::Initialize(const BindingValue&) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (!listener_) {
    MetaEntity* listener = meta.CreateEntity();
    listener->AddAnySeedRainListener(static_cast<IAnySeedRainListener*>(this));
    listener->AddAnyDoubleSeedListener(static_cast<IAnyDoubleSeedListener*>(this));
    listener->AddAnyGiantBoosterListener(static_cast<IAnyGiantBoosterListener*>(this));
    listener->AddAnyPlayerLevelListener(static_cast<IAnyPlayerLevelListener*>(this));
    listener_ = entities::EntityHandle<MetaEntity>(listener);
  }
  const std::optional<ChargedBoosterConfig> rain = ChargedBooster::SeedRain().Config();
  unlockLevel_ = rain ? rain->unlockLevel : 0;
  isLocked_ = PlayerLevel(meta) < unlockLevel_;
  OnPropertyChanged("IsLocked");
  OnPropertyChanged("UnlockLevel");
  Count();
  CloseBoosterPanel();
}

void BoostersViewModel::Destroy() {
  if (MetaEntity* listener = listener_.Get()) listener->Destroy();
  listener_.Reset();
}

void BoostersViewModel::Count() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  const ChargedBooster* boosters[] = {&ChargedBooster::SeedRain(), &ChargedBooster::DoubleSeed(),
                                      &ChargedBooster::Giant()};
  hasActive_ = false;
  for (int i = 0; i < 3; ++i) {
    canUse_[i] = BoosterExtensions::IsAllowed(meta, boosters[i]->Bit());
    const std::optional<ChargedBoosterRecord> record = boosters[i]->Record(meta);
    if (canUse_[i] && record && record->state == BoosterState::ACTIVE) hasActive_ = true;
  }
  readyCount_ = BoosterExtensions::ReadyBoosterCount(meta);
  for (const char* name : {"CanUseSeedRain", "CanUseDoubleSeed", "CanUseGiantBooster", "ReadyBoosterCount",
                           "HasReadyBooster", "HasActiveBoosters"})
    OnPropertyChanged(name);
}

void BoostersViewModel::OnAnyPlayerLevel(MetaEntity*, int32_t currentLevel) {
  isLocked_ = currentLevel < unlockLevel_;
  OnPropertyChanged("IsLocked");
}

void BoostersViewModel::OpenBoosterPanel() {
  SendClick("booster_panel");
  if (!panel) return;
  if (panel->activeSelf()) {
    CloseBoosterPanel();
    return;
  }
  if (PlayerLevel(Contexts::sharedInstance().meta()) < unlockLevel_) return;
  TutorialEvents::BoosterPanelOpened.SendEvent();
  panel->SetActive(true);
}

void BoostersViewModel::CloseBoosterPanel() {
  if (BoosterOverlay::IsTutorialRunning() || !panel || !panel->activeSelf()) return;
  panel->SetActive(false);
}

void BoostersViewModel::OpenBoosterInfoPopup() {
  SendClick("booster_info");
  UIViews::Popup::BoostersInfo.Show();
}
