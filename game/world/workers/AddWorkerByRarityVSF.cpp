/*
 * Draws worker items in two weighted steps, rarity first and worker second, and hands the tally to
 * Grant. OnParsed turns the weights into a map once, and Execute reuses it on each run.
 */
#include "game/world/workers/AddWorkerByRarityVSF.h"

#include <cmath>

#include "framework/script/ScriptFields.h"
#include "framework/utils/CheckedCast.h"
#include "framework/utils/DictionaryExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/combat/items/items.ecs.h"

void AddWorkerByRarityVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("weights", weights).Add("amount", amount).Add("duplicateChanceMul", duplicateChanceMul);
}

void AddWorkerByRarityVSF::OnParsed() {
  weightMap_.clear();
  // Weights given as a function are not evaluated here; the map stays empty, and Execute then
  // draws nothing.
  if (weights.IsNull() || weights.IsFunction()) return;
  for (const auto& [rarity, weight] : ParseRarityValues("AddWorkerByRarity", weights.GetValue(nullptr)))
    weightMap_.insert_or_assign(rarity, static_cast<float>(weight));
}

ScriptValue AddWorkerByRarityVSF::Execute(FunctionData* data) const {
  auto& groups = Groups(true, duplicateChanceMul.IsNull() ? 1.0f : duplicateChanceMul.GetValue(data));
  OrderedMap<ItemRarity, float> rarities;
  // Rarities without workers are left out, so the lookup in the draw loop cannot miss. With
  // "Common: 0.8, Rare: 0.2" and no Rare worker, all draws are Common.
  for (const auto& [rarity, weight] : weightMap_)
    if (auto group = groups.find(rarity); group != groups.end() && !group->second.empty())
      rarities.insert_or_assign(rarity, weight);

  Counts counts;
  const double wanted = amount.IsNull() ? 0 : amount.GetValue(data);
  if (wanted > 0 && !rarities.empty()) {
    // Fractions round up: an amount of 2.1 makes 3 draws.
    const auto draws = CheckedCast<int64_t>(std::ceil(wanted));
    for (int64_t i = 0; i < draws; ++i) {
      const ItemRarity rarity = DictionaryExtensions::GetWeightedRandom(rarities);
      const ConfigEntity* worker = DictionaryExtensions::GetWeightedRandom(groups.find(rarity)->second);
      // Repeated draws of one worker add up under its id.
      DictionaryExtensions::AddOrIncrease(counts, worker->uniqueId().id, 1);
    }
  }
  return Grant(counts, data);
}
