#pragma once

#include <string>

#include "platform/engine/Math.h"
#include "platform/entities/IExecuteSystem.h"

class Contexts;
class GameContext;
class GameEntity;

// The spawners of bought premium land: each makes a currency object every
// `spawnInterval` seconds up to its daily quota, while fewer than
// `maxObject` of its kind stand on the board.
class PremiumLandSpawningSystem final : public entities::IExecuteSystem {
 public:
  static constexpr const char* kObjectPrefab = "Prefabs/Board/PlantBase";
  static constexpr float kSlideSeconds = 0.5f;

  explicit PremiumLandSpawningSystem(Contexts& contexts);

  void Execute() override;

 private:
  Contexts& contexts_;
};
