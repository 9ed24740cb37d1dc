#pragma once

#include "platform/entities/IExecuteSystem.h"

class Contexts;
class GameContext;

// Spawns the waves: each wave's enemies one per spawn interval at a random
// spawn point, a 3 s pause before every wave with the skill choice offered in
// the pauses between waves. It stands still while the hero is down and once
// the world is completed.
class SpawnEnemiesSystem final : public entities::IExecuteSystem {
 public:
  static constexpr float kPauseBetweenWaves = 3;

  explicit SpawnEnemiesSystem(Contexts& contexts);

  void Execute() override;

 private:
  GameContext& game_;
};
