#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "framework/utils/Event.h"

class AbstractAction;

enum class ActionQueueStatus : int32_t { Running = 0, Paused = 1 };

// Runs its steps one at a time, first pushed first. A step that completes
// inside Start hands over at once, so a run of such steps passes in one call.
class ActionQueue {
 public:
  ActionQueue();
  ~ActionQueue();
  ActionQueue(const ActionQueue&) = delete;
  ActionQueue& operator=(const ActionQueue&) = delete;

  // Creates the step now and starts it when its turn comes.
  void Push(std::unique_ptr<AbstractAction> action);
  // A step waits or runs.
  bool HasAction() const { return currentAction != nullptr || !actions.empty(); }
  // The waiting steps, not the running one.
  int GetNumberOfAction() const { return static_cast<int>(actions.size()); }
  // Advances the running step while the queue runs.
  void Update();

  ActionQueueStatus Status() const { return status; }
  // Resuming starts no waiting step by itself: the next push or completion does.
  void SetStatus(ActionQueueStatus value) { status = value; }

  AbstractAction* CurrentAction() const { return currentAction.get(); }
  const std::deque<std::unique_ptr<AbstractAction>>& PendingActions() const { return actions; }

  // Raised after each running step has ended.
  Event<ActionQueue*> ActionCompleted;

 private:
  void StartNext();
  void OnActionCompleted(AbstractAction* sender);

  std::deque<std::unique_ptr<AbstractAction>> actions;
  std::unique_ptr<AbstractAction> currentAction;
  // Ended steps may still be on the call stack that completed them; they go
  // on the next frame's update.
  std::vector<std::unique_ptr<AbstractAction>> ended;
  ActionQueueStatus status = ActionQueueStatus::Running;
};
