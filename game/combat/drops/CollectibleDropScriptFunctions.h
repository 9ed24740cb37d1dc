#pragma once

#include <string>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

enum class ItemRarity : int32_t;

// The functions of enemies' kill scripts: what a killed enemy drops where
// the call's "position" says, to jump off and lie there until the hero
// comes near. Without a "position" nothing drops.

// "DropCurrency": `amount` of the currency `id`, with the chance of the hero
// stat `chanceStat` when given, and only when `condition`, when given, holds;
// the condition sees "currency_id" and "currency_amount" in the arguments.
class DropCurrencyVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> id;
  VelkScriptProperty<double> amount;
  VelkScriptProperty<std::string> chanceStat;
  VelkScriptProperty<bool> condition;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "DropItem": the item `id` of `rarity`, always.
class DropItemVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> id;
  VelkScriptProperty<ItemRarity> rarity;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "GetHeroStat": the hero's final `stat` times `mp`.
class GetHeroStatVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> stat;
  VelkScriptProperty<double> mp;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "LimitCurrencyDrop": a drop condition that keeps the run's dropped total
// of a currency: a drop that starts below `maxAmount` is allowed in full and
// counted, any later one refused.
class LimitCurrencyDropVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<double> maxAmount;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
