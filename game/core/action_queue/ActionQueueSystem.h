#pragma once

#include "ecs/Feature.h"

class ActionQueueService;

// The last entry of the main loop: queued presentation steps advance after
// every other system of the frame. Its behaviour comes with the action queue.
class ActionQueueSystem final : public Feature {
 public:
  explicit ActionQueueSystem(ActionQueueService* actionQueue) : actionQueue_(actionQueue) {}

 private:
  [[maybe_unused]] ActionQueueService* actionQueue_;
};
