/*
 * Turns each equip request into a slot assignment: consume the request, check the slot, clear it,
 * place the item, then send the gear event.
 */
#include "game/combat/items/EquipItemSystem.h"

#include <string>

#include "ecs/Contexts.h"
#include "ecs/indices/EquippedItemEntityIndex.h"
#include "game/combat/items/ItemExtensions.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/combat/items/items.ecs.h"

EquipItemSystem::EquipItemSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::EquipItem())), meta_(contexts.meta()) {}

bool EquipItemSystem::Filter(MetaEntity& entity) { return entity.hasEquipItem(); }

void EquipItemSystem::Execute(std::span<MetaEntity* const> entities) {
  for (MetaEntity* item : entities) {
    const int32_t slotIndex = item->equipItem().slotIndex;
    // Removed before the checks, so that a refused request does not linger; the index is read
    // first because it goes with the component.
    item->RemoveEquipItem();
    const std::string slotId = ItemExtensions::GetConfiguredType(*item);
    if (slotId.empty()) continue;
    if (!ItemExtensions::IsItemSlotUnlocked(meta_, slotId, slotIndex)) continue;
    // Moving an item from slot 0 to slot 2 frees slot 0 here, and AddEquippedItem below then meets
    // an item without that component.
    if (item->hasEquippedItem()) item->RemoveEquippedItem();
    if (MetaEntity* holder = ContextsExtensions::GetEntityWithEquippedItem(meta_, slotId, slotIndex, true))
      holder->RemoveEquippedItem();
    item->AddEquippedItem(slotId, slotIndex);
    ItemExtensions::SendGearSystemEvent("equip", {item});
  }
}
