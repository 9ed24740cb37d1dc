/*
 * Lights or darkens an icon by comparing two lists: the keys of what is notable now, which Keys()
 * builds from the meta entities, and shown_, the keys already seen. Show() registers a listener
 * entity and loads shown_ from the preferences, after which the four callbacks rerun the
 * comparison in UpdateIcon(). Selected() adds the current keys to shown_ and stores it, so Show()
 * has to come first or a shorter list would overwrite the stored one.
 */
#include "game/combat/items/ItemsNotificationIcon.h"

#include <algorithm>

#include "ecs/Contexts.h"
#include "framework/utils/Json.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/entities/Group.h"

const engine::FieldTable<ItemsNotificationIcon>& ItemsNotificationIcon::Fields() {
  using T = ItemsNotificationIcon;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("notificationIcon", &T::notificationIcon)
                                                 .Method("Selected", &T::Selected)
                                                 .Method("UnSelected", &T::UnSelected);
  return table;
}

// The listener entity holds raw pointers to this object, so it must not outlive it.
ItemsNotificationIcon::~ItemsNotificationIcon() { Hide(); }

void ItemsNotificationIcon::Show() {
  // A second Show() without a Hide() would otherwise leave two listener entities calling this
  // object.
  Hide();
  MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
  listener->AddAnyNewItemListener(static_cast<IAnyNewItemListener*>(this));
  listener->AddAnyNewItemRemovedListener(static_cast<IAnyNewItemRemovedListener*>(this));
  listener->AddAnyItemUpgradableNotificationListener(static_cast<IAnyItemUpgradableNotificationListener*>(this));
  listener->AddAnyItemUpgradableNotificationRemovedListener(
      static_cast<IAnyItemUpgradableNotificationRemovedListener*>(this));
  listener_ = entities::EntityHandle<MetaEntity>(listener);
  shown_.clear();
  const std::string stored = gameObject()->engine().prefs().GetString(kPreference);
  // A stored list that does not read counts as empty; it is rewritten whole
  // on the next selection.
  const Json list = Json::parse(stored, nullptr, false);
  if (list.is_array())
    for (const Json& key : list)
      if (key.is_string()) shown_.push_back(key.get<std::string>());
  UpdateIcon();
}

void ItemsNotificationIcon::Hide() {
  // Hide() may run twice, from OnDisable() and the destructor; after Reset() the handle gives null
  // and the second call does nothing.
  if (MetaEntity* listener = listener_.Get()) listener->Destroy();
  listener_.Reset();
}

void ItemsNotificationIcon::Selected() {
  for (std::string& key : Keys())
    if (std::find(shown_.begin(), shown_.end(), key) == shown_.end()) shown_.push_back(std::move(key));
  UpdateIcon();
  engine::Prefs& prefs = gameObject()->engine().prefs();
  prefs.SetString(kPreference, Json(shown_).dump());
  prefs.Save();
}

std::vector<std::string> ItemsNotificationIcon::Keys() const {
  std::vector<std::string> keys;
  MetaContext& meta = Contexts::sharedInstance().meta();
  for (entities::Entity* e :
       meta.GetGroup(MetaMatcher::AnyOf(MetaMatcher::NewItem(), MetaMatcher::ItemUpgradableNotification()))
           .GetEntities()) {
    const auto* item = static_cast<const MetaEntity*>(e);
    // Without a unique id there is no key that would still match after a restart.
    if (!item->hasUniqueId()) continue;
    if (item->isNewItem()) keys.push_back(item->uniqueId().id + "_new");
    // An id "axe" upgradable to level 5 gives "axe_5". Once seen it stays dark, yet level 6 gives
    // "axe_6" and lights the icon again. An item both new and upgradable yields two keys.
    if (item->hasItemUpgradableNotification() && !item->itemUpgradableNotification().popupOpened)
      keys.push_back(item->uniqueId().id + "_" + std::to_string(item->itemUpgradableNotification().level));
  }
  return keys;
}

void ItemsNotificationIcon::UpdateIcon() {
  bool lit = false;
  for (const std::string& key : Keys())
    if (std::find(shown_.begin(), shown_.end(), key) == shown_.end()) lit = true;
  if (engine::GameObject* icon = notificationIcon.get()) icon->SetActive(lit);
}

void ItemsNotificationIcon::OnAnyNewItem(MetaEntity*) { UpdateIcon(); }
void ItemsNotificationIcon::OnAnyNewItemRemoved(MetaEntity*) { UpdateIcon(); }
void ItemsNotificationIcon::OnAnyItemUpgradableNotification(MetaEntity*, int32_t, bool) { UpdateIcon(); }
void ItemsNotificationIcon::OnAnyItemUpgradableNotificationRemoved(MetaEntity*) { UpdateIcon(); }
