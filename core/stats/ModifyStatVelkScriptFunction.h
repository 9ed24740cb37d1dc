#pragma once

#include <string>
#include <vector>

#include "core/stats/StatAttribute.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

enum class StatModifierType : int32_t;
struct UnitStatData_Buff;

// "ModifyStat": a buff of a stat, as item effects and hero skills describe
// it. Only the first of the comma-separated targets is used.
class ModifyStatVelkScriptFunction final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> stat;
  VelkScriptProperty<StatModifierType> type;
  VelkScriptProperty<float> amount;
  VelkScriptProperty<std::string> targets;

  // Returns the buff as an object value.
  ScriptValue Execute(FunctionData* functionData) const override;
  UnitStatData_Buff CreateBuff() const;
  StatAttribute GetStat() const;

 protected:
  void DescribeFields(ScriptFields& fields) override;

 private:
  // Read on the first run, since the targets may come from a nested call.
  mutable std::vector<std::string> targetList;
  mutable bool targetsRead = false;
};
