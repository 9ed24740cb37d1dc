/*
 * Keeps presentation steps in queues by name and owns them until they are cleared or the service
 * is destroyed.
 */
#include "game/core/action_queue/ActionQueueService.h"

#include <utility>

#include "game/core/action_queue/AbstractAction.h"

ActionQueueService::ActionQueueService() = default;

// Defined here, where AbstractAction is a complete type, because destroying the queues deletes the
// steps in them.
ActionQueueService::~ActionQueueService() = default;

void ActionQueueService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void ActionQueueService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

void ActionQueueService::PushAction(std::unique_ptr<AbstractAction> action, const std::string& queue) {
  // The first push creates its queue; a null action is dropped before the lookup, so it creates
  // none.
  if (action) queues_[queue].push_back(std::move(action));
}

const std::deque<std::unique_ptr<AbstractAction>>& ActionQueueService::Queue(const std::string& queue) const {
  // Shared and static, so the returned reference stays valid after the call, and asking for an
  // unknown queue does not create it.
  static const std::deque<std::unique_ptr<AbstractAction>> kEmpty;
  auto found = queues_.find(queue);
  return found != queues_.end() ? found->second : kEmpty;
}

void ActionQueueService::Clear() { queues_.clear(); }
