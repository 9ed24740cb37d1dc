#pragma once

#include <cstdint>
#include <string>

#include "framework/script/VelkScriptProperty.h"
#include "game/world/workers/WorkerRewardVSF.h"

// "WorkerChest": a chest of basic worker items, `amounts` per rarity
// ("Common: 5, Rare: 1"), spread over a drawn number of distinct draws
// between `minUniqueAmount` and `maxUniqueAmount`: every rarity gets one
// draw, the rest go to rarities by the items they have left, and each
// rarity's items beyond its draws go to its drawn workers at random. Owned
// workers weigh `duplicateChanceMul`. A rarity without basic workers gives
// nothing. Returns configuration id → count.
class WorkerChestVSF final : public WorkerRewardVSF {
 public:
  VelkScriptProperty<std::string> amounts;
  VelkScriptProperty<int32_t> minUniqueAmount;
  VelkScriptProperty<int32_t> maxUniqueAmount;
  VelkScriptProperty<float> duplicateChanceMul;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
  void OnParsed() override;

 private:
  OrderedMap<ItemRarity, int32_t> amountMap_;
};
