/*
 * Script function that evaluates its duration, passes it to the order-gold boost of the shared
 * game context and returns an empty value.
 */
#include "game/island/boosters/ActivateDoubleOrderGoldBoosterVSF.h"

#include "ecs/Contexts.h"
#include "framework/script/ScriptFields.h"
#include "game/island/boosters/BoosterExtensions.h"

ScriptValue ActivateDoubleOrderGoldBoosterVSF::Execute(FunctionData* data) const {
  // The duration is resolved against the call's data on each execution, so one function object can
  // yield different times.
  BoosterExtensions::AddOrderGoldBoostTime(Contexts::sharedInstance().game(), duration.GetValue(data));
  return ScriptValue();
}

void ActivateDoubleOrderGoldBoosterVSF::DescribeFields(ScriptFields& fields) { fields.Add("duration", duration); }
