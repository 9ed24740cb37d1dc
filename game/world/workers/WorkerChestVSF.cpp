/*
 * Splits each rarity's item amount between a few weighted worker draws and a random spread over
 * the workers drawn. OnParsed fixes the amounts per rarity; Execute first plans how many draws
 * each rarity gets, then makes them and tallies ids for Grant. Draws are made with repetition, so
 * the number of different workers can be lower than the number of draws.
 */
#include "game/world/workers/WorkerChestVSF.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/script/ScriptFields.h"
#include "framework/utils/CheckedCast.h"
#include "framework/utils/DictionaryExtensions.h"
#include "framework/utils/RandomUtils.h"
#include "generated/ConfigEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/combat/items/items.ecs.h"

void WorkerChestVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("amounts", amounts)
      .Add("minUniqueAmount", minUniqueAmount)
      .Add("maxUniqueAmount", maxUniqueAmount)
      .Add("duplicateChanceMul", duplicateChanceMul);
}

void WorkerChestVSF::OnParsed() {
  amountMap_.clear();
  if (amounts.IsNull() || amounts.IsFunction()) return;
  // Amounts become whole items, with halves rounded away from zero: 2.5 gives 3.
  for (const auto& [rarity, amount] : ParseRarityValues("WorkerChest", amounts.GetValue(nullptr)))
    amountMap_.insert_or_assign(rarity, CheckedCast<int32_t>(std::round(amount)));
}

ScriptValue WorkerChestVSF::Execute(FunctionData* data) const {
  // Special workers never come from a chest.
  auto& groups = Groups(false, duplicateChanceMul.IsNull() ? 1.0f : duplicateChanceMul.GetValue(data));
  const int32_t low = minUniqueAmount.IsNull() ? 0 : minUniqueAmount.GetValue(data);
  const int32_t high = maxUniqueAmount.IsNull() ? low : maxUniqueAmount.GetValue(data);
  // The two limits may come in either order.
  const int32_t unique = RandomUtils::Int(std::min(low, high), std::max(low, high) + 1);

  // One draw per rarity, then the extra draws by the items each has left.
  OrderedMap<ItemRarity, int32_t> slots;
  // Items of each rarity not yet tied to a draw; slots plus left always equals the amount.
  OrderedMap<ItemRarity, int32_t> left;
  for (const auto& [rarity, amount] : amountMap_) {
    if (amount <= 0) continue;
    slots.insert_or_assign(rarity, 1);
    left.insert_or_assign(rarity, amount - 1);
  }
  // Starts at the draws already given out, so a number below the count of rarities removes none.
  // For "Common: 5, Rare: 1" and 3 draws, slots start at 1 and 1, left at 4 and 0; the third draw
  // goes to Common, leaving 2 slots and 3 left.
  for (int32_t i = static_cast<int32_t>(slots.size()); i < unique; ++i) {
    int32_t total = 0;
    for (const auto& [rarity, weight] : left) total += weight;
    // Stops once every item has its own draw: 10 draws wanted from 5 + 1 items end at 6.
    if (total <= 0) break;
    const ItemRarity rarity = DictionaryExtensions::GetWeightedRandom(left);
    ++slots[rarity];
    --left[rarity];
  }

  Counts counts;
  for (const auto& [rarity, drawn] : slots) {
    const auto group = groups.find(rarity);
    if (group == groups.end() || group->second.empty()) continue;
    Counts ofRarity;
    for (int32_t i = 0; i < drawn; ++i)
      DictionaryExtensions::AddOrIncrease(ofRarity,
                                          DictionaryExtensions::GetWeightedRandom(group->second)->uniqueId().id, 1);
    const int32_t rest = amountMap_.find(rarity)->second - drawn;
    // Adds the leftover items to workers already drawn, so no new id appears. At least one exists,
    // since each slot count starts at 1.
    for (int32_t i = 0; i < rest; ++i) ++ofRarity[DictionaryExtensions::RandomKey(ofRarity)];
    for (const auto& [id, count] : ofRarity) DictionaryExtensions::AddOrIncrease(counts, id, count);
  }
  return Grant(counts, data);
}
