/*
 * Ties the settings toggles to where their values are kept: the audio service, the notification
 * service and the player's statistics in the meta context. ShowStored copies the stored values
 * into the toggles, Attach and Detach add and remove the handlers, and the handlers write a tap
 * back. Attach keeps its own copy of the toggle references, so Detach can release the same ones
 * without being handed them. A service or statistics record that is absent is skipped on reading
 * and on writing.
 */
#include "ui/meta/SettingsSwitches.h"

#include "core/player_level/StatsDataExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/IAudioService.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "platform/engine/GameObject.h"
#include "services/engagement/notifications/INotification.h"

namespace {

using Listener = AnimatedToggle::ChangeEvent::Listener;

// The framework services exist from start-up on; a scene opened without
// them (a preview) leaves the settings as they are.
IAudioService* Audio() { return AppServices::GetLocator() ? AppServices::Audio() : nullptr; }
INotification* Notifications() { return AppServices::GetLocator() ? AppServices::Notification() : nullptr; }

// The statistics before the player's data is loaded are nobody's: nothing is
// shown from them or written to them.
template <class F>
void ChangeStats(F&& change) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (!meta.hasStats()) return;
  // The change is made on a copy and handed back through ReplaceStats, so the context sees a
  // replacement and not a silent edit in place.
  StatsData stats = meta.stats().data;
  change(stats);
  meta.ReplaceStats(std::move(stats));
}

}  // namespace

const engine::FieldTable<SettingsSwitches::Toggles>& SettingsSwitches::Toggles::Fields() {
  using T = Toggles;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("soundEffectsToggle", &T::soundEffectsToggle)
                                                 .Field("musicToggle", &T::musicToggle)
                                                 .Field("notificationToggle", &T::notificationToggle)
                                                 .Field("hapticToggle", &T::hapticToggle)
                                                 .Field("confirmationToggle", &T::confirmationToggle)
                                                 .Field("performanceModeToggle", &T::performanceModeToggle);
  return table;
}

void SettingsSwitches::ShowStored(const Toggles& toggles, engine::GameObject* hapticContainer) {
  if (IAudioService* audio = Audio()) {
    if (AnimatedToggle* t = toggles.soundEffectsToggle.get()) t->SetValue(audio->IsEffectsEnabled());
    if (AnimatedToggle* t = toggles.musicToggle.get()) t->SetValue(audio->IsMusicEnabled());
  }
  if (INotification* notifications = Notifications())
    if (AnimatedToggle* t = toggles.notificationToggle.get()) t->SetValue(notifications->isNotificationsEnable());
  // These two settings live in the statistics, so their toggles keep what they show until the
  // player's data is loaded.
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (meta.hasStats()) {
    const StatsData& stats = meta.stats().data;
    if (AnimatedToggle* t = toggles.performanceModeToggle.get())
      t->SetValue(StatsDataExtensions::IsPerformanceModeEnabled(stats));
    if (AnimatedToggle* t = toggles.confirmationToggle.get()) t->SetValue(stats.disableConfirmationPopup);
  }
  if (AnimatedToggle* t = toggles.hapticToggle.get()) t->SetValue(false);
  if (hapticContainer) hapticContainer->SetActive(false);
}

void SettingsSwitches::Attach(const Toggles& toggles) {
  // Must come before toggles_ is overwritten: the removal reads the old references, and without
  // them the earlier toggles would keep listeners that point at this object.
  Detach();
  toggles_ = toggles;
  attached_ = true;
  Each(true);
}

void SettingsSwitches::Detach() {
  if (!attached_) return;
  // The listeners are removed while toggles_ still holds the references; clearing it first would
  // leave nothing to walk.
  Each(false);
  attached_ = false;
  toggles_ = {};
}

// One list of pairs serves both directions, so whatever is added is also removed; a new toggle
// needs its line here. Removal builds a new Listener from the same object and method, which must
// match the one added.
void SettingsSwitches::Each(bool add) {
  const auto wire = [add, this](const engine::Ref<AnimatedToggle>& toggle, void (SettingsSwitches::*handler)(bool)) {
    AnimatedToggle* t = toggle.get();
    if (t == nullptr) return;
    if (add)
      t->OnChange().AddListener(Listener(this, handler));
    else
      t->OnChange().RemoveListener(Listener(this, handler));
  };
  wire(toggles_.soundEffectsToggle, &SettingsSwitches::OnSoundsEffect);
  wire(toggles_.musicToggle, &SettingsSwitches::OnMusic);
  wire(toggles_.notificationToggle, &SettingsSwitches::OnNotification);
  wire(toggles_.hapticToggle, &SettingsSwitches::OnHaptic);
  wire(toggles_.confirmationToggle, &SettingsSwitches::OnConfirmation);
  wire(toggles_.performanceModeToggle, &SettingsSwitches::OnPerformanceMode);
}

void SettingsSwitches::OnSoundsEffect(bool on) {
  if (IAudioService* audio = Audio()) audio->EnableEffects(on);
}

void SettingsSwitches::OnMusic(bool on) {
  if (IAudioService* audio = Audio()) audio->EnableMusic(on);
}

void SettingsSwitches::OnNotification(bool on) {
  if (INotification* notifications = Notifications()) notifications->EnableNotifications(on);
}

void SettingsSwitches::OnConfirmation(bool) {
  // Since the stored flag is inverted, two change events in a row bring it back to where it was.
  ChangeStats([](StatsData& stats) { stats.disableConfirmationPopup = !stats.disableConfirmationPopup; });
}

void SettingsSwitches::OnPerformanceMode(bool on) {
  // The change event carries the record, so it is raised on the one the
  // context keeps; replacing it then tells the context's listeners too.
  MetaContext& meta = Contexts::sharedInstance().meta();
  // Ends here when the stored mode already equals the request, so nobody is told of a change that
  // did not happen.
  if (!meta.hasStats() || StatsDataExtensions::IsPerformanceModeEnabled(meta.stats().data) == on) return;
  StatsDataExtensions::SetPerformanceModeEnabled(meta.stats().data, on);
  // A fresh copy is passed, so the record being replaced is not also the source of its
  // replacement.
  meta.ReplaceStats(StatsData(meta.stats().data));
}
