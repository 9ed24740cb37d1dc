/*
 * Creates a named queue on first use and advances all queues in creation order. The map owns the
 * queues, while `order` holds raw pointers to the same objects.
 */
#include "core/action_queue/ActionQueueService.h"

#include <cstddef>

#include "core/action_queue/ActionQueue.h"

ActionQueueService::ActionQueueService() = default;

ActionQueueService::~ActionQueueService() = default;

void ActionQueueService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void ActionQueueService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

ActionQueue& ActionQueueService::operator[](const std::string& name) {
  std::unique_ptr<ActionQueue>& queue = queues[name];
  if (!queue) {
    queue = std::make_unique<ActionQueue>();
    order.push_back(queue.get());
  }
  return *queue;
}

void ActionQueueService::Update() {
  // Queues made by a step during this pass wait for the next frame.
  const std::size_t count = order.size();
  // Indexing stays valid if a step asks for a new queue and `order` reallocates during the pass.
  for (std::size_t i = 0; i < count; ++i) order[i]->Update();
}
