/*
 * Connects the settings page to the shared switches and to what its buttons open. Showing the page
 * writes the build label and starts listening to the toggles, entering it puts the stored values
 * into them, and hiding or destroying it ends the listening.
 */
#include "ui/meta/SettingsMetaScreenPage.h"

#include "framework/services/AppServices.h"
#include "framework/settings/CoreSettings.h"
#include "platform/engine/Engine.h"
#include "services/engagement/privacy/IGdprService.h"

const engine::FieldTable<SettingsMetaScreenPage>& SettingsMetaScreenPage::Fields() {
  using T = SettingsMetaScreenPage;
  // The empty prefix puts the toggles' fields beside the page's own, under their plain names.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(MetaScreenPage::Fields())
                                                 .Record<&T::toggles>("", SettingsSwitches::Toggles::Fields())
                                                 .Field("buildInfo", &T::buildInfo)
                                                 .Field("hapticContainer", &T::hapticContainer)
                                                 .Method("OnPrivacy", &T::OnPrivacy)
                                                 .Method("OnSupport", &T::OnSupport)
                                                 .Method("OpenDiscord", &T::OpenDiscord);
  return table;
}

void SettingsMetaScreenPage::OnShow() {
  // Without core settings or a label the text stays as it is; the switches are attached either
  // way.
  if (CoreSettings* core = CoreSettings::Instance())
    if (ui::Text* label = buildInfo.get())
      label->SetText("Version: " + gameObject()->engine().application().version + " BuildNumber: " + core->buildNumber);
  switches_.Attach(toggles);
}

void SettingsMetaScreenPage::OnPrivacy() {
  if (AppServices::GetLocator()) AppServices::Gdpr()->ShowPrivacy();
}

void SettingsMetaScreenPage::OnSupport() { Open(&DeploymentSettings::supportLink, "supportLink"); }

void SettingsMetaScreenPage::OpenDiscord() { Open(&DeploymentSettings::discordLink, "discordLink"); }

// Both link buttons come here with the member to read and its key; nothing opens when WebAddress
// gives no address.
void SettingsMetaScreenPage::Open(std::string DeploymentSettings::*field, const char* key) {
  if (const std::optional<std::string> address = DeploymentSettings::WebAddress(field, key))
    gameObject()->engine().OpenURL(*address);
}
