#pragma once

#include <string>

#include "framework/utils/DateTime.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/frames/UIPopup.h"
#include "ui/meta/SettingsSwitches.h"

struct AuthenticationData;

// The settings screen: the sound, music, notification, performance and
// confirmation switches, the language arrows, the cloud save and account
// area, the support and community links, the build line and, behind
// repeated taps, the player's A/B tests. Created with the UI and reused for
// every opening; its switches answer from the end of start-up on.
class SettingsPopup final : public UIPopup<UIPopupProperties> {
  ENGINE_REFLECT(SettingsPopup)
  SettingsSwitches::Toggles toggles;
  engine::Ref<ui::Text> buildInfo;
  engine::Ref<engine::GameObject> hapticContainer;
  engine::Ref<engine::GameObject> secretInfoContainer;
  engine::Ref<ui::Text> abTestInfo;

  // A manual sync waits this long after the last one, and after creation.
  static constexpr double kForceSyncSeconds = 5;
  // Taps on the hidden button before the A/B tests show.
  static constexpr int32_t kSecretTaps = 10;

  ~SettingsPopup() override;

  bool IsRecoverable() const { return isRecoverable_; }
  bool IsSocialConnected() const { return isSocialConnected_; }
  bool IsAccountSwitch() const { return isAccountSwitch_; }
  const std::string& SocialConnectedText() const { return socialConnectedText_; }
  const std::string& SocialNotConnectedText() const { return socialNotConnectedText_; }
  const std::string& LastSyncDate() const { return lastSyncDate_; }
  bool LoginPopupNotification() const { return loginPopupNotification_; }
  int32_t count() const { return count_; }
  DateTime forceSyncDate() const { return forceSyncDate_; }

  void OnPrivacy();
  void OnSupport();
  void OpenDiscord();
  void OpenFaq();
  void OpenSupport();
  void OpenVoucher() {}
  void RemoveICloudData() {}
  void RemoveICloudAndLocalData() {}
  void OnRecover();
  void ForceSync();
  void OnLanguageButton(int32_t direction);
  void CopyUserId();
  void ClosePopup();
  void OpenSaveProgressionPopup();
  void ShowSecretInfo();
  static void SetIsPassedToNewSystem(bool value);

  void CheckSaveSyncButtons();
  void OnSynced();
  void UpdateLoginPopupStatus();
  void OnLanguageChanged();
  void OnInitialization();
  bool SwitchesAttached() const { return switches_.IsAttached(); }

 protected:
  void OnInitialized() override;
  void OnBeforeAppear() override;

 private:
  void OnSocialSignIn(const AuthenticationData&) { CheckSaveSyncButtons(); }
  void WriteBuildInfo();
  void OpenLogin();
  // Either answer to the old save's question ends the old save system;
  // only recovering goes on to the recover popup.
  static void PassToNewSystem(bool recover);

  SettingsSwitches switches_;
  bool subscribedToStartup_ = false;
  bool subscribedToSignIn_ = false;
  bool subscribedToSync_ = false;
  bool subscribedToLanguage_ = false;
  int32_t count_ = 0;
  DateTime forceSyncDate_{};
  bool isRecoverable_ = false;
  bool isSocialConnected_ = false;
  bool isAccountSwitch_ = false;
  std::string socialConnectedText_;
  std::string socialNotConnectedText_;
  std::string lastSyncDate_;
  bool loginPopupNotification_ = false;
};
