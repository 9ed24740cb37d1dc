#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/stats/StatAttribute.h"
#include "generated/game/core/stats/stats.ecs.h"

class MetaContext;
class MetaEntity;
enum class ItemRarity : int32_t;

// The player's items are meta entities keyed by a GUID; their kind is the
// configuration id.
namespace ItemExtensions {

// A new item of `itemId` at level 1 with one piece, at least the item's
// minimum rarity, marked new and asked to be equipped when the item equips
// itself; or, when the player owns one and the item allows no duplicates,
// one more piece of the first owned one. Returns the entity that received
// the grant. `force` marks grants that must give exactly this item. Throws
// std::invalid_argument for an id without item configuration.
MetaEntity* CreateItem(MetaContext& meta, const std::string& itemId, ItemRarity rarity, bool force);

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
// The effects of the equipped items that apply in the current world: base
// buffs, passive effects ("<uid>_passive") and the effects of every rarity
// the item has passed through ("<uid>_<Rarity>"). Empty while items are off.
std::vector<ItemBaseEffect> GetEquippedItemBaseEffects(MetaContext& meta);
std::vector<ItemEffectSource> GetEquippedItemPassiveEffects(MetaContext& meta);
std::vector<ItemEffectSource> GetEquippedItemRarityEffects(MetaContext& meta);
// The item type's rarity chain, rarity to its place in it (Common first).
// Every type follows the ItemRarity order until rarity tables are read.
std::vector<std::pair<ItemRarity, int32_t>> GetItemRarities(const std::string& itemType);
int32_t GetRarityIndex(ItemRarity rarity, const std::string& itemType);
// 0 when the type has no record for the rarity.
int32_t GetItemMaxLevel(const std::string& itemType, ItemRarity rarity);

// What salvage gives back: the prices of every level from 1 up to `level`.
struct SalvageRefund {
  double currency = 0;
  double blueprint = 0;
};
SalvageRefund GetSalvageRefund(const std::string& itemType, int32_t level);
// The item takes effect in the current world: items are not switched off,
// the world does not switch off its type, nor workers when it is a worker.
bool CanApplyItem(MetaContext& meta, const MetaEntity& item);
// The player owns an item whose configuration is tagged "basic_item".
bool HasAnyBasicItem(MetaContext& meta);

// How much of a set the player wears: its members are the item
// configurations of the set, and a member counts once the player has an
// item of it equipped, whether or not it applies in this world.
struct SetCompletion {
  bool complete = false;
  int32_t required = 0;
  int32_t current = 0;
};
SetCompletion IsSetComplete(const std::string& setId);

// The HUD's item badges. Upgrades, rarity merges and skins come with the
// equipment feature; until then no item is listed as equipped, better,
// upgradable or a new skin.
std::vector<MetaEntity*> GetEquippedItems(MetaContext& meta);
bool IsBetterThanEquippedItem(const MetaEntity& item);
bool CanUpgradeItem(const MetaEntity& item);
bool CanUpgradeRarity(const MetaEntity& item);
bool HasNewSkin(MetaContext& meta);

}  // namespace ItemExtensions
