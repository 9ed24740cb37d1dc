#pragma once

#include <vector>

#include "platform/entities/IExecuteSystem.h"

class Contexts;
class GameEntity;
namespace entities {
class Group;
}

// Flies pulled drops to their collector: they back off for a moment, then
// turn and speed up to 10 a second; one that arrives goes into the hero's
// backpack, settled when the run ends. A drop whose collector went lies
// again.
class CollectibleDropCollectSystem final : public entities::IExecuteSystem {
 public:
  static constexpr float kSpeed = 10;

  explicit CollectibleDropCollectSystem(Contexts& contexts);
  void Execute() override;

 private:
  void Arrive(GameEntity& drop);

  Contexts& contexts_;
  entities::Group& pulled_;
  // A copy, as collected drops leave the group being walked.
  std::vector<GameEntity*> buffer_;
};
