#include "game/core/action_queue/ActionQueueSystem.h"

#include "game/core/action_queue/ActionQueueService.h"

void ActionQueueSystem::Execute() {
  if (actionQueue != nullptr) actionQueue->Update();
}
