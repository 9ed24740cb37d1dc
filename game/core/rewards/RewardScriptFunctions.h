#pragma once

#include <optional>
#include <string>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

enum class ItemRarity : int32_t;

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

// "AddItem": creates an item (or a piece of an owned one); returns
// (id, item entity or none).
class AddItemVelkScriptFunction final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> itemId;
  VelkScriptProperty<ItemRarity> rarity;
  VelkScriptProperty<bool> ifDoesntHave;
  VelkScriptProperty<ScriptValue> duplicateFunc;
  VelkScriptProperty<bool> force;
  VelkScriptProperty<int32_t> autoEquipSlotIndex;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "AddTaskSetPoint": points toward a task set.
class AddTaskSetPointVelkScriptFunction final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> id;
  VelkScriptProperty<int32_t> amount;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "CompleteTutorial": marks a tutorial flow completed; only with a record
// that is not sandboxed.
class CompleteTutorialVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> flowId;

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
