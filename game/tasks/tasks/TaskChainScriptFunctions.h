#pragma once

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

// "TaskChainAdd": baseValue + increase for each step of the chain before this
// one ("chain_index"); baseValue without a step.
class TaskChainAddVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<double> baseValue;
  VelkScriptProperty<double> increase;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "TaskChainMul": baseValue times increase to the power of the step.
class TaskChainMulVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<double> baseValue;
  VelkScriptProperty<double> increase;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "GetTaskChestAmount": baseValue once for each player level above the
// unlock level of the task set the call runs for (its source), at least once.
class GetTaskChestAmountVelkScriptFunction final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<double> baseValue;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
