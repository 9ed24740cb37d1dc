/*
 * Takes each flagged item out of its slot by removing its equipped component, clears the flag and
 * sends an "unequip" gear event.
 */
#include "game/combat/items/UnEquipItemSystem.h"

#include "ecs/Contexts.h"
#include "game/combat/items/ItemExtensions.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/game/combat/items/items.ecs.h"

UnEquipItemSystem::UnEquipItemSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::UnEquipItem())), meta_(contexts.meta()) {}

bool UnEquipItemSystem::Filter(MetaEntity& entity) { return entity.isUnEquipItem(); }

void UnEquipItemSystem::Execute(std::span<MetaEntity* const> entities) {
  for (MetaEntity* item : entities) {
    // An item that is not equipped still has its request cleared and its event sent.
    if (item->hasEquippedItem()) item->RemoveEquippedItem();
    item->isUnEquipItem(false);
    ItemExtensions::SendGearSystemEvent("unequip", {item});
  }
}
