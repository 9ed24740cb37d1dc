/*
 * Works out which item at which rarity a script reward gives, creates it if the evaluation grants,
 * and reports it. Execute first settles the cases that end early (no id, item already owned), then
 * raises the rarity to the configured floors, and last creates the item and records it in the
 * evaluation's return data. Equipping is only requested here, through a component that
 * EquipItemSystem consumes.
 */
#include "game/combat/items/AddItemVelkScriptFunction.h"

#include <vector>

#include "core/config/ConfigManager.h"
#include "core/rewards/RewardHelper.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "ecs/Contexts.h"
#include "ecs/indices/TagEntityIndex.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "framework/utils/Dbg.h"
#include "game/combat/items/ItemExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/combat/items/items.ecs.h"

namespace {

using RewardScripts::Grants;
using RewardScripts::IsTrue;
using RewardScripts::Pair;

bool OwnsItem(MetaContext& meta, const std::string& itemId) {
  return ContextsExtensions::GetEntitiesWithConfigId(meta, itemId).size() > 0;
}

}  // namespace

ScriptValue AddItemVelkScriptFunction::Execute(FunctionData* data) const {
  MetaContext& meta = Contexts::sharedInstance().meta();
  const std::string id = itemId.GetValue(data);
  // A script that names no rarity asks for Common, which the floors below can still raise.
  ItemRarity itemRarity = rarity.IsNull() ? ItemRarity::Common : rarity.GetValue(data);
  if (id.empty()) {
    Dbg::LogWarning("AddItem without an item id grants nothing");
    return ScriptValue();
  }
  if (IsTrue(ifDoesntHave, data) && OwnsItem(meta, id)) return ScriptValue();
  // Comes after the ifDoesntHave check, so with both set an owned item gives an empty value and
  // duplicateFunc is not evaluated.
  if (!duplicateFunc.IsNull() && OwnsItem(meta, id)) return duplicateFunc.GetValue(data);
  ConfigEntity* config = ConfigManager::GetConfig(id);
  if (config != nullptr && config->hasItemConfig()) {
    const std::string& itemType = config->itemConfig().type;
    // Rarities are compared by their place in the chain of this item type, not by enum number.
    // This floor lifts anything below Epic to Epic; the minRarity test then works on the lifted
    // value, so the higher of the two floors decides.
    if (TagExtensions::HasTag(*config, "s_tier_item") && ItemExtensions::GetRarityIndex(itemRarity, itemType) <
                                                             ItemExtensions::GetRarityIndex(ItemRarity::Epic, itemType))
      itemRarity = ItemRarity::Epic;
    const auto& minRarity = config->itemConfig().minRarity;
    if (minRarity &&
        ItemExtensions::GetRarityIndex(itemRarity, itemType) < ItemExtensions::GetRarityIndex(*minRarity, itemType))
      itemRarity = *minRarity;
  }
  MetaEntity* item = nullptr;
  // When Grants answers no, nothing is created, yet the reward is still recorded and returned
  // below with the asked id and a null item.
  if (Grants(data)) {
    item = ItemExtensions::CreateItem(meta, id, itemRarity, IsTrue(force, data));
    if (item != nullptr && !autoEquipSlotIndex.IsNull()) item->ReplaceEquipItem(autoEquipSlotIndex.GetValue(data));
  }
  // The id on the entity that CreateItem returned takes precedence over the asked one; the asked
  // id serves when there is no entity or it carries none.
  const std::string grantedId = item != nullptr && item->hasConfigId() ? item->configId().id : id;
  if (data != nullptr)
    data->GetReturnData<std::vector<RewardItem>>(RewardKeys::kItems)
        .push_back(RewardItem{grantedId, itemRarity, entities::EntityHandle<MetaEntity>(item)});
  return Pair(grantedId, ScriptValue(static_cast<entities::Entity*>(item)));
}

void AddItemVelkScriptFunction::DescribeFields(ScriptFields& fields) {
  fields.Add("itemId", itemId)
      .Add("rarity", rarity)
      .Add("ifDoesntHave", ifDoesntHave)
      .Add("duplicateFunc", duplicateFunc)
      .Add("force", force)
      .Add("autoEquipSlotIndex", autoEquipSlotIndex);
}
