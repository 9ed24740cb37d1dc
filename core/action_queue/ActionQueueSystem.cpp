/*
 * Passes Execute on to the queue service, or does nothing without one.
 */
#include "core/action_queue/ActionQueueSystem.h"

#include "core/action_queue/ActionQueueService.h"

void ActionQueueSystem::Execute() {
  if (actionQueue != nullptr) actionQueue->Update();
}
