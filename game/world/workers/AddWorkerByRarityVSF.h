#pragma once

#include <string>

#include "framework/script/VelkScriptProperty.h"
#include "game/world/workers/WorkerRewardVSF.h"

// "AddWorkerByRarity": ⌈amount⌉ worker items, each of a rarity drawn by
// `weights` ("Common: 0.8, Rare: 0.2") and then a worker of that rarity,
// those the player owns weighted by `duplicateChanceMul`. Basic workers can
// always come; special ones only as duplicates of owned ones. Returns
// configuration id → count.
class AddWorkerByRarityVSF final : public WorkerRewardVSF {
 public:
  VelkScriptProperty<std::string> weights;
  VelkScriptProperty<double> amount;
  VelkScriptProperty<float> duplicateChanceMul;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
  void OnParsed() override;

 private:
  OrderedMap<ItemRarity, float> weightMap_;
};
