/*
 * Draws the rarity and the tag a chest gives from weighted tables. The number of earlier purchases
 * of the product selects the table, so certain purchases can use special weights. Each script
 * function takes the product id from the call's data and the chest definition from its own field,
 * and leaves the definition's id in the return data, where ItemChestViewModel reads it.
 */
#include "game/shop/item_chests/ItemChestScriptFunctions.h"

#include <stdexcept>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "framework/script/ScriptSeedScope.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/DictionaryExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/shop/item_chests/item_chests.ecs.h"
#include "save/PurchasedProductsExtensions.h"

namespace ItemChestExtensions {

int32_t GetTableKey(const ConfigEntity& definition, int32_t purchased) {
  int32_t key = -1;
  // With keys -1, 5 and 10 in that order, the third purchase matches none and gives -1, the fifth
  // gives 5, and the tenth matches both and gives 10 because the later key overwrites. Testing k
  // >= 1 first also keeps a zero key out of the division.
  for (const auto& [k, table] : definition.itemChestConfig().weights)
    if (k >= 1 && (purchased + 1) % k == 0) key = k;
  return key;
}

const ItemChestConfigComponent_Data& GetTable(const std::string& definitionId, const std::string& productId) {
  const ConfigEntity* definition = ConfigManager::GetConfig(definitionId);
  if (definition == nullptr || !definition->hasItemChestConfig())
    throw std::invalid_argument("No chest definition " + definitionId + " for " + productId);
  // Purchases are counted per product, so two products sharing a definition advance separately.
  const int32_t purchased =
      PurchasedProductsExtensions::GetPurchasedProductCount(Contexts::sharedInstance().meta(), productId);
  const auto& weights = definition->itemChestConfig().weights;
  const auto found = weights.find(GetTableKey(*definition, purchased));
  if (found == weights.end())
    throw std::invalid_argument("Chest definition " + definitionId + " has no table for purchase " +
                                std::to_string(purchased + 1));
  // A reference into the configuration, not a copy.
  return found->second;
}

}  // namespace ItemChestExtensions

namespace {

void NoteDefinition(FunctionData& data, const std::string& definitionId) {
  // The first definition noted in a call stays; later chest functions sharing the data do not
  // replace it.
  if (data.returnData.Find(ItemChestExtensions::kChestDefinitionKey) == nullptr)
    data.returnData.Set(ItemChestExtensions::kChestDefinitionKey, ScriptValue(definitionId));
}

}  // namespace

ScriptValue GetItemChestRarityVSF::Execute(FunctionData* data) const {
  if (data == nullptr) {
    Dbg::LogError("Calling GetItemChestRarity without function data.");
    return ScriptValue(ItemRarity{});
  }
  // The product id is needed to count earlier purchases, and without it no table can be chosen.
  if (data->item.empty()) {
    Dbg::LogError("GetItemChestRarity function data doesn't contain product id (FunctionData.item).");
    return ScriptValue(ItemRarity{});
  }
  const std::string definitionId = definition.GetValue(data);
  // Looked up before the seed is applied, so a throw for a missing table happens before any draw.
  const ItemChestConfigComponent_Data& table = ItemChestExtensions::GetTable(definitionId, data->item);
  ItemRarity rarity{};
  {
    // The braces limit the seed to this one draw. The seed may be absent, so it is read for the
    // log only after seeded() confirms it.
    const ScriptSeedScope seeded(data);
    if (seeded.seeded()) Dbg::Log("GetItemChestRarity seed " + std::to_string(*data->seed));
    rarity = DictionaryExtensions::GetWeightedRandom(table.rarities);
  }
  NoteDefinition(*data, definitionId);
  return ScriptValue(rarity);
}

void GetItemChestRarityVSF::DescribeFields(ScriptFields& fields) { fields.Add("definition", definition); }

ScriptValue GetItemChestTagVSF::Execute(FunctionData* data) const {
  if (data == nullptr) {
    Dbg::LogError("Calling GetItemChestIdVSF without function data.");
    return ScriptValue();
  }
  if (data->item.empty()) {
    Dbg::LogError("GetItemChestIdVSF function data doesn't contain product id (FunctionData.item).");
    return ScriptValue();
  }
  const std::string definitionId = definition.GetValue(data);
  // With no seed scope of its own, this draw follows whichever random sequence is current, such as
  // the fixed one ItemChestViewModel::Update sets up for its preview.
  const std::string tag =
      DictionaryExtensions::GetWeightedRandom(ItemChestExtensions::GetTable(definitionId, data->item).tags);
  // Reached only when a table was found, so a failed lookup leaves no definition behind.
  NoteDefinition(*data, definitionId);
  return ScriptValue(tag);
}

void GetItemChestTagVSF::DescribeFields(ScriptFields& fields) { fields.Add("definition", definition); }
