#pragma once

#include <optional>
#include <string>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

class FunctionData;

// What every reward function shares, also those that live with their
// features (AddItem, AddTaskSetPoint, CompleteTutorial).
namespace RewardScripts {

// Whether a call grants: with no record, or a record that is not sandboxed.
bool Grants(const FunctionData* data);
// A property that is given and true.
bool IsTrue(const VelkScriptProperty<bool>& property, FunctionData* data);
// The (id, amount) pair a reward function returns.
ScriptValue Pair(ScriptValue first, ScriptValue second);

}  // namespace RewardScripts

// The reward functions of reward scripts. Each grants unless its call record
// is sandboxed, and writes what it granted into the record's return data
// under the keys of RewardKeys, sandboxed or not, so a preview shows what the
// real run grants.

// "AddCurrency": returns (currency id, amount). Below the currency's unlock
// level a given lockedFallback runs instead and nothing else happens.
class AddCurrencyVelkScriptFunction final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> currency;
  VelkScriptProperty<double> amount;
  VelkScriptProperty<ScriptValue> lockedFallback;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "AddInfiniteCurrency": `time` more seconds of an infinite currency.
class AddInfiniteCurrencyInfiniteVelkScriptFunction final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> currency;
  VelkScriptProperty<float> time;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "GetDailyRewardAmount": baseValue times the levels past the daily reward's
// unlock level, at least once.
class GetDailyRewardAmountVelkScriptFunction final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<double> baseValue;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "RandomBlueprint": the id of a "blueprint" currency, preferring ones the
// record has not granted yet and the player has unlocked. Grants nothing.
class RandomBlueprintVelkScriptFunction final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};

// "RandomItem": the id of an item of a tag (and type). Grants nothing.
class RandomItemVelkScriptFunction final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> tag;
  VelkScriptProperty<std::string> type;
  VelkScriptProperty<bool> isUnique;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
