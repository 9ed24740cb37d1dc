/*
 * Answers questions about the player's items by joining two sides: meta entities hold an owned
 * item's level, pieces, rarity and slot, while configuration entities hold its type, effects and
 * prices. Lookups by item type start at the type's general data row and follow the ids in it to a
 * rarity or upgrade table. The order of rarities comes from one chain per rarity table, cached on
 * first use and rebuilt after such a table changes. Grants go through CreateItem, and equipping or
 * unequipping is only marked on the entity here. Effect queries share one rule, CanApplyItem, for
 * whether an equipped item counts.
 */
#include "game/combat/items/ItemExtensions.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "ecs/indices/EquippedItemEntityIndex.h"
#include "ecs/indices/TagEntityIndex.h"
#include "ecs/support/ConfigText.h"
#include "framework/services/GameServices.h"
#include "framework/utils/ColorUtils.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Guid.h"
#include "game/combat/items/ItemConstants.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/ConfigComponentsLookup.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/ConfigMatcher.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Group.h"
#include "platform/entities/IGroupObserver.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"

namespace ItemExtensions {

namespace {

// The one world in which CanApplyItem lets totems count.
constexpr const char* kMainWorld = "dv_world_main";

using Chain = std::vector<std::pair<ItemRarity, int32_t>>;

// Each rarity table's chain, by table id. Built on the first lookup and
// kept until a rarity table comes or goes, which in the game happens only
// while the configuration loads.
struct RarityLevelMap final : entities::IGroupObserver {
  // GetItemRarities hands out references into this map, so clearing it for a rebuild ends the life
  // of chains that callers still hold.
  std::map<std::string, Chain> chains;
  bool built = false;

  // Events only drop the flag. The old chains stay in place until the next lookup, so a burst of
  // table changes costs one rebuild.
  void OnEntityAdded(entities::Group&, entities::Entity&, int, const entities::IComponent*) override { built = false; }
  void OnEntityRemoved(entities::Group&, entities::Entity&, int, const entities::IComponent*) override {
    built = false;
  }
  void OnEntityUpdated(entities::Group&, entities::Entity&, int, const entities::IComponent*,
                       const entities::IComponent*) override {
    built = false;
  }
};

// Returns the up-to-date chains, rebuilding them when an event has dropped the flag. The observer
// is registered once, inside the initializer of the static, so repeated calls do not add further
// observers.
RarityLevelMap& rarityLevelMap() {
  auto& group = Contexts::sharedInstance().config().GetSlotGroup(ConfigComponentsLookup::RarityData);
  // Never freed: the group it watches lives as long as the process.
  static RarityLevelMap& map = [&group]() -> RarityLevelMap& {
    auto* made = new RarityLevelMap();
    group.AddObserver(*made);
    return *made;
  }();
  if (map.built) return map;
  map.chains.clear();
  for (const ConfigEntity* table : group.GetEntities<ConfigEntity>()) {
    if (!table->hasUniqueId()) continue;
    const auto& rarities = table->rarityData().rarities;
    Chain chain;
    // A chain starts at Common even if the table has no row for it. With Common leading to a
    // second rarity that names no next one, the result is two pairs with indices 0 and 1. A rarity
    // named as next but lacking a row still gets a place and ends the chain.
    std::optional<ItemRarity> at = ItemRarity::Common;
    for (int32_t index = 0; at; ++index) {
      // Without this check a table whose nextRarity leads back to an earlier rarity would loop
      // forever.
      for (const auto& [seen, unused] : chain)
        if (seen == *at)
          throw std::invalid_argument("The rarity table " + table->uniqueId().id + " returns to " + ToString(*at));
      chain.emplace_back(*at, index);
      const auto entry = rarities.find(*at);
      at = entry == rarities.end() ? std::nullopt : entry->second.nextRarity;
    }
    map.chains.emplace(table->uniqueId().id, std::move(chain));
  }
  // Set last: if a table throws above, the flag stays false and the next lookup clears the partial
  // map and tries again.
  map.built = true;
  return map;
}

// The result points into the configuration's own row, so it must not be kept past a change of that
// data. It is nullptr both when the general data is not loaded and when the type has no row.
const GeneralItemDataComponent_ItemData* FindItemData(const std::string& itemType) {
  ConfigContext& config = Contexts::sharedInstance().config();
  if (!config.hasGeneralItemData()) return nullptr;
  const auto& types = config.generalItemData().itemType;
  const auto row = types.find(itemType);
  return row == types.end() ? nullptr : &row->second;
}

const RarityDataComponent* FindRarityTable(const std::string& itemType) {
  const GeneralItemDataComponent_ItemData* data = FindItemData(itemType);
  if (data == nullptr) return nullptr;
  ConfigEntity* table =
      ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().config(), data->rarityData);
  return table != nullptr && table->hasRarityData() ? &table->rarityData() : nullptr;
}

// "", "-" and blanks name nothing.
bool Names(std::string_view text) {
  const std::string_view trimmed = config_text::Trim(text);
  return !trimmed.empty() && trimmed != "-";
}

// nullptr means the type has no levels to buy: its row is absent, names no table, or names an
// entity that carries no upgrade data.
const ItemUpgradeConfigComponent* FindUpgradeTable(const std::string& itemType) {
  const GeneralItemDataComponent_ItemData* data = FindItemData(itemType);
  if (data == nullptr || !Names(data->upgradeData)) return nullptr;
  ConfigEntity* table = ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().config(),
                                                                  std::string(config_text::Trim(data->upgradeData)));
  return table != nullptr && table->hasItemUpgradeConfig() ? &table->itemUpgradeConfig() : nullptr;
}

const ItemConfigComponent* FindItemConfig(const MetaEntity& item) {
  ConfigEntity* config = nullptr;
  if (!item.hasConfigId() || !ConfigManager::TryGetConfig(item.configId().id, config) || !config->hasItemConfig())
    return nullptr;
  return &config->itemConfig();
}

// The configuration's type, which is also the item's slot id.
std::string TypeOf(const MetaEntity& item) {
  // The configuration wins over the ItemType component, which serves as the fallback for an item
  // whose configuration cannot be found.
  if (const ItemConfigComponent* config = FindItemConfig(item)) return config->type;
  return item.hasItemType() ? item.itemType().type : std::string();
}

// TypeOf(item) == type, without a copy of the type.
bool IsOfType(const MetaEntity& item, const std::string& type) {
  if (const ItemConfigComponent* config = FindItemConfig(item)) return config->type == type;
  // An item with neither source has the empty type in TypeOf, so here it matches just an empty
  // `type`.
  return item.hasItemType() ? item.itemType().type == type : type.empty();
}

// Names weeds out the placeholders before the configuration is asked. Callers pass trimmed text,
// since the id is looked up exactly as given.
bool EffectExists(const std::string& effect) { return Names(effect) && ConfigManager::HasConfig(effect); }

// Before the level component exists the player counts as level 1, so slots that unlock at level 0
// or 1 are open from the start.
int32_t PlayerLevel(MetaContext& meta) { return meta.hasPlayerLevel() ? meta.playerLevel().currentLevel : 1; }

// The equipped items that apply now, in group order.
std::vector<MetaEntity*> AppliedEquippedItems(MetaContext& meta) {
  std::vector<MetaEntity*> items;
  // CanApplyItem would reject every item anyway; leaving here spares the walk over the group.
  if (meta.isDisableItems()) return items;
  static const entities::KeptMatcher kEquipped{MetaMatcher::AllOf(MetaMatcher::Item(), MetaMatcher::EquippedItem())};
  for (MetaEntity* item : meta.GetGroup(kEquipped).GetEntities<MetaEntity>())
    if (CanApplyItem(meta, *item)) items.push_back(item);
  return items;
}

}  // namespace

// Works in three steps: settle which id is granted, look for an owned copy, then either add a
// piece to that copy or build a new entity. When a piece is added, the `rarity` argument has no
// effect, as the owned copy keeps its own rarity and level.
MetaEntity* CreateItem(MetaContext& meta, const std::string& itemId, ItemRarity rarity, bool force) {
  std::string id = itemId;
  // The swap applies until some meta entity carries the first tool's id. If that tool has no
  // configuration the requested id is kept, with a warning logged once per run.
  if (!force && ContextsExtensions::GetEntitiesWithConfigId(meta, std::string(kFirstToolId)).empty()) {
    if (ConfigManager::HasConfig(std::string(kFirstToolId))) {
      id = kFirstToolId;
    } else {
      static bool warned = false;
      if (!warned)
        Dbg::LogWarning("No configuration for the first tool " + std::string(kFirstToolId) +
                        "; unforced item grants give the item asked for");
      warned = true;
    }
  }
  ConfigEntity* config = ConfigManager::HasConfig(id) ? ConfigManager::GetConfig(id) : nullptr;
  if (config == nullptr || !config->hasItemConfig())
    throw std::invalid_argument("No item configuration for the item " + id);
  const ItemConfigComponent& item = config->itemConfig();

  // The first owned copy: the one made first.
  MetaEntity* owned = nullptr;
  // The lowest creation index is picked by hand, so the choice does not depend on the order in
  // which the index lists its entities.
  for (MetaEntity* entity : ContextsExtensions::GetEntitiesWithConfigId(meta, id))
    if (entity->hasItem() && (owned == nullptr || entity->creationIndex() < owned->creationIndex())) owned = entity;
  MetaEntity* receiver = owned;
  if (owned != nullptr && !item.allowDuplicate) {
    owned->ReplaceItem(owned->item().piece + 1, owned->item().level, owned->item().rarity);
  } else {
    // Rarities are compared by their place in the type's chain, not by enum value. GetRarityIndex
    // throws for a rarity outside that chain, and since this runs before CreateEntity, such a
    // failure leaves no half-built item behind.
    if (item.minRarity && GetRarityIndex(rarity, item.type) < GetRarityIndex(*item.minRarity, item.type))
      rarity = *item.minRarity;
    receiver = meta.CreateEntity();
    receiver->AddConfigId(id);
    receiver->AddItem(1, 1, rarity);
    receiver->AddUniqueId(NewGuid());
    receiver->isNewItem(true);
    // Taken before the new item has its type, so it does not count itself.
    if (item.autoEquip) receiver->AddEquipItem(GetFreeItemSlot(meta, item.type));
    receiver->AddItemType(item.type);
  }
  SendGearSystemEvent("collect", {receiver});
  return receiver;
}

// Sorts the slots of the owned items of the type and returns the number after the last one before
// a gap. Slots 0, 1 and 3 give 2, because 3 - 1 reaches 2 and stops the scan at 1. Slots 0, 0 and
// 1 also give 2, as duplicates add no gap. The scan begins at 0, so slot 0 itself is returned just
// when nothing of the type is owned.
int32_t GetFreeItemSlot(MetaContext& meta, const std::string& type) {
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
  // Wide enough that an item at the largest slot cannot wrap the gap test.
  int64_t previous = 0;
  for (int64_t slot : slots) {
    if (slot - previous >= 2) break;
    previous = slot;
  }
  return static_cast<int32_t>(std::min<int64_t>(previous + 1, std::numeric_limits<int32_t>::max()));
}

// Reads level, source and, unless the caller overrides it, rarity from the owned item. Passing
// another rarity shows what the same item would give there without changing it.
std::optional<ItemBaseEffect> GetItemBaseEffect(const MetaEntity& item, std::optional<ItemRarity> rarity) {
  if (!item.hasConfigId() || !item.hasItem()) return std::nullopt;
  return GetItemBaseEffect(item.configId().id, rarity.value_or(item.item().rarity), item.item().level,
                           item.hasUniqueId() ? item.uniqueId().id : std::string());
}

std::optional<ItemBaseEffect> GetItemBaseEffect(const std::string& itemId, ItemRarity rarity, int32_t level,
                                                const std::string& source) {
  ConfigEntity* config = nullptr;
  if (!ConfigManager::TryGetConfig(itemId, config) || !config->hasItemConfig()) return std::nullopt;
  const ItemConfigComponent* itemConfig = &config->itemConfig();
  const ItemConfigComponent::EffectData& effect = itemConfig->baseEffect;
  // A configuration without a base effect reads with no attribute.
  if (effect.attribute.id.empty()) return std::nullopt;
  // Stays 1 when the rarity has no entry or its modifier is zero or negative, so a modifier left
  // unset does not wipe out the buff.
  double factor = 1;
  if (auto entry = itemConfig->rarityEffects.find(rarity);
      entry != itemConfig->rarityEffects.end() && entry->second.baseEffectModifier > 0)
    factor = entry->second.baseEffectModifier;
  const double levels = level;
  // Normally the value grows in proportion to the level: base 10, level modifier 0.5 and level 4
  // give 20. When the modifier is 0 and levelAdd is positive, it grows by a fixed step from the
  // base: base 10, step 2 and level 4 give 10 + 2 * 3 = 16. The rarity factor multiplies either
  // result.
  double value = effect.baseValue * effect.levelModifier * levels;
  if (effect.levelModifier == 0 && effect.levelAdd > 0) value = effect.baseValue + effect.levelAdd * (levels - 1);
  return ItemBaseEffect{effect.attribute, UnitStatData_Buff{effect.modifier, "", factor * value}, source};
}

std::vector<ItemBaseEffect> GetEquippedItemBaseEffects(MetaContext& meta) {
  std::vector<ItemBaseEffect> effects;
  for (const MetaEntity* item : AppliedEquippedItems(meta))
    if (auto effect = GetItemBaseEffect(*item, std::nullopt)) effects.push_back(std::move(*effect));
  return effects;
}

// The source is built from the item's unique id, so two equipped copies of one kind yield separate
// sources. An item without that id is passed over, as its source could not be told apart.
std::vector<ItemEffectSource> GetEquippedItemPassiveEffects(MetaContext& meta) {
  std::vector<ItemEffectSource> effects;
  for (const MetaEntity* item : AppliedEquippedItems(meta)) {
    const ItemConfigComponent* config = FindItemConfig(*item);
    if (config == nullptr || !item->hasUniqueId()) continue;
    const std::string effect(config_text::Trim(config->passiveEffect));
    if (EffectExists(effect)) effects.push_back({effect, item->uniqueId().id + "_passive"});
  }
  return effects;
}

std::vector<ItemEffectSource> GetEquippedItemRarityEffects(MetaContext& meta) {
  std::vector<ItemEffectSource> effects;
  for (const MetaEntity* item : AppliedEquippedItems(meta)) {
    const ItemConfigComponent* config = FindItemConfig(*item);
    if (config == nullptr || !item->hasUniqueId()) continue;
    // Throws when the item's rarity is not in its type's chain, so one such equipped item ends the
    // whole query.
    const int32_t own = GetRarityIndex(item->item().rarity, config->type);
    for (const auto& [rarity, index] : GetItemRarities(config->type)) {
      // The chain is stored in ascending order, so the first higher index ends the walk. An item
      // at index 2 collects the effects at 0, 1 and 2; a rarity without an entry or with an
      // unknown effect is skipped and the walk goes on.
      if (index > own) break;
      const auto entry = config->rarityEffects.find(rarity);
      if (entry == config->rarityEffects.end()) continue;
      const std::string effect(config_text::Trim(entry->second.effect));
      if (EffectExists(effect)) effects.push_back({effect, item->uniqueId().id + "_" + ToString(rarity)});
    }
  }
  return effects;
}

// Both lookup failures throw instead of giving an empty chain, so callers can rely on at least the
// Common entry being there.
const std::vector<std::pair<ItemRarity, int32_t>>& GetItemRarities(const std::string& itemType) {
  const GeneralItemDataComponent_ItemData* data = FindItemData(itemType);
  if (data == nullptr) throw std::out_of_range("The item type \"" + itemType + "\" has no general item data");
  const RarityLevelMap& map = rarityLevelMap();
  const auto chain = map.chains.find(data->rarityData);
  if (chain == map.chains.end())
    throw std::out_of_range("The item type \"" + itemType + "\" has no rarity table \"" + data->rarityData + "\"");
  return chain->second;
}

int32_t GetRarityIndex(ItemRarity rarity, const std::string& itemType) {
  for (const auto& [each, index] : GetItemRarities(itemType))
    if (each == rarity) return index;
  throw std::out_of_range(std::string("The rarity ") + ToString(rarity) + " is not in the chain of the item type \"" +
                          itemType + "\"");
}

// Unlike GetRarityIndex it accepts an index outside the chain, negative or too large, and answers
// Common. A type without item data or rarity table still throws.
ItemRarity GetRarityByIndex(int32_t index, const std::string& itemType) {
  for (const auto& [each, at] : GetItemRarities(itemType))
    if (at == index) return each;
  return ItemRarity::Common;
}

// Does not use the cached chains, so it does not throw for an unknown type. The pointer leads into
// the table's component and lasts no longer than that entry.
const RarityDataComponent_RarityData* GetRarityConfig(const std::string& itemType, ItemRarity rarity) {
  const RarityDataComponent* table = FindRarityTable(itemType);
  if (table == nullptr) return nullptr;
  const auto entry = table->rarities.find(rarity);
  return entry == table->rarities.end() ? nullptr : &entry->second;
}

// An empty result stands both for the last rarity of the chain and for a missing record; call
// GetRarityConfig to tell them apart.
std::optional<ItemRarity> GetNextRarity(const std::string& itemType, ItemRarity rarity) {
  const RarityDataComponent_RarityData* record = GetRarityConfig(itemType, rarity);
  return record == nullptr ? std::nullopt : record->nextRarity;
}

int32_t GetItemMaxLevel(const std::string& itemType, ItemRarity rarity) {
  const RarityDataComponent_RarityData* record = GetRarityConfig(itemType, rarity);
  return record == nullptr ? 0 : record->maxLevel;
}

int32_t GetItemMaxLevel(const MetaEntity& item) { return GetItemMaxLevel(TypeOf(item), item.item().rarity); }

// A missing rarity record makes the maximum 0, so an item of level 1 then counts as maxed out and
// CanUpgradeItem refuses it. The entity must have its Item component.
bool IsItemMaxedOut(const MetaEntity& item) { return item.item().level >= GetItemMaxLevel(item); }

// White is the neutral answer when the rarity has no record.
FloatColor GetRarityColor(const std::string& itemType, ItemRarity rarity) {
  const RarityDataComponent_RarityData* record = GetRarityConfig(itemType, rarity);
  return record == nullptr ? FloatColor{1, 1, 1, 1} : ColorUtils::HexToColor(record->color);
}

// The cheap global checks come first, then the type rules. The totem rule reads the id of the
// loaded world and so holds even when no world configuration is found; the worker rule and the
// disabled types need that configuration, and without it they exclude nothing.
bool CanApplyItem(MetaContext& meta, const MetaEntity& item) {
  if (meta.isDisableItems()) return false;
  GameContext& game = Contexts::sharedInstance().game();
  if (!game.hasWorld()) return false;
  const std::string type = TypeOf(item);
  const WorldConfigComponent* world = WorldExtensions::GetCurrentWorld();
  if (type == "Worker" && world != nullptr && world->disableWorkers) return false;
  if (type == "Totem" && game.world().id != kMainWorld) return false;
  if (world == nullptr) return true;
  return std::find(world->disabledItemTypesArray.begin(), world->disabledItemTypesArray.end(), type) ==
         world->disabledItemTypesArray.end();
}

// The lambda captures nothing and works on the context the index passes in, so the index and the
// effect queries above decide by the same function.
void InstallCanApplyItem(MetaContext& meta) {
  meta.GetEntityIndex<EquippedItemEntityIndex>(EquippedItemEntityIndex::Name)
      .SetCanApplyItem([](const MetaContext& context, const MetaEntity& item) {
        // The rule reads the context's unique flags only.
        return CanApplyItem(const_cast<MetaContext&>(context), item);
      });
}

// Counts set members, not worn items: with three members, two worn copies of the first and one of
// the second give 2 of 3. A set id without members gives 0 of 0, which compares as complete.
SetCompletion IsSetComplete(const std::string& setId) {
  Contexts& contexts = Contexts::sharedInstance();
  SetCompletion set;
  for (const ConfigEntity* member : ContextsExtensions::GetEntitiesWithItemSet(contexts.config(), setId)) {
    ++set.required;
    // Already counted as required, a member without an id can never be matched to an owned item,
    // so its set stays incomplete.
    if (!member->hasUniqueId()) continue;
    for (const MetaEntity* owned : ContextsExtensions::GetEntitiesWithConfigId(contexts.meta(), member->uniqueId().id))
      if (owned->hasEquippedItem()) {
        ++set.current;
        // One equipped copy is enough; going on would count the same member again.
        break;
      }
  }
  set.complete = set.current == set.required;
  return set;
}

// Starts from the tagged configurations and looks up owned copies by id. The hasItem test keeps
// out meta entities that share the configuration id but are not items.
bool HasAnyBasicItem(MetaContext& meta) {
  ConfigContext& config = Contexts::sharedInstance().config();
  for (const ConfigEntity* kind : ContextsExtensions::GetEntitiesWithTag(config, "basic_item")) {
    if (!kind->hasUniqueId()) continue;
    for (const MetaEntity* owned : ContextsExtensions::GetEntitiesWithConfigId(meta, kind->uniqueId().id))
      if (owned->hasItem()) return true;
  }
  return false;
}

std::optional<std::string> GetItemBlueprint(const std::string& itemType) {
  const GeneralItemDataComponent_ItemData* data = FindItemData(itemType);
  if (data == nullptr || !Names(data->blueprintCurrency)) return std::nullopt;
  return std::string(config_text::Trim(data->blueprintCurrency));
}

std::optional<std::string> GetItemBlueprintType(const MetaEntity& item) { return GetItemBlueprint(TypeOf(item)); }

// Rows are stored from level 1, so row 0 is the price of going from 1 to 2. With four rows, level
// 4 reads row 3 and level 5 logs the error. The lower bound is tested first, which also keeps a
// negative level out of the unsigned cast.
const ItemUpgradeConfigComponent_LevelData* GetItemUpgradeCost(const MetaEntity& item) {
  const std::string type = TypeOf(item);
  const ItemUpgradeConfigComponent* table = FindUpgradeTable(type);
  if (table == nullptr) return nullptr;
  const int32_t level = item.item().level;
  if (level < 1 || static_cast<size_t>(level) > table->levels.size()) {
    Dbg::LogError("The upgrade table of the item type " + type + " has no price for level " + std::to_string(level));
    return nullptr;
  }
  return &table->levels[static_cast<size_t>(level - 1)];
}

// The order matters: hasItem guards the component that the later calls read, and the maxed-out
// test comes before the price so that an item at its cap does not log an error for a level beyond
// the table.
bool CanUpgradeItem(MetaContext& meta, const MetaEntity& item) {
  if (!item.hasItem() || IsItemMaxedOut(item)) return false;
  const ItemUpgradeConfigComponent_LevelData* price = GetItemUpgradeCost(item);
  if (price == nullptr) return false;
  // An empty currency name means that part of the price is not charged. The blueprint is likewise
  // checked only when the type names one, while the piece requirement applies in every case.
  if (!price->currency.empty() && !CurrencyExtensions::CanAfford(meta, price->currency, price->cost)) return false;
  const std::optional<std::string> blueprint = GetItemBlueprintType(item);
  if (blueprint && !CurrencyExtensions::CanAfford(meta, *blueprint, price->blueprintAmount)) return false;
  return item.item().piece >= price->requiredPieces;
}

// Goes by the name in the type's row alone and does not look the table up, so it is cheaper but
// weaker than asking for a price.
bool HasItemLevels(const ConfigEntity& itemConfig) {
  if (!itemConfig.hasItemConfig()) return false;
  const GeneralItemDataComponent_ItemData* data = FindItemData(itemConfig.itemConfig().type);
  return data != nullptr && Names(data->upgradeData);
}

// A slot without an entry has unlock level 0, which any player level from 0 up satisfies.
bool IsItemSlotUnlocked(MetaContext& meta, const std::string& itemType, int32_t slotIndex) {
  return PlayerLevel(meta) >= ItemConstants::GetSlotUnlockLevel(itemType, slotIndex);
}

// Sums the rows paid on the way to `level`: level 4 adds rows 0, 1 and 2, while level 1 refunds
// nothing. A level past the end of the table refunds all its rows and stops there. Required pieces
// are not part of the refund.
SalvageRefund GetSalvageRefund(const std::string& itemType, int32_t level) {
  SalvageRefund refund;
  const ItemUpgradeConfigComponent* table = FindUpgradeTable(itemType);
  if (table == nullptr) return refund;
  for (int32_t i = 0; i < level - 1 && static_cast<size_t>(i) < table->levels.size(); ++i) {
    refund.currency += table->levels[static_cast<size_t>(i)].cost;
    refund.blueprint += table->levels[static_cast<size_t>(i)].blueprintAmount;
  }
  return refund;
}

SalvageRefund GetSalvageRefund(const MetaEntity& item) { return GetSalvageRefund(TypeOf(item), item.item().level); }

// Applies no world rule, unlike AppliedEquippedItems, so items that are switched off here are
// listed too. The result is a copy, which lets callers change the entities while they loop.
std::vector<MetaEntity*> GetEquippedItems(MetaContext& meta) {
  std::vector<MetaEntity*> items;
  static const entities::KeptMatcher kEquipped{MetaMatcher::AllOf(MetaMatcher::Item(), MetaMatcher::EquippedItem())};
  for (MetaEntity* item : meta.GetGroup(kEquipped).GetEntities<MetaEntity>()) items.push_back(item);
  return items;
}

bool IsBetterThanEquippedItem(MetaContext& meta, const MetaEntity& item, int32_t slot) {
  if (!item.hasItem()) return false;
  const std::string type = TypeOf(item);
  // Both sides are ranked in the chain of this item's type, and a rarity outside it throws. An
  // item at rank 2 and level 5 beats rank 2 at level 4, but not rank 3 at level 1, because rarity
  // is decided before level.
  const int32_t rank = GetRarityIndex(item.item().rarity, type);
  // Lower rarity first, then at the same rarity a lower level.
  auto worse = [&](const MetaEntity& equipped) {
    const int32_t other = GetRarityIndex(equipped.item().rarity, type);
    return other < rank || (other == rank && equipped.item().level < item.item().level);
  };
  if (slot >= 0) {
    // A locked slot is never an improvement, even when it is empty.
    if (!IsItemSlotUnlocked(meta, type, slot)) return false;
    const MetaEntity* equipped = ContextsExtensions::GetEntityWithEquippedItem(meta, type, slot, true);
    if (equipped == nullptr || !equipped->hasItem()) return true;
    return worse(*equipped);
  }
  const auto& equipped = ContextsExtensions::GetEntitiesWithEquippedItem(meta, type);
  if (type == "Pet") {
    // Pets have several slots, so free room counts as an improvement: with 5 slots unlocked and 4
    // pets equipped the answer is true before any comparison. Once the counts match, the item has
    // to beat at least one equipped pet. Other types have room here just when nothing of the type
    // is equipped.
    int32_t open = 0;
    for (int32_t i = 0; i < ItemConstants::kPetSlotCount; ++i) open += IsItemSlotUnlocked(meta, type, i) ? 1 : 0;
    if (equipped.empty() || static_cast<int32_t>(equipped.size()) != open) return true;
  } else if (equipped.empty()) {
    return true;
  }
  for (const MetaEntity* other : equipped)
    if (other->hasItem() && worse(*other)) return true;
  return false;
}

// Simulates the merge without touching any entity: it gathers other items of the same rarity and
// type, then fills the recipe's places in order. No record, no next rarity or a kind that cannot
// merge means no. With no requirements the answer is yes.
bool CanUpgradeRarity(const MetaEntity& item) {
  if (!item.hasItem()) return false;
  const ItemConfigComponent* config = FindItemConfig(item);
  if (config == nullptr || !config->canMerge) return false;
  const RarityDataComponent_RarityData* record = GetRarityConfig(config->type, item.item().rarity);
  if (record == nullptr || !record->nextRarity) return false;
  MetaContext& meta = Contexts::sharedInstance().meta();
  // The recipe below takes, per place, the first candidate left or the first
  // one of the same id, so with k places only the first k candidates and the
  // first k of the same id can ever be taken: the scan stops once it holds
  // both, and the answer is the one the whole list gives.
  const size_t places = record->requirements.size();
  const std::string& id = item.configId().id;
  std::vector<const MetaEntity*> candidates;
  size_t sameCount = 0;
  for (const MetaEntity* other : meta.GetGroup(MetaMatcher::Item()).GetEntities<MetaEntity>()) {
    if (candidates.size() >= places && sameCount >= places) break;
    // The item being raised is not its own ingredient, so a recipe with two Same places needs two
    // further copies.
    if (other == &item || other->item().rarity != item.item().rarity) continue;
    const bool same = other->hasConfigId() && other->configId().id == id;
    if (!same && !IsOfType(*other, config->type)) continue;
    candidates.push_back(other);
    if (same) ++sameCount;
  }
  for (const auto& [kind, rarity] : record->requirements) {
    if (candidates.empty()) return false;
    auto take = candidates.end();
    if (kind == RarityDataComponent_RarityData_RequirementType::Any) {
      take = candidates.begin();
    } else if (kind == RarityDataComponent_RarityData_RequirementType::Same) {
      take = std::find_if(candidates.begin(), candidates.end(),
                          [&](const MetaEntity* other) { return other->hasConfigId() && other->configId().id == id; });
      if (take == candidates.end()) return false;
    } else {
      continue;
    }
    // Taking the candidate out of the list keeps one item from filling two places.
    candidates.erase(take);
  }
  return true;
}

// Searches by the ItemType component, so a skin that has not been given its type yet is not seen.
bool HasNewSkin(MetaContext& meta) {
  for (std::string_view type : ItemConstants::kSkins)
    for (const MetaEntity* item : ContextsExtensions::GetEntitiesWithItemType(meta, std::string(type)))
      if (item->isNewItem()) return true;
  return false;
}

void SendGearSystemEvent(const std::string& type, const std::vector<const MetaEntity*>& items) {
  // Grants and other callers need not care whether the services are running; without an analytics
  // handler the event is dropped.
  if (!GameServices::IsInitialized() || GameServices::AnalyticsHandler() == nullptr) return;
  std::vector<AnalyticsHandlerService::ItemData> gear;
  // Null entries and entities without an Item component are left out, but the event is still sent,
  // even with an empty list.
  for (const MetaEntity* item : items)
    if (item != nullptr && item->hasItem())
      gear.push_back({item->hasConfigId() ? item->configId().id : std::string(), item->item().level,
                      ToString(item->item().rarity)});
  GameServices::AnalyticsHandler()->SendGearSystemEvent(type, gear);
}

void AddItem(const std::string& id) {
  ConfigEntity* config = nullptr;
  // CreateItem throws for an id without item configuration; checking here turns a mistyped command
  // into no action.
  if (!ConfigManager::TryGetConfig(id, config) || !config->hasItemConfig()) return;
  CreateItem(Contexts::sharedInstance().meta(), id, ItemRarity::Common, false);
}

void AddAllItems(int32_t level, const std::string& rarityName) {
  ItemRarity rarity{};
  if (!TryParse(rarityName, rarity)) return;
  MetaContext& meta = Contexts::sharedInstance().meta();
  ConfigContext& config = Contexts::sharedInstance().config();
  for (const char* tag : {"basic_item", "s_tier_item", "dungeon_item"}) {
    // A copy: the grants add entities but no configurations.
    std::vector<const ConfigEntity*> kinds;
    for (const ConfigEntity* kind : ContextsExtensions::GetEntitiesWithTag(config, tag)) kinds.push_back(kind);
    for (const ConfigEntity* kind : kinds) {
      if (!kind->hasUniqueId() || !kind->hasItemConfig()) continue;
      MetaEntity* item = CreateItem(meta, kind->uniqueId().id, rarity, false);
      // CreateItem may return a copy the player already owned, and this overwrites its pieces,
      // level and rarity as well. The level is not held to the rarity's maximum, and the given
      // rarity replaces a minimum that the grant had applied.
      item->ReplaceItem(0, level, rarity);
    }
  }
}

void UnequipAllItems() {
  // Sets a request flag and leaves the EquippedItem component in place, so the items still count
  // as equipped when this returns.
  for (MetaEntity* item : GetEquippedItems(Contexts::sharedInstance().meta())) item->isUnEquipItem(true);
}

// Both headings are printed even when no effect applies. A multiplying buff of 1.5 reads as
// "x1.500000", since std::to_string writes six decimals, and other buff types get a plus sign.
std::vector<std::string> GetEquippedItemEffectLines(MetaContext& meta) {
  std::vector<std::string> lines{"Base Effects"};
  for (const ItemBaseEffect& effect : GetEquippedItemBaseEffects(meta))
    lines.push_back("- " + effect.attribute.id + " " +
                    (effect.buff.type == StatModifierType::MUL ? std::string("x") : std::string("+")) +
                    std::to_string(effect.buff.value) + " (" + effect.source + ")");
  lines.emplace_back("-----------");
  lines.emplace_back("Optional Effects");
  for (const ItemEffectSource& effect : GetEquippedItemRarityEffects(meta))
    lines.push_back("- " + effect.effectId + " (" + effect.source + ")");
  return lines;
}

std::vector<std::string> ItemIdAutoComplete(std::string_view text) {
  std::vector<std::string> ids;
  for (const ConfigEntity* kind :
       Contexts::sharedInstance()
           .config()
           .GetGroup(ConfigMatcher::AllOf(ConfigMatcher::ItemConfig(), ConfigMatcher::UniqueId()))
           .GetEntities<ConfigEntity>())
    if (kind->uniqueId().id.find(text) != std::string::npos) ids.push_back(kind->uniqueId().id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

std::vector<std::string> ItemRarityAutoComplete(std::string_view text) {
  std::vector<std::string> names;
  // Steps through the enum's numeric values, so it relies on the rarities from Common to Mythic
  // being contiguous. The names come out in that order, not alphabetically.
  for (int32_t i = static_cast<int32_t>(ItemRarity::Common); i <= static_cast<int32_t>(ItemRarity::Mythic); ++i) {
    const std::string name = ToString(static_cast<ItemRarity>(i));
    if (name.find(text) != std::string::npos) names.push_back(name);
  }
  return names;
}

const GeneralItemDataComponent_ItemData* GetItemData(const std::string& itemType) { return FindItemData(itemType); }

std::string GetTypeSpriteName(const std::string& itemType) {
  const GeneralItemDataComponent_ItemData* data = FindItemData(itemType);
  return data != nullptr && Names(data->typeSprite) ? std::string(config_text::Trim(data->typeSprite)) : std::string();
}

// Without the fallback TypeOf has: an item whose configuration is gone gives an empty string here,
// even if it still carries an ItemType component.
std::string GetConfiguredType(const MetaEntity& item) {
  const ItemConfigComponent* config = FindItemConfig(item);
  return config != nullptr ? config->type : std::string();
}

}  // namespace ItemExtensions
