#pragma once

#include <string>
#include <vector>

#include "generated/game/combat/items/items.ecs.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/entities/EntityHandle.h"

class MetaEntity;

// The red dot of the gear button: lit while an item is new, or can be
// upgraded to a level, that the player has not yet looked at. What was seen
// is kept in the preferences, so the dot stays dark after a restart.
class ItemsNotificationIcon final : public engine::Behaviour,
                                    public engine::Reflectable,
                                    public IAnyNewItemListener,
                                    public IAnyNewItemRemovedListener,
                                    public IAnyItemUpgradableNotificationListener,
                                    public IAnyItemUpgradableNotificationRemovedListener {
  ENGINE_REFLECT(ItemsNotificationIcon)
  static constexpr const char* kPreference = "items_notif_list";

  engine::Ref<engine::GameObject> notificationIcon;

  ~ItemsNotificationIcon() override;

  void Show();
  void Hide();
  // The gear screen was opened: everything lit now counts as seen.
  void Selected();
  void UnSelected() {}
  const std::vector<std::string>& shownItemList() const { return shown_; }

  void OnAnyNewItem(MetaEntity* entity) override;
  void OnAnyNewItemRemoved(MetaEntity* entity) override;
  void OnAnyItemUpgradableNotification(MetaEntity* entity, int32_t level, bool popupOpened) override;
  void OnAnyItemUpgradableNotificationRemoved(MetaEntity* entity) override;

 protected:
  void OnEnable() override { Show(); }
  void OnDisable() override { Hide(); }

 private:
  std::vector<std::string> Keys() const;
  void UpdateIcon();

  entities::EntityHandle<MetaEntity> listener_;
  std::vector<std::string> shown_;
};
