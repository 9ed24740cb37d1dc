/*
 * Answers two questions about gear for scripts: which item of a type is the player's best, and
 * what it takes to bring an item to its top level. The first scans the owned items and falls back
 * to a fixed table of dungeon defaults; the second derives its figure from the salvage refund.
 * Both only read state.
 */
#include "game/combat/items/GearScriptFunctions.h"

#include <array>

#include "ecs/Contexts.h"
#include "framework/script/ScriptFields.h"
#include "framework/utils/Dbg.h"
#include "game/combat/items/ItemExtensions.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/combat/items/items.ecs.h"

namespace {

// What a player without gear of a dungeon type counts as wearing.
constexpr std::array<std::pair<const char*, const char*>, 4> kDefaultDungeonItems{{
    {"Armor", "dv_dungeon_item_armor_tunic"},
    {"Ring", "dv_dungeon_item_ring_goldring"},
    {"Amulet", "dv_dungeon_item_amulet_sapphire"},
    {"Weapon", "dv_dungeon_item_weapon_shortbow"},
}};

}  // namespace

std::pair<std::string, ItemRarity> GetHighestRarityItemVSF::GetHighestRarityItem(const std::string& type) {
  const MetaEntity* best = nullptr;
  // Starting at -1 lets an item at chain index 0 beat having no item. With indices 0, 2, 2 the
  // second item is kept, since the third is not strictly greater.
  int32_t bestIndex = -1;
  for (const MetaEntity* item : ContextsExtensions::GetEntitiesWithItemType(Contexts::sharedInstance().meta(), type)) {
    if (!item->hasItem() || !item->hasConfigId()) continue;
    const int32_t index = ItemExtensions::GetRarityIndex(item->item().rarity, type);
    if (index > bestIndex) {
      best = item;
      bestIndex = index;
    }
  }
  if (best != nullptr) return {best->configId().id, best->item().rarity};
  // Reached only when no owned item qualified, so a default never competes with real gear, even
  // Common gear.
  for (const auto& [dungeonType, id] : kDefaultDungeonItems)
    if (type == dungeonType) return {id, ItemRarity::Common};
  Dbg::LogError("GetHighestRarityItem: the player owns no item of the type " + type + ", which has no default item");
  return {std::string(), ItemRarity::Common};
}

ScriptValue GetHighestRarityItemVSF::Execute(FunctionData* data) const {
  // Scripts receive the id alone; the rarity is for callers of the static method.
  return ScriptValue(GetHighestRarityItem(type.GetValue(data)).first);
}

void GetHighestRarityItemVSF::DescribeFields(ScriptFields& fields) { fields.Add("type", type); }

ScriptValue GetRequirementToMaxVSF::Execute(FunctionData* data) const {
  const std::string itemType = type.GetValue(data);
  const int32_t maxLevel = ItemExtensions::GetItemMaxLevel(itemType, rarity.GetValue(data));
  // The refund for an item at its top level serves as the total price of its upgrades, so a change
  // to the refund rules changes this answer too.
  const ItemExtensions::SalvageRefund prices = ItemExtensions::GetSalvageRefund(itemType, maxLevel);
  // An unset isBlueprint counts as false and gives the currency.
  const bool blueprints = !isBlueprint.IsNull() && isBlueprint.GetValue(data);
  return ScriptValue(blueprints ? prices.blueprint : prices.currency);
}

void GetRequirementToMaxVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("type", type).Add("rarity", rarity).Add("isBlueprint", isBlueprint);
}
