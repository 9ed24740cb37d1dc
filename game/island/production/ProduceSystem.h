#pragma once

#include <vector>

#include "platform/entities/EntityHandle.h"
#include "platform/entities/IExecuteSystem.h"

class Contexts;
class MetaEntity;
namespace entities {
class Group;
}

// Advances the head of every producer's queue by the frame time (faster
// while the booster NPC runs). At most one product per producer finishes in
// a frame; its overshoot goes to the next head, so a long absence empties a
// queue one product per frame.
class ProduceSystem final : public entities::IExecuteSystem {
 public:
  explicit ProduceSystem(Contexts& contexts);
  void Execute() override;

 private:
  Contexts& contexts_;
  entities::Group* producers_ = nullptr;
  // A copy: a finishing craft replaces components of the group's entities.
  std::vector<entities::EntityHandle<MetaEntity>> buffer_;
};
