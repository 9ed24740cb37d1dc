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

namespace {

// An effect id worth reading: neither blank nor "-", and a configuration.
bool NamesEffect(const std::string& id) {
  const size_t first = id.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return false;
  const size_t last = id.find_last_not_of(" \t\r\n");
  if (last == first && id[first] == '-') return false;
  return ConfigManager::HasConfig(id);
}

// Each equipped item that applies now, with its configuration.
template <class Visit>
void ForEachAppliedItem(MetaContext& meta, Visit visit) {
  if (meta.isDisableItems()) return;
  for (MetaEntity* item :
       meta.GetGroup(MetaMatcher::AllOf(MetaMatcher::Item(), MetaMatcher::EquippedItem())).GetEntities<MetaEntity>()) {
    if (!item->hasConfigId() || !item->hasUniqueId() || !CanApplyItem(meta, *item)) continue;
    ConfigEntity* config = nullptr;
    if (ConfigManager::TryGetConfig(item->configId().id, config) && config->hasItemConfig())
      visit(*item, config->itemConfig());
  }
}

// The type's rarity table, or null.
const ConfigEntity* RarityTable(const std::string& itemType) {
  ConfigContext& config = Contexts::sharedInstance().config();
  if (!config.hasGeneralItemData()) return nullptr;
  const auto& types = config.generalItemData().itemType;
  const auto row = types.find(itemType);
  if (row == types.end()) return nullptr;
  const ConfigEntity* table = ContextsExtensions::GetEntityWithUniqueId(config, row->second.rarityData);
  return table != nullptr && table->hasRarityData() ? table : nullptr;
}

}  // namespace

std::vector<ItemBaseEffect> GetEquippedItemBaseEffects(MetaContext& meta) {
  std::vector<ItemBaseEffect> effects;
  ForEachAppliedItem(meta, [&effects](const MetaEntity& item, const ItemConfigComponent&) {
    if (auto base = GetItemBaseEffect(item, std::nullopt)) effects.push_back(std::move(*base));
  });
  return effects;
}

std::vector<ItemEffectSource> GetEquippedItemPassiveEffects(MetaContext& meta) {
  std::vector<ItemEffectSource> effects;
  ForEachAppliedItem(meta, [&effects](const MetaEntity& item, const ItemConfigComponent& config) {
    if (NamesEffect(config.passiveEffect)) effects.push_back({config.passiveEffect, item.uniqueId().id + "_passive"});
  });
  return effects;
}

std::vector<ItemEffectSource> GetEquippedItemRarityEffects(MetaContext& meta) {
  std::vector<ItemEffectSource> effects;
  ForEachAppliedItem(meta, [&effects](const MetaEntity& item, const ItemConfigComponent& config) {
    const int32_t own = GetRarityIndex(item.item().rarity, config.type);
    for (const auto& [rarity, index] : GetItemRarities(config.type)) {
      if (index > own) continue;
      const auto entry = config.rarityEffects.find(rarity);
      if (entry != config.rarityEffects.end() && NamesEffect(entry->second.effect))
        effects.push_back({entry->second.effect, item.uniqueId().id + "_" + ToString(rarity)});
    }
  });
  return effects;
}

int32_t GetItemMaxLevel(const std::string& itemType, ItemRarity rarity) {
  const ConfigEntity* table = RarityTable(itemType);
  if (table == nullptr) return 0;
  const auto found = table->rarityData().rarities.find(rarity);
  return found != table->rarityData().rarities.end() ? found->second.maxLevel : 0;
}

SalvageRefund GetSalvageRefund(const std::string& itemType, int32_t level) {
  SalvageRefund refund;
  ConfigContext& config = Contexts::sharedInstance().config();
  if (!config.hasGeneralItemData()) return refund;
  const auto& types = config.generalItemData().itemType;
  const auto row = types.find(itemType);
  if (row == types.end()) return refund;
  const ConfigEntity* table = ContextsExtensions::GetEntityWithUniqueId(config, row->second.upgradeData);
  if (table == nullptr || !table->hasItemUpgradeConfig()) return refund;
  const auto& levels = table->itemUpgradeConfig().levels;
  for (int32_t i = 0; i + 1 < level && i < static_cast<int32_t>(levels.size()); ++i) {
    refund.currency += levels[static_cast<size_t>(i)].cost;
    refund.blueprint += levels[static_cast<size_t>(i)].blueprintAmount;
  }
  return refund;
}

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

SetCompletion IsSetComplete(const std::string& setId) {
  Contexts& contexts = Contexts::sharedInstance();
  SetCompletion set;
  for (const ConfigEntity* member : ContextsExtensions::GetEntitiesWithItemSet(contexts.config(), setId)) {
    ++set.required;
    if (!member->hasUniqueId()) continue;
    for (const MetaEntity* owned : ContextsExtensions::GetEntitiesWithConfigId(contexts.meta(), member->uniqueId().id))
      if (owned->hasEquippedItem()) {
        ++set.current;
        break;
      }
  }
  set.complete = set.current == set.required;
  return set;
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
