#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/stats/StatAttribute.h"
#include "framework/utils/FloatColor.h"
#include "generated/core/stats/stats.ecs.h"

class ConfigEntity;
class MetaContext;
class MetaEntity;
enum class ItemRarity : int32_t;
struct GeneralItemDataComponent_ItemData;
struct ItemUpgradeConfigComponent_LevelData;
struct RarityDataComponent_RarityData;

// The player's items are meta entities keyed by a GUID; their kind is the
// configuration id.
namespace ItemExtensions {

// The tool every player receives first: until it is owned, an unforced
// grant gives it in place of the item asked for.
inline constexpr std::string_view kFirstToolId = "dv_test_item_tool_1";

// A new item of `itemId` at level 1 with one piece, at least the item's
// minimum rarity, marked new and asked to be equipped when the item equips
// itself; or, when the player owns one and the item allows no duplicates,
// one more piece of the first owned one. Returns the entity that received
// the grant and reports it as collected. Unless `force`, a player without
// the first tool receives that tool instead. Throws std::invalid_argument
// for an id without item configuration.
MetaEntity* CreateItem(MetaContext& meta, const std::string& itemId, ItemRarity rarity, bool force);
// The slot a new item of the type goes into: slot 0 for the first item of a
// type, else the first gap after the slots taken or asked for.
int32_t GetFreeItemSlot(MetaContext& meta, const std::string& type);

// A stat buff an item gives, under the source that names it.
struct ItemBaseEffect {
  StatAttribute attribute;
  UnitStatData_Buff buff;
  std::string source;
};

// An item effect configuration and the source prefix of its buffs.
struct ItemEffectSource {
  std::string effectId;
  std::string source;
};

// The item's base stat buff at its level and at `rarity`, else its own
// rarity, under its unique id; none when its configuration has no base
// effect.
std::optional<ItemBaseEffect> GetItemBaseEffect(const MetaEntity& item, std::optional<ItemRarity> rarity);
// The same for an item of `itemId` at `level` and `rarity`, owned or not.
std::optional<ItemBaseEffect> GetItemBaseEffect(const std::string& itemId, ItemRarity rarity, int32_t level,
                                                const std::string& source);
// The effects of the equipped items that apply in the current world: base
// buffs, passive effects ("<uid>_passive") and the effects of every rarity
// the item has passed through ("<uid>_<Rarity>"). Empty while items are off.
std::vector<ItemBaseEffect> GetEquippedItemBaseEffects(MetaContext& meta);
std::vector<ItemEffectSource> GetEquippedItemPassiveEffects(MetaContext& meta);
std::vector<ItemEffectSource> GetEquippedItemRarityEffects(MetaContext& meta);

// The general data of an item type (name, type sprite, blueprint, tables);
// nullptr for a type without a row.
const GeneralItemDataComponent_ItemData* GetItemData(const std::string& itemType);
// The picture of an item type; "" for a type without one (no row, or its
// sprite name empty or "-").
std::string GetTypeSpriteName(const std::string& itemType);
// The type its configuration gives the item; empty without one.
std::string GetConfiguredType(const MetaEntity& item);

// The item type's rarity chain, rarity to its place in it (Common first,
// then each rarity's nextRarity), read from the type's rarity table. Throws
// std::out_of_range for a type without item data or rarity table. The chain
// is the one kept for the tables, valid until they change.
const std::vector<std::pair<ItemRarity, int32_t>>& GetItemRarities(const std::string& itemType);
// Throws std::out_of_range also for a rarity outside the type's chain.
int32_t GetRarityIndex(ItemRarity rarity, const std::string& itemType);
// Common when no rarity has that place.
ItemRarity GetRarityByIndex(int32_t index, const std::string& itemType);
// The rarity's record in the type's table; nullptr when any step is missing.
const RarityDataComponent_RarityData* GetRarityConfig(const std::string& itemType, ItemRarity rarity);
std::optional<ItemRarity> GetNextRarity(const std::string& itemType, ItemRarity rarity);
// 0 when the type has no record for the rarity.
int32_t GetItemMaxLevel(const std::string& itemType, ItemRarity rarity);
int32_t GetItemMaxLevel(const MetaEntity& item);
bool IsItemMaxedOut(const MetaEntity& item);
FloatColor GetRarityColor(const std::string& itemType, ItemRarity rarity);

// The item takes effect in the current world: items are not switched off, a
// world is loaded, a worker is not switched off there, a totem only counts
// on the main island and the world does not switch off the item's type.
bool CanApplyItem(MetaContext& meta, const MetaEntity& item);
// Makes the equipped-item index read that rule.
void InstallCanApplyItem(MetaContext& meta);
// The player owns an item whose configuration is tagged "basic_item".
bool HasAnyBasicItem(MetaContext& meta);

// Levels and prices.
// The type's blueprint currency; none when unset or "-".
std::optional<std::string> GetItemBlueprint(const std::string& itemType);
std::optional<std::string> GetItemBlueprintType(const MetaEntity& item);
// The price of the next level of the item; nullptr when its type has no
// levels, or, with an error naming the type and level, when the level lies
// beyond the type's upgrade table.
const ItemUpgradeConfigComponent_LevelData* GetItemUpgradeCost(const MetaEntity& item);
bool CanUpgradeItem(MetaContext& meta, const MetaEntity& item);
// The item's type has an upgrade table.
bool HasItemLevels(const ConfigEntity& itemConfig);
bool IsItemSlotUnlocked(MetaContext& meta, const std::string& itemType, int32_t slotIndex);

// What salvage gives back: the prices of every level from 1 up to `level`.
struct SalvageRefund {
  double currency = 0;
  double blueprint = 0;
};
SalvageRefund GetSalvageRefund(const std::string& itemType, int32_t level);
SalvageRefund GetSalvageRefund(const MetaEntity& item);

// How much of a set the player wears: its members are the item
// configurations of the set, and a member counts once the player has an
// item of it equipped, whether or not it applies in this world.
struct SetCompletion {
  bool complete = false;
  int32_t required = 0;
  int32_t current = 0;
};
SetCompletion IsSetComplete(const std::string& setId);

// The HUD's item badges.
std::vector<MetaEntity*> GetEquippedItems(MetaContext& meta);
// Whether the item would improve slot `slot` of its type, or, for a negative
// slot, the slots of its type as a whole.
bool IsBetterThanEquippedItem(MetaContext& meta, const MetaEntity& item, int32_t slot);
// The player holds what a rarity merge of the item needs.
bool CanUpgradeRarity(const MetaEntity& item);
bool HasNewSkin(MetaContext& meta);

// Reports a gear-system event ("collect", "equip", "merge" ...) with items.
void SendGearSystemEvent(const std::string& type, const std::vector<const MetaEntity*>& items);

// Developer operations behind the console's commands.
// "add_item": a Common, unforced grant of a known item id.
void AddItem(const std::string& id);
// "add_all_items": every basic, then s-tier, then dungeon item at that level
// and rarity, with no spare pieces; nothing for a rarity name that does not
// parse.
void AddAllItems(int32_t level, const std::string& rarityName);
// "unequip_all_items".
void UnequipAllItems();
// "print_item_effects": the lines the console prints.
std::vector<std::string> GetEquippedItemEffectLines(MetaContext& meta);
// Completions of the commands' arguments: the item ids or rarity names that
// contain `text`.
std::vector<std::string> ItemIdAutoComplete(std::string_view text);
std::vector<std::string> ItemRarityAutoComplete(std::string_view text);

}  // namespace ItemExtensions
