/*
 * Keeps a notification on items that can be upgraded, carrying the level they would reach.
 * Collectors gather changed currencies and items, Execute picks which items to check, and
 * Reevaluate sets or removes the component. Initialize must run before Execute, which needs both
 * collectors.
 */
#include "game/combat/items/ItemUpgradableNotificationSystem.h"

#include <vector>

#include "ecs/Contexts.h"
#include "game/combat/items/ItemExtensions.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "platform/entities/Collector.h"
#include "platform/entities/Group.h"

namespace {

void Reevaluate(MetaContext& meta, MetaEntity& item) {
  // A collected entity may have lost its item component since it was collected.
  if (!item.hasItem()) return;
  const int32_t next = item.item().level + 1;
  if (ItemExtensions::CanUpgradeItem(meta, item)) {
    // An item at level 4 is marked with 5. While that holds, the component and its popupOpened
    // flag are left alone; at level 5 it becomes 6 with the flag lowered.
    if (!item.hasItemUpgradableNotification() || item.itemUpgradableNotification().level != next)
      item.ReplaceItemUpgradableNotification(next, false);
  } else if (item.hasItemUpgradableNotification() && !item.itemUpgradableNotification().popupOpened) {
    // Once opened, the notification stays, so becoming upgradable again at the same level does not
    // raise it afresh.
    item.RemoveItemUpgradableNotification();
  }
}

}  // namespace

ItemUpgradableNotificationSystem::ItemUpgradableNotificationSystem(Contexts& contexts) : meta_(contexts.meta()) {}

ItemUpgradableNotificationSystem::~ItemUpgradableNotificationSystem() = default;

void ItemUpgradableNotificationSystem::Initialize() {
  currencies_ = meta_.CreateCollector(MetaMatcher::Currency());
  items_ = meta_.CreateCollector(MetaMatcher::Item());
}

void ItemUpgradableNotificationSystem::Execute() {
  bool gold = false;
  for (MetaEntity* currency : currencies_->GetCollectedEntities<MetaEntity>())
    gold = gold || (currency->hasUniqueId() && currency->uniqueId().id == "gold");
  std::vector<MetaEntity*> items;
  // Gold can change what any item can afford, so all are checked; otherwise only the changed ones
  // are.
  if (gold)
    meta_.GetGroup(MetaMatcher::Item()).GetEntities<MetaEntity>(items);
  else
    for (MetaEntity* item : items_->GetCollectedEntities<MetaEntity>()) items.push_back(item);
  // Cleared only after the items were copied out, and before they are reevaluated.
  currencies_->ClearCollectedEntities();
  items_->ClearCollectedEntities();
  for (MetaEntity* item : items) Reevaluate(meta_, *item);
}

void ItemUpgradableNotificationSystem::TearDown() {
  if (currencies_) currencies_->Deactivate();
  if (items_) items_->Deactivate();
}
