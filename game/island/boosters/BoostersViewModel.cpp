/*
 * Keeps the HUD's booster button and panel in step with the boosters. Initialize puts listeners on
 * a meta entity of its own; a booster change then recounts everything and a level change updates
 * the lock, and both pass the result on through property notifications and the optional view
 * objects. The panel closes in two ways: at the player's wish, which is refused while a tutorial
 * runs, or because a booster starts, which is not. The touch listener is added when the panel
 * opens and removed when it closes or this object goes away.
 */
#include "game/island/boosters/BoostersViewModel.h"

#include "core/tutorial/TutorialEvents.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "game/island/boosters/BoosterExtensions.h"
#include "game/island/boosters/BoosterOverlay.h"
#include "game/island/boosters/ChargedBooster.h"
#include "generated/MetaContext.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/UiSystem.h"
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
                                                 .Field("seedRainButton", &T::seedRainButton)
                                                 .Field("doubleSeedButton", &T::doubleSeedButton)
                                                 .Field("giantBoosterButton", &T::giantBoosterButton)
                                                 .Field("readyBadge", &T::readyBadge)
                                                 .Field("lockedView", &T::lockedView)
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
  // A repeated Initialize keeps the existing listener entity, so changes are not heard twice.
  if (!listener_) {
    MetaEntity* listener = meta.CreateEntity();
    listener->AddAnySeedRainListener(static_cast<IAnySeedRainListener*>(this));
    listener->AddAnyDoubleSeedListener(static_cast<IAnyDoubleSeedListener*>(this));
    listener->AddAnyGiantBoosterListener(static_cast<IAnyGiantBoosterListener*>(this));
    listener->AddAnyPlayerLevelListener(static_cast<IAnyPlayerLevelListener*>(this));
    listener_ = entities::EntityHandle<MetaEntity>(listener);
  }
  // Seed rain's unlock level stands for the whole panel; without its config the level is 0, which
  // locks nobody at level 0 or above.
  const std::optional<ChargedBoosterConfig> rain = ChargedBooster::SeedRain().Config();
  unlockLevel_ = rain ? rain->unlockLevel : 0;
  isLocked_ = PlayerLevel(meta) < unlockLevel_;
  OnPropertyChanged("IsLocked");
  OnPropertyChanged("UnlockLevel");
  Count();
  CloseBoosterPanel();
}

void BoostersViewModel::Destroy() {
  ListenToFingers(false);
  // The handle may no longer lead to an entity, hence the check. Resetting it lets a later
  // Initialize register again.
  if (MetaEntity* listener = listener_.Get()) listener->Destroy();
  listener_.Reset();
}

// The touch event holds a pointer to this object, so the listener has to go before the object
// does.
void BoostersViewModel::OnDestroy() { ListenToFingers(false); }

void BoostersViewModel::Count() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  // The order is fixed: `canUse_` and `wasActive_` are read by these positions, in the getters and
  // in ShowViews too.
  const ChargedBooster* boosters[] = {&ChargedBooster::SeedRain(), &ChargedBooster::DoubleSeed(),
                                      &ChargedBooster::Giant()};
  hasActive_ = false;
  bool started = false;
  for (int i = 0; i < 3; ++i) {
    canUse_[i] = BoosterExtensions::IsAllowed(meta, boosters[i]->Bit());
    const std::optional<ChargedBoosterRecord> record = boosters[i]->Record(meta);
    const bool active = record && record->state == BoosterState::ACTIVE;
    // A booster running where the world does not allow it is left out of `hasActive_`, but can
    // still count as a start below.
    if (canUse_[i] && active) hasActive_ = true;
    // Listeners bring this method back while a booster runs, so just the change from inactive to
    // active counts. `wasActive_` begins as false, so a booster already running at the first count
    // is a start as well.
    if (active && !wasActive_[i]) started = true;
    wasActive_[i] = active;
  }
  // Has to come before ShowViews, which shows the badge by this count.
  readyCount_ = BoosterExtensions::ReadyBoosterCount(meta);
  for (const char* name : {"CanUseSeedRain", "CanUseDoubleSeed", "CanUseGiantBooster", "ReadyBoosterCount",
                           "HasReadyBooster", "HasActiveBoosters"})
    OnPropertyChanged(name);
  ShowViews();
  // A booster that starts clears the panel off the board it works on; the
  // flows that point into the panel end on that start.
  if (started) HidePanel();
}

void BoostersViewModel::ShowViews() {
  const auto show = [](const engine::Ref<engine::GameObject>& view, bool shown) {
    if (engine::GameObject* go = view.get()) go->SetActive(shown);
  };
  show(seedRainButton, canUse_[0]);
  show(doubleSeedButton, canUse_[1]);
  show(giantBoosterButton, canUse_[2]);
  show(readyBadge, HasReadyBooster());
  show(lockedView, isLocked_);
}

void BoostersViewModel::OnAnyPlayerLevel(MetaEntity*, int32_t currentLevel) {
  isLocked_ = currentLevel < unlockLevel_;
  OnPropertyChanged("IsLocked");
  ShowViews();
}

void BoostersViewModel::OpenBoosterPanel() {
  SendClick("booster_panel");
  if (!panel) return;
  // The same button closes an open panel, but through CloseBoosterPanel, so during a tutorial the
  // press leaves it open.
  if (panel->activeSelf()) {
    CloseBoosterPanel();
    return;
  }
  // The click has been reported by now, even when the lock keeps the panel shut.
  if (PlayerLevel(Contexts::sharedInstance().meta()) < unlockLevel_) return;
  TutorialEvents::BoosterPanelOpened.SendEvent();
  panel->SetActive(true);
  ListenToFingers(true);
}

void BoostersViewModel::CloseBoosterPanel() {
  if (BoosterOverlay::IsTutorialRunning()) return;
  HidePanel();
}

// Does not ask about a tutorial, so a starting booster can close the panel where CloseBoosterPanel
// would refuse. A panel that is missing or already hidden needs nothing.
void BoostersViewModel::HidePanel() {
  if (!panel || !panel->activeSelf()) return;
  panel->SetActive(false);
  ListenToFingers(false);
}

void BoostersViewModel::ListenToFingers(bool listen) {
  // Keeps adding and removing paired, so repeated calls do not register twice. Without a game
  // object there is no engine through which to reach the touch input.
  if (listen == listeningToFingers_ || !gameObject()) return;
  ui::TouchInput& touch = ui::UiSystem::Of(gameObject()->engine()).touch();
  if (listen)
    touch.onFingerDown.AddListener({this, &BoostersViewModel::OnFingerDown});
  else
    touch.onFingerDown.RemoveListener({this, &BoostersViewModel::OnFingerDown});
  listeningToFingers_ = listen;
}

void BoostersViewModel::OnFingerDown(const ui::Finger& finger) {
  // A hit on any part of this view, the booster button included, leaves the panel open. Otherwise
  // touching the button would close the panel here and its click would open it again. A touch that
  // hits nothing goes on to close it.
  for (const ui::RaycastResult& hit : ui::UiSystem::Of(gameObject()->engine()).RaycastAll(finger.screenPosition))
    if (hit.gameObject != nullptr && hit.gameObject->GetComponentInParent<BoostersViewModel>(true) == this) return;
  CloseBoosterPanel();
}

void BoostersViewModel::OpenBoosterInfoPopup() {
  SendClick("booster_info");
  UIViews::Popup::BoostersInfo.Show();
}
