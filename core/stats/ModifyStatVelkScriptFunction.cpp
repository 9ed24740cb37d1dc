/*
 * Builds a stat buff from the script's properties, either as a script value through Execute or
 * directly through CreateBuff. The call record is ignored: properties are evaluated without one.
 */
#include "core/stats/ModifyStatVelkScriptFunction.h"

#include <memory>

#include "framework/script/ScriptFields.h"
#include "generated/core/stats/stats.ecs.h"

ScriptValue ModifyStatVelkScriptFunction::Execute(FunctionData*) const {
  return ScriptValue(std::make_shared<UnitStatData_Buff>(CreateBuff()));
}

UnitStatData_Buff ModifyStatVelkScriptFunction::CreateBuff() const {
  // The flag is separate from the list so that absent targets are not looked up again. Type and
  // amount are read on each call.
  if (!targetsRead) {
    targetsRead = true;
    if (!targets.IsNull()) {
      const std::string text = targets.GetValue(nullptr);
      size_t start = 0;
      while (true) {
        const size_t comma = text.find(',', start);
        // At the last piece `comma` is npos and substr stops at the end of the text. "a, b" gives
        // "a" and " b", since spaces are kept.
        targetList.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
    }
  }
  UnitStatData_Buff buff;
  if (!targetList.empty()) buff.target = targetList.front();
  buff.type = type.GetValue(nullptr);
  buff.value = amount.GetValue(nullptr);
  return buff;
}

StatAttribute ModifyStatVelkScriptFunction::GetStat() const { return StatAttribute{stat.GetValue(nullptr)}; }

void ModifyStatVelkScriptFunction::DescribeFields(ScriptFields& fields) {
  fields.Add("stat", stat).Add("type", type).Add("amount", amount).Add("targets", targets);
}
