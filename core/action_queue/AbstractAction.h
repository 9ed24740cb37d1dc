#pragma once

#include <string>

#include "framework/utils/Event.h"

// One presentation step on an action queue. The queue calls Create when the
// step is pushed, Start when its turn comes, Update every frame while it runs
// and End once it has completed. A step completes by calling CompleteAction,
// as the last thing it does: the queue may start the next step inside it.
class AbstractAction {
 public:
  AbstractAction() = default;
  AbstractAction(const AbstractAction&) = delete;
  AbstractAction& operator=(const AbstractAction&) = delete;
  virtual ~AbstractAction() = default;

  virtual void Create() {}
  virtual void Start() {}
  virtual void End() {}
  virtual void Update() {}

  bool IsCompleted() const { return completed; }
  void CompleteAction() {
    completed = true;
    Completed.Raise(this);
  }

  // For logs and tests: the step's kind and what it is about.
  virtual std::string ToString() const = 0;

  Event<AbstractAction*> Completed;

 private:
  bool completed = false;
};
