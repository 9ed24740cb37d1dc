/*
 * Moves each step from the waiting deque to the running slot and on to the ended list, driven by
 * pushes and by the Completed event of the running step.
 */
#include "core/action_queue/ActionQueue.h"

#include <utility>

#include "core/action_queue/AbstractAction.h"

ActionQueue::ActionQueue() = default;

ActionQueue::~ActionQueue() {
  for (auto& action : actions) action->Completed.Unsubscribe({this, &ActionQueue::OnActionCompleted});
  if (currentAction) currentAction->Completed.Unsubscribe({this, &ActionQueue::OnActionCompleted});
}

void ActionQueue::Push(std::unique_ptr<AbstractAction> action) {
  if (!action) return;
  AbstractAction& pushed = *action;
  pushed.Completed.Subscribe({this, &ActionQueue::OnActionCompleted});
  actions.push_back(std::move(action));
  pushed.Create();
  StartNext();
}

void ActionQueue::Update() {
  ended.clear();
  if (status == ActionQueueStatus::Running && currentAction) currentAction->Update();
}

void ActionQueue::StartNext() {
  if (currentAction || actions.empty() || status != ActionQueueStatus::Running) return;
  currentAction = std::move(actions.front());
  actions.pop_front();
  currentAction->Start();
}

void ActionQueue::OnActionCompleted(AbstractAction* sender) {
  // Late or repeated completions of steps that no longer run change nothing.
  if (sender == nullptr || sender != currentAction.get()) return;
  // Unsubscribed before End, so a step that completes again inside End can't re-enter this
  // handler.
  sender->Completed.Unsubscribe({this, &ActionQueue::OnActionCompleted});
  sender->End();
  // The move empties the running slot before listeners hear of it, so a push from a listener can
  // start the next step at once; StartNext below then finds the slot taken and returns.
  ended.push_back(std::move(currentAction));
  ActionCompleted.Raise(this);
  StartNext();
}
