#include "game/combat/items/ItemExtensions.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

#include "ecs/Contexts.h"
#include "ecs/indices/TagEntityIndex.h"
#include "framework/utils/Guid.h"
#include "game/core/config/ConfigManager.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/core/config/config.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Group.h"

namespace ItemExtensions {

MetaEntity* CreateItem(MetaContext& meta, const std::string& itemId, ItemRarity rarity, bool /*force*/) {
  // A rarity's place in the chain of the item type (Common first, each
  // rarity's nextRarity after it); the enumeration value when the type has
  // no chain or the chain lacks it, since the values follow the usual order.
  auto chainIndex = [](const std::string& type, ItemRarity wanted) {
    ConfigContext& config = Contexts::sharedInstance().config();
    if (!config.hasGeneralItemData()) return static_cast<int>(wanted);
    const auto& types = config.generalItemData().itemType;
    const auto row = types.find(type);
    ConfigEntity* table =
        row == types.end() ? nullptr : ContextsExtensions::GetEntityWithUniqueId(config, row->second.rarityData);
    if (table == nullptr || !table->hasRarityData()) return static_cast<int>(wanted);
    const auto& rarities = table->rarityData().rarities;
    std::optional<ItemRarity> at = ItemRarity::Common;
    for (int index = 0; at && index <= static_cast<int>(rarities.size()); ++index) {
      if (*at == wanted) return index;
      const auto entry = rarities.find(*at);
      at = entry == rarities.end() ? std::nullopt : entry->second.nextRarity;
    }
    return static_cast<int>(wanted);
  };
  // The first slot of the type after the taken ones: slot 0 counts as taken
  // once the type has any item, and a pending equip request takes its slot.
  auto freeItemSlot = [&meta](const std::string& type) {
    std::vector<int64_t> slots;
    for (const MetaEntity* owned : ContextsExtensions::GetEntitiesWithItemType(meta, type)) {
      if (owned->hasEquippedItem())
        slots.push_back(owned->equippedItem().slotIndex);
      else if (owned->hasEquipItem())
        slots.push_back(owned->equipItem().slotIndex);
      else
        slots.push_back(std::numeric_limits<int32_t>::max());
    }
    if (slots.empty()) return 0;
    std::stable_sort(slots.begin(), slots.end());
    int64_t previous = 0;
    for (int64_t slot : slots) {
      if (slot - previous >= 2) break;
      previous = slot;
    }
    return static_cast<int32_t>(previous + 1);
  };

  ConfigEntity* config = ConfigManager::HasConfig(itemId) ? ConfigManager::GetConfig(itemId) : nullptr;
  if (config == nullptr || !config->hasItemConfig())
    throw std::invalid_argument("No item configuration for the item " + itemId);
  const ItemConfigComponent& item = config->itemConfig();

  // The first owned copy: the one made first.
  MetaEntity* owned = nullptr;
  for (MetaEntity* entity : ContextsExtensions::GetEntitiesWithConfigId(meta, itemId))
    if (entity->hasItem() && (owned == nullptr || entity->creationIndex() < owned->creationIndex())) owned = entity;
  if (owned != nullptr && !item.allowDuplicate) {
    owned->ReplaceItem(owned->item().piece + 1, owned->item().level, owned->item().rarity);
    return owned;
  }

  if (item.minRarity && chainIndex(item.type, rarity) < chainIndex(item.type, *item.minRarity))
    rarity = *item.minRarity;
  MetaEntity* created = meta.CreateEntity();
  created->AddConfigId(itemId);
  created->AddItem(1, 1, rarity);
  created->AddUniqueId(NewGuid());
  created->isNewItem(true);
  if (item.autoEquip) created->AddEquipItem(freeItemSlot(item.type));
  created->AddItemType(item.type);
  return created;
}

std::optional<ItemBaseEffect> GetItemBaseEffect(const MetaEntity& item, std::optional<ItemRarity> rarity) {
  if (!item.hasConfigId() || !item.hasItem()) return std::nullopt;
  ConfigEntity* config = ConfigManager::GetConfig(item.configId().id);
  if (config == nullptr || !config->hasItemConfig()) return std::nullopt;
  const ItemConfigComponent& itemConfig = config->itemConfig();
  const ItemConfigComponent::EffectData& effect = itemConfig.baseEffect;
  // A configuration without a base effect reads with no attribute.
  if (effect.attribute.id.empty()) return std::nullopt;
  double factor = 1;
  if (auto entry = itemConfig.rarityEffects.find(rarity.value_or(item.item().rarity));
      entry != itemConfig.rarityEffects.end() && entry->second.baseEffectModifier > 0)
    factor = entry->second.baseEffectModifier;
  const double level = item.item().level;
  double value = effect.baseValue * effect.levelModifier * level;
  if (effect.levelModifier == 0 && effect.levelAdd > 0) value = effect.baseValue + effect.levelAdd * (level - 1);
  return ItemBaseEffect{effect.attribute, UnitStatData_Buff{effect.modifier, "", factor * value},
                        item.hasUniqueId() ? item.uniqueId().id : std::string()};
}

std::vector<ItemBaseEffect> GetEquippedItemBaseEffects(MetaContext& /*meta*/) { return {}; }

std::vector<ItemEffectSource> GetEquippedItemPassiveEffects(MetaContext& /*meta*/) { return {}; }

std::vector<ItemEffectSource> GetEquippedItemRarityEffects(MetaContext& /*meta*/) { return {}; }

std::vector<MetaEntity*> GetEquippedItems(MetaContext& /*meta*/) { return {}; }

bool IsBetterThanEquippedItem(const MetaEntity& /*item*/) { return false; }

bool CanUpgradeItem(const MetaEntity& /*item*/) { return false; }

bool CanUpgradeRarity(const MetaEntity& /*item*/) { return false; }

bool HasNewSkin(MetaContext& /*meta*/) { return false; }

std::vector<std::pair<ItemRarity, int32_t>> GetItemRarities(const std::string& /*itemType*/) {
  std::vector<std::pair<ItemRarity, int32_t>> chain;
  for (int32_t i = static_cast<int32_t>(ItemRarity::Common); i <= static_cast<int32_t>(ItemRarity::Mythic); ++i)
    chain.emplace_back(static_cast<ItemRarity>(i), i);
  return chain;
}

int32_t GetRarityIndex(ItemRarity rarity, const std::string& itemType) {
  for (const auto& [each, index] : GetItemRarities(itemType))
    if (each == rarity) return index;
  return -1;
}

bool CanApplyItem(MetaContext& meta, const MetaEntity& item) {
  if (meta.isDisableItems()) return false;
  std::string type = item.hasItemType() ? item.itemType().type : std::string();
  if (type.empty() && item.hasConfigId()) {
    ConfigEntity* config = nullptr;
    if (ConfigManager::TryGetConfig(item.configId().id, config) && config->hasItemConfig())
      type = config->itemConfig().type;
  }
  const WorldConfigComponent* world = WorldExtensions::GetCurrentWorld();
  if (world == nullptr) return true;
  if (std::find(world->disabledItemTypesArray.begin(), world->disabledItemTypesArray.end(), type) !=
      world->disabledItemTypesArray.end())
    return false;
  return !(type == "Worker" && world->disableWorkers);
}

bool HasAnyBasicItem(MetaContext& meta) {
  ConfigContext& config = Contexts::sharedInstance().config();
  for (const ConfigEntity* kind : ContextsExtensions::GetEntitiesWithTag(config, "basic_item")) {
    if (!kind->hasUniqueId()) continue;
    for (const MetaEntity* owned : ContextsExtensions::GetEntitiesWithConfigId(meta, kind->uniqueId().id))
      if (owned->hasItem()) return true;
  }
  return false;
}

}  // namespace ItemExtensions
