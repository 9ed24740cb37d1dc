#pragma once

#include "game/world/level/WorldVSF.h"

// "InitDovrinFarmWorld": makes the world a swipe-harvest world while it is
// played. Entering makes the finger that follows the touch and raises the
// farm flag; leaving puts both away again.
class InitDovrinFarmWorldVSF final : public WorldVSF {
 public:
  static constexpr const char* kFingerPrefab = "Prefabs/FingerTrail";

  ScriptValue Execute(FunctionData* functionData) const override;
  void EnterWorld() override;
  void ExitWorld() override;
};
