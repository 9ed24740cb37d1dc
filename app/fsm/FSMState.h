#pragma once

#include "framework/utils/Event.h"

template <class TState, class TTransitionEvent>
class FSM;

// One state of a machine: enter and exit hooks, and an own progress that the
// progression tracker adds to the count of states passed.
template <class TState, class TTransitionEvent>
class FSMState {
 public:
  using Machine = FSM<TState, TTransitionEvent>;

  virtual ~FSMState() = default;

  Event<> ProgressionChanged;

  virtual void OnEnter() = 0;
  virtual void OnExit() = 0;

  void RegisterFSM(Machine* owner) { machine = owner; }
  void SendEvent(TTransitionEvent e) { machine->SendEvent(e); }

  float CurrentProgression() const { return currentProgression; }
  // Reports even when the value did not change.
  void CurrentProgression(float value) {
    currentProgression = value;
    ProgressionChanged.Raise();
  }

 protected:
  float currentProgression = 0;
  Machine* machine = nullptr;
};
