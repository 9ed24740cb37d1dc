#pragma once

#include <string>

#include "framework/settings/DeploymentSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/meta/MetaScreenPage.h"
#include "ui/meta/SettingsSwitches.h"

// The settings page: sound, music and notification switches, the build,
// privacy, support and the community server.
class SettingsMetaScreenPage final : public MetaScreenPage {
  ENGINE_REFLECT(SettingsMetaScreenPage)
  // The page offers the effects, music, notification and haptics switches.
  SettingsSwitches::Toggles toggles;
  engine::Ref<ui::Text> buildInfo;
  engine::Ref<engine::GameObject> hapticContainer;

  void OnPrivacy();
  void OnSupport();
  void OpenDiscord();

 protected:
  void OnShow() override;
  void OnHide() override { switches_.Detach(); }
  void OnEnter() override { SettingsSwitches::ShowStored(toggles, hapticContainer.get()); }
  // The switches may outlive the page.
  void OnDestroy() override { switches_.Detach(); }

 private:
  void Open(std::string DeploymentSettings::*field, const char* key);

  SettingsSwitches switches_;
};
