/*
 * Declares the panel that turns game state into a handful of boolean flags for the HUD's top bar.
 * Player level changes and feature unlocks reach it as callbacks through the two listener
 * interfaces it derives from, and popup openings have a handler of their own. The private update
 * methods are split by concern, and the public getters only hand out the stored flags, so reading
 * them costs nothing and changes nothing.
 */
#pragma once

#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/unlocks/unlocks.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/EntityHandle.h"
#include "ui/frames/UIPanel.h"
#include "ui/panels/CurrencyPanelProperties.h"

class MetaEntity;
class UIPopupLayer;
struct PopupEventArgs;

// Compiled once, in CurrencyPanel.cpp.
extern template class UIFrame<CurrencyPanelProperties>;
// The extern form stops every including file from instantiating the base itself, so the one
// explicit instantiation must exist or linking fails.
extern template class UIPanel<CurrencyPanelProperties>;

// The HUD's top bar: which counters show, which buttons are offered, and the
// badges of the invite, login and community buttons.
class CurrencyPanel final : public UIPanel<CurrencyPanelProperties>,
                            public IAnyPlayerLevelListener,
                            public IAnyMetaFeatureUnlockListener {
  ENGINE_REFLECT(CurrencyPanel)
  // One counter per flag, in flag order.
  engine::Ref<engine::GameObject> energy;
  engine::Ref<engine::GameObject> gold;
  engine::Ref<engine::GameObject> diamond;
  engine::Ref<engine::GameObject> level;
  engine::Ref<engine::GameObject> eventName;
  engine::Ref<engine::GameObject> dollar;
  engine::Ref<engine::GameObject> magicalKey;
  engine::Ref<engine::GameObject> fireball;
  engine::Ref<engine::GameObject> star;
  engine::Ref<engine::GameObject> settingsNotificationIcon;

  ~CurrencyPanel() override;

  // Every bit of `active` is among `flags`.
  static bool IsEnabled(Currency flags, Currency active);

  // Both callbacks override listener interfaces, so their signatures must stay in step with the
  // generated headers.
  void OnAnyPlayerLevel(MetaEntity* entity, int32_t currentLevel) override;
  void OnAnyMetaFeatureUnlock(MetaEntity* entity, const std::vector<std::string>& unlockedFeatures) override;

  void OpenShop();
  void OpenSettingsPopup();
  void OpenSettingOverlayPopup();
  void OpenEnergyPopup();
  void OpenDiscord();
  void OpenInvitePopup();

  // A getter returns the value of the last refresh, not a fresh check.
  bool IsShopButtonAvailable() const { return isShopButtonAvailable_; }
  bool HasDiscordReward() const { return hasDiscordReward_; }
  bool HasInviteReward() const { return hasInviteReward_; }
  bool IsInviteUnlocked() const { return isInviteUnlocked_; }
  bool LoginPopupNotification() const { return loginPopupNotification_; }
  // Constant false with no field behind it, so a reader is never told of new messages.
  bool HasNewMessages() const { return false; }

 protected:
  void OnPropertiesSet() override;
  void OnBeforeAppear() override;
  void OnBeforeDisappear() override;
  void Update() override;

 private:
  void UpdateShopButton();
  void UpdateInviteUnlock();
  void UpdateLoginNotification();
  void UpdateInviteClaim();
  void OnPopupOpened(UIPopupLayer* sender, const PopupEventArgs& args);
  void Unsubscribe();

  entities::EntityHandle<MetaEntity> listener_;
  // The flags start out false, so before a refresh sets them the getters report no button, unlock
  // or reward.
  bool subscribed_ = false;
  bool updateReward_ = false;
  bool isShopButtonAvailable_ = false;
  bool hasDiscordReward_ = false;
  bool hasInviteReward_ = false;
  bool isInviteUnlocked_ = false;
  bool loginPopupNotification_ = false;
};
