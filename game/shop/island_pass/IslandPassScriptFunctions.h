#pragma once

#include <string>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

// "UnlockIslandPass": the purchase of the pass `passId`; a pass already
// running is left as it is. Previews buy nothing.
class UnlockIslandPassVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> passId;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "ExtendIslandPass": buys the pass `passId` when it is missing, then moves
// its expiry `duration` seconds later. Previews buy nothing.
class ExtendIslandPassVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> passId;
  VelkScriptProperty<double> duration;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
