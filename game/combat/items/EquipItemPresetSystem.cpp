#include "game/combat/items/EquipItemPresetSystem.h"

#include <string>
#include <vector>

#include "ecs/Contexts.h"
#include "game/combat/items/ItemConstants.h"
#include "game/combat/items/ItemExtensions.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "platform/entities/Group.h"

namespace {

// Presets hold the hero's tools and clothes, mounts and pets.
bool IsPresetType(const std::string& type) { return ItemConstants::IsBasic(type) || type == "Mount" || type == "Pet"; }

}  // namespace

EquipItemPresetSystem::EquipItemPresetSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::EquipItemPreset())), meta_(contexts.meta()) {}

bool EquipItemPresetSystem::Filter(MetaEntity& entity) { return entity.hasItemPreset() && entity.isEquipItemPreset(); }

void EquipItemPresetSystem::Execute(std::span<MetaEntity* const> entities) {
  for (MetaEntity* requested : entities) {
    MetaEntity* current = meta_.equippedItemPresetEntity();
    // Without a preset in use there is nothing to store the worn items in;
    // the request goes, so that later switches are not held up behind it.
    if (current == nullptr) {
      requested->isEquipItemPreset(false);
      continue;
    }
    current->isEquippedItemPreset(false);
    std::vector<ItemPresetComponent_SlotItem> stored;
    std::vector<const MetaEntity*> unequipped;
    std::vector<MetaEntity*> equipped;
    meta_.GetGroup(MetaMatcher::EquippedItem()).GetEntities<MetaEntity>(equipped);
    for (MetaEntity* item : equipped) {
      if (!IsPresetType(ItemExtensions::GetConfiguredType(*item))) continue;
      stored.push_back({item->equippedItem().slotId, item->equippedItem().slotIndex,
                        item->hasUniqueId() ? item->uniqueId().id : std::string()});
      item->RemoveEquippedItem();
      unequipped.push_back(item);
    }
    current->ReplaceItemPreset(current->itemPreset().index, stored);

    std::vector<const MetaEntity*> put;
    // A copy: when the request names the preset in use, its list was just
    // refilled above and is read here.
    const std::vector<ItemPresetComponent_SlotItem> wanted = requested->itemPreset().items;
    for (const ItemPresetComponent_SlotItem& slot : wanted) {
      MetaEntity* item = ContextsExtensions::GetEntityWithUniqueId(meta_, slot.itemUniqueId);
      if (item == nullptr || !item->hasItem()) continue;
      if (!item->hasEquippedItem()) item->AddEquippedItem(slot.slotId, slot.slotIndex);
      put.push_back(item);
    }
    requested->isEquippedItemPreset(true);
    requested->isEquipItemPreset(false);
    ItemExtensions::SendGearSystemEvent("unequip_preset", unequipped);
    ItemExtensions::SendGearSystemEvent("equip_preset", put);
  }
}
