#pragma once

#include "framework/script/AbstractVelkScriptFunction.h"

class Contexts;

// "UnlockPremiumSea": the reward of the premium-sea offer. The first two
// crates come at once; in a swimming world the dolphin arrives with ten
// diamonds and the board widens its sea.
class UnlockPremiumSeaVSF final : public AbstractVelkScriptFunction {
 public:
  static constexpr double kFirstDiamonds = 10;

  ScriptValue Execute(FunctionData* functionData) const override;

  // Sets the record, unless one is there: premium sea is bought once, so a
  // second call makes neither a second record nor a second dolphin.
  // Returns whether it set one.
  static bool SetRecord(Contexts& contexts);
  // The dolphin with its first diamonds, unless one swims, and the board's
  // re-evaluation.
  static void CreateDolphin(Contexts& contexts);

 protected:
  void DescribeFields(ScriptFields&) override {}
};
