#pragma once

#include <vector>

#include "platform/entities/IExecuteSystem.h"

class Contexts;
class GameEntity;
namespace entities {
class Group;
}

// Springs dropped piles out to their targets, easing out over the spread
// time; a pile can be picked up only once it has landed.
class SpawnCollectibleSystem final : public entities::IExecuteSystem {
 public:
  explicit SpawnCollectibleSystem(Contexts& contexts);
  void Execute() override;

 private:
  Contexts& contexts_;
  entities::Group* spreading_ = nullptr;
  // A copy, as a landing pile leaves the group being walked.
  std::vector<GameEntity*> buffer_;
};
