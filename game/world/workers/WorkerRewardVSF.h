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
  // The candidates by rarity: the basic workers, gathered on first use and
  // kept, and with `withSpecial` the special ones the player owns; each
  // weighs `duplicateMul` once the player owns it, else 1.
  OrderedMap<ItemRarity, Candidates>& Groups(bool withSpecial, float duplicateMul) const;
  // Creates the items unless the call is a preview and lists every one in
  // the call's "items" return data; returns the counts.
  static ScriptValue Grant(const Counts& counts, FunctionData* data);

 private:
  mutable OrderedMap<ItemRarity, Candidates> rarityItemMap_;
  mutable bool built_ = false;
};
