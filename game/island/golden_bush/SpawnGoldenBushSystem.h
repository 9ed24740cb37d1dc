#pragma once

#include "platform/entities/IExecuteSystem.h"

class Contexts;
namespace entities {
class Group;
}

// Grows golden seeds on the main board in cycles of the level row's
// duration, faster while a boost runs; the timer stands still while the
// bushes are full, and its cycles wait while the board is.
class SpawnGoldenBushSystem final : public entities::IExecuteSystem {
 public:
  explicit SpawnGoldenBushSystem(Contexts& contexts);
  void Execute() override;

 private:
  Contexts& contexts_;
  entities::Group& seeds_;
};
