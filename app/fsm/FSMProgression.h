#pragma once

#include <map>
#include <stdexcept>
#include <string>

#include "app/fsm/FSM.h"
#include "framework/utils/Event.h"

struct FSMProgressionEventArgs {
  float current;
  float max;
};

// Turns a machine's state changes and in-state progress into reports: the
// k-th state entered reports k, with its own progress p added, out of the
// number of registered states.
template <class TState, class TTransitionEvent>
class FSMProgression {
 public:
  using Machine = FSM<TState, TTransitionEvent>;
  using State = FSMState<TState, TTransitionEvent>;

  explicit FSMProgression(Machine& machine) : fsm(machine) {
    fsm.OnStateChanged.Subscribe(
        engine::Delegate<void(const StateChangedEventArgs<TState>&)>(this, &FSMProgression::OnStateChanged));
  }
  FSMProgression(const FSMProgression&) = delete;
  FSMProgression& operator=(const FSMProgression&) = delete;
  ~FSMProgression() {
    Unfollow();
    fsm.OnStateChanged.Unsubscribe(
        engine::Delegate<void(const StateChangedEventArgs<TState>&)>(this, &FSMProgression::OnStateChanged));
  }

  Event<const FSMProgressionEventArgs&> OnProgression;
  float CurrentProgression = 0;
  float MaxProgression = 0;

  void RegisterState(TState stateId) {
    State& state = fsm.GetState(stateId);
    if (!states.emplace(stateId, &state).second)
      throw std::invalid_argument("An item with the same key has already been added: " +
                                  std::string(ToString(stateId)));
    MaxProgression += 1;
  }

 private:
  void OnStateChanged(const StateChangedEventArgs<TState>& e) {
    Unfollow();
    CurrentProgression += 1;
    OnProgression.Raise(FSMProgressionEventArgs{CurrentProgression, MaxProgression});
    // A state that was not registered (the failure state) is counted but not followed.
    auto it = states.find(e.state);
    if (it == states.end()) return;
    currentState = it->second;
    currentState->ProgressionChanged.Subscribe(engine::Action(this, &FSMProgression::OnStateProgression));
  }

  void OnStateProgression() {
    OnProgression.Raise(
        FSMProgressionEventArgs{CurrentProgression + currentState->CurrentProgression(), MaxProgression});
  }

  void Unfollow() {
    if (currentState)
      currentState->ProgressionChanged.Unsubscribe(engine::Action(this, &FSMProgression::OnStateProgression));
    currentState = nullptr;
  }

  Machine& fsm;
  std::map<TState, State*> states;
  State* currentState = nullptr;
};
