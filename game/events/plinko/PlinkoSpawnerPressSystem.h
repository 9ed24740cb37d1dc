#pragma once

#include "core/input/AbstractInputSystem.h"
#include "platform/entities/EntityHandle.h"

class GameContext;
class GameEntity;

// A spawner gives under the finger that comes down on it while no ball is
// on the board, and springs back when that finger leaves.
class PlinkoSpawnerPressSystem final : public AbstractInputSystem {
 public:
  explicit PlinkoSpawnerPressSystem(Contexts& contexts);

 protected:
  void OnDown(InputEntity& input) override;
  void OnUp(InputEntity& input) override;

 private:
  GameContext& game_;
  entities::EntityHandle<GameEntity> pressed_;
};
