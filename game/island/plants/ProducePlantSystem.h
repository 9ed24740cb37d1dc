#pragma once

#include <vector>

#include "platform/entities/EntityHandle.h"
#include "platform/entities/IExecuteSystem.h"

class Contexts;
class GameEntity;
namespace entities {
class Group;
}

// Grows the plants; a ripe plant with a merge target adds itself to the
// target, flies there and goes; a ripe plant may release a butterfly.
class ProducePlantSystem final : public entities::IExecuteSystem {
 public:
  explicit ProducePlantSystem(Contexts& contexts);
  void Execute() override;

 private:
  Contexts& contexts_;
  entities::Group* growing_ = nullptr;
  entities::Group* finishedMergers_ = nullptr;
  // A copy, as a ripening plant leaves the group being walked.
  std::vector<entities::EntityHandle<GameEntity>> buffer_;
};
