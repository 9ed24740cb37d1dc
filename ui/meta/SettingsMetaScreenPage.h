#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/animation/AnimatedToggle.h"
#include "ui/meta/MetaScreenPage.h"

// The settings page: sound, music and notification switches, the build,
// privacy, support and the community server.
class SettingsMetaScreenPage final : public MetaScreenPage {
  ENGINE_REFLECT(SettingsMetaScreenPage)
  engine::Ref<AnimatedToggle> soundEffectsToggle;
  engine::Ref<AnimatedToggle> musicToggle;
  engine::Ref<AnimatedToggle> notificationToggle;
  engine::Ref<AnimatedToggle> hapticToggle;
  engine::Ref<ui::Text> buildInfo;
  engine::Ref<engine::GameObject> hapticContainer;

  void OnSoundsEffect(bool on);
  void OnMusic(bool on);
  void OnNotification(bool on);
  void OnHaptic(bool) {}
  void OnPrivacy();
  void OnSupport();
  void OpenDiscord();

 protected:
  void OnShow() override;
  void OnHide() override;
  void OnEnter() override;
  // The switches may outlive the page.
  void OnDestroy() override { OnHide(); }

 private:
  // Only web addresses leave the game.
  void Open(const std::string& url, const char* what);
};
