#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/utils/OrderedMap.h"

class ConfigEntity;
enum class ItemRarity : int32_t;

// What the worker-granting script functions share: reading "Rarity:value"
// lists, the candidate workers of each rarity, their weights, and the grant
// itself.
class WorkerRewardVSF : public AbstractVelkScriptFunction {
 public:
  using Counts = OrderedMap<std::string, int32_t>;
  using Candidates = OrderedMap<ConfigEntity*, float>;

 protected:
  // "Common: 5, Rare: 1" as (rarity, value) pairs, in order; a piece that is
  // not a known rarity and a number is a ScriptError naming `function` and
  // the text.
  static std::vector<std::pair<ItemRarity, double>> ParseRarityValues(std::string_view function, std::string_view text);
  // The workers tagged `tag` that name a minimum rarity, joined under it.
  static void AddTagged(OrderedMap<ItemRarity, Candidates>& groups, const std::string& tag, bool ownedOnly);
  // Every candidate weighs `duplicateMul` once the player owns it, else 1.
  static void Weigh(OrderedMap<ItemRarity, Candidates>& groups, float duplicateMul);
  // Creates the items unless the call is a preview and lists every one in
  // the call's "items" return data; returns the counts.
  static ScriptValue Grant(const Counts& counts, FunctionData* data);
};
