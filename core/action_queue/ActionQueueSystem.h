#pragma once

#include "platform/entities/IExecuteSystem.h"

class ActionQueueService;

// The last entry of the main loop: queued presentation steps advance after
// every other system of the frame.
class ActionQueueSystem final : public entities::IExecuteSystem {
 public:
  explicit ActionQueueSystem(ActionQueueService* actionQueue) : actionQueue(actionQueue) {}

  void Execute() override;

 private:
  ActionQueueService* actionQueue;
};
