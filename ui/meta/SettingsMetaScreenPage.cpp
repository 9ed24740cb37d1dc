#include "ui/meta/SettingsMetaScreenPage.h"

#include "framework/services/AppServices.h"
#include "framework/services/IAudioService.h"
#include "framework/settings/CoreSettings.h"
#include "framework/utils/Dbg.h"
#include "platform/engine/Engine.h"
#include "services/engagement/notifications/INotification.h"
#include "services/engagement/privacy/IGdprService.h"
#include "ui/meta/MetaScreenSettings.h"

namespace {

using Listener = AnimatedToggle::ChangeEvent::Listener;

// The framework services exist from start-up on; a scene opened without
// them (a preview) leaves the switches as they are.
IAudioService* Audio() { return AppServices::GetLocator() ? AppServices::Audio() : nullptr; }
INotification* Notifications() { return AppServices::GetLocator() ? AppServices::Notification() : nullptr; }
IGdprService* Gdpr() { return AppServices::GetLocator() ? AppServices::Gdpr() : nullptr; }

}  // namespace

const engine::FieldTable<SettingsMetaScreenPage>& SettingsMetaScreenPage::Fields() {
  using T = SettingsMetaScreenPage;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(MetaScreenPage::Fields())
                                                 .Field("soundEffectsToggle", &T::soundEffectsToggle)
                                                 .Field("musicToggle", &T::musicToggle)
                                                 .Field("notificationToggle", &T::notificationToggle)
                                                 .Field("hapticToggle", &T::hapticToggle)
                                                 .Field("buildInfo", &T::buildInfo)
                                                 .Field("hapticContainer", &T::hapticContainer)
                                                 .Method("OnPrivacy", &T::OnPrivacy)
                                                 .Method("OnSupport", &T::OnSupport)
                                                 .Method("OpenDiscord", &T::OpenDiscord);
  return table;
}

void SettingsMetaScreenPage::OnShow() {
  if (CoreSettings* core = CoreSettings::Instance())
    if (ui::Text* label = buildInfo.get())
      label->SetText("Version: " + gameObject()->engine().application().version + " BuildNumber: " + core->buildNumber);
  if (soundEffectsToggle)
    soundEffectsToggle->OnChange().AddListener(Listener(this, &SettingsMetaScreenPage::OnSoundsEffect));
  if (musicToggle) musicToggle->OnChange().AddListener(Listener(this, &SettingsMetaScreenPage::OnMusic));
  if (notificationToggle)
    notificationToggle->OnChange().AddListener(Listener(this, &SettingsMetaScreenPage::OnNotification));
  if (hapticToggle) hapticToggle->OnChange().AddListener(Listener(this, &SettingsMetaScreenPage::OnHaptic));
}

void SettingsMetaScreenPage::OnHide() {
  if (soundEffectsToggle)
    soundEffectsToggle->OnChange().RemoveListener(Listener(this, &SettingsMetaScreenPage::OnSoundsEffect));
  if (musicToggle) musicToggle->OnChange().RemoveListener(Listener(this, &SettingsMetaScreenPage::OnMusic));
  if (notificationToggle)
    notificationToggle->OnChange().RemoveListener(Listener(this, &SettingsMetaScreenPage::OnNotification));
  if (hapticToggle) hapticToggle->OnChange().RemoveListener(Listener(this, &SettingsMetaScreenPage::OnHaptic));
}

void SettingsMetaScreenPage::OnEnter() {
  if (IAudioService* audio = Audio()) {
    if (soundEffectsToggle) soundEffectsToggle->SetValue(audio->IsEffectsEnabled());
    if (musicToggle) musicToggle->SetValue(audio->IsMusicEnabled());
  }
  if (INotification* notifications = Notifications())
    if (notificationToggle) notificationToggle->SetValue(notifications->isNotificationsEnable());
  // The game offers no haptics.
  if (hapticToggle) hapticToggle->SetValue(false);
  if (hapticContainer) hapticContainer->SetActive(false);
}

void SettingsMetaScreenPage::OnSoundsEffect(bool on) {
  if (IAudioService* audio = Audio()) audio->EnableEffects(on);
}

void SettingsMetaScreenPage::OnMusic(bool on) {
  if (IAudioService* audio = Audio()) audio->EnableMusic(on);
}

void SettingsMetaScreenPage::OnNotification(bool on) {
  if (INotification* notifications = Notifications()) notifications->EnableNotifications(on);
}

void SettingsMetaScreenPage::OnPrivacy() {
  if (IGdprService* gdpr = Gdpr()) gdpr->ShowPrivacy();
}

void SettingsMetaScreenPage::OnSupport() {
  MetaScreenSettings* settings = MetaScreenSettings::Instance();
  Open(settings ? settings->supportUrl : std::string(), "support page");
}

void SettingsMetaScreenPage::OpenDiscord() {
  MetaScreenSettings* settings = MetaScreenSettings::Instance();
  Open(settings ? settings->communityUrl : std::string(), "community invite");
}

void SettingsMetaScreenPage::Open(const std::string& url, const char* what) {
  if (url.rfind("https://", 0) != 0) {
    Dbg::LogError(std::string("The ") + what + " address in " + MetaScreenSettings::path + " is not an https address");
    return;
  }
  gameObject()->engine().OpenURL(url);
}
