#pragma once

#include <cstdint>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

// "IncreaseHeroBotTime": grants the bot boost, so every later activation
// lasts the longer time. Nothing in a sandbox call.
class IncreaseHeroBotTimeVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
};

// "IsPassedMapProgression": the map progression stands past area `mapIndex`,
// or in it with at least `orderAmount` progress.
class IsPassedMapProgressionVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<int32_t> mapIndex;
  VelkScriptProperty<int32_t> orderAmount;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "IsPassedPlayerLevel": the player's level is at least `level`.
class IsPassedPlayerLevelVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<int32_t> level;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
