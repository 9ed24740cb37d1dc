#pragma once

#include "framework/script/AbstractVelkScriptFunction.h"

// "GetDungeonEnemies": the waves of the dungeon level named by the call's
// "dungeon_level"; nothing without it.
class GetDungeonEnemiesVSF final : public AbstractVelkScriptFunction {
 public:
  static constexpr const char* kDungeonLevel = "dungeon_level";

  ScriptValue Execute(FunctionData* functionData) const override;
};
