#pragma once

#include <vector>

#include "platform/entities/IExecuteSystem.h"

class Contexts;
class GameContext;
class GameEntity;
namespace entities {
class Group;
}

// Puts every worker to sleep while the board is full, dropping what it was
// doing, and sends every idle worker on a short walk near where it stands.
class WorkerSystem final : public entities::IExecuteSystem {
 public:
  explicit WorkerSystem(Contexts& contexts);
  void Execute() override;

 private:
  GameContext& game_;
  entities::Group* workers_ = nullptr;
  entities::Group* idleWorkers_ = nullptr;
  std::vector<GameEntity*> buffer_;
};
