#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/fsm/FSMState.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Event.h"
#include "platform/engine/Concat.h"

template <class TState>
struct StateChangedEventArgs {
  TState state;
};

// A finite-state machine over an enumeration of states and one of events.
// Transitions run synchronously: SendEvent returns after the old state's exit,
// the change notification and the new state's entry. The state type needs a
// ToString(TState) for the log lines.
template <class TState, class TTransitionEvent>
class FSM {
 public:
  using State = FSMState<TState, TTransitionEvent>;

  struct StateData {
    std::unique_ptr<State> state;
    std::map<TTransitionEvent, TState> transitions;
    std::vector<TTransitionEvent> endTransitions;
  };

  Event<const StateChangedEventArgs<TState>&> OnStateChanged;
  Event<> OnCompleted;

  // A second state under the same id fails (std::invalid_argument).
  void AddState(TState stateId, std::unique_ptr<State> state, bool isInitialState = false) {
    if (isInitialState) initialState = stateId;
    if (states.contains(stateId)) throw std::invalid_argument(Duplicate("state", stateId));
    state->RegisterFSM(this);
    states.emplace(stateId, StateData{std::move(state), {}, {}});
  }

  // Ignored for a source that was never added.
  void AddTransition(TState from, TTransitionEvent e, TState to) {
    auto it = states.find(from);
    if (it == states.end()) return;
    if (!it->second.transitions.emplace(e, to).second) throw std::invalid_argument(Duplicate("transition from", from));
  }

  // Only the states added so far get it.
  void AddAnyTransition(TTransitionEvent e, TState to) {
    for (auto& [id, data] : states)
      if (!data.transitions.emplace(e, to).second) throw std::invalid_argument(Duplicate("transition from", id));
  }

  void AddEndTransition(TState from, TTransitionEvent e) {
    auto it = states.find(from);
    if (it != states.end()) it->second.endTransitions.push_back(e);
  }

  void Start() { ChangeState(initialState); }

  // A transition wins over an end transition for the same event; an event
  // with neither is ignored.
  void SendEvent(TTransitionEvent e) {
    StateData& data = Data(currentState);
    if (auto t = data.transitions.find(e); t != data.transitions.end()) {
      ChangeState(t->second);
      return;
    }
    for (TTransitionEvent end : data.endTransitions)
      if (end == e) {
        End();
        return;
      }
  }

  void ChangeState(TState next) {
    if (isRunning) {
      Dbg::Log(engine::Concat("[", ToString(currentState), "] Exiting State"));
      Data(currentState).state->OnExit();
    }
    currentState = next;
    isRunning = true;
    Dbg::Log(engine::Concat("[", ToString(next), "] Entering State"));
    OnStateChanged.Raise(StateChangedEventArgs<TState>{next});
    Data(next).state->OnEnter();
  }

  void End() {
    Data(currentState).state->OnExit();
    isRunning = false;
    OnCompleted.Raise();
  }

  State& GetState(TState stateId) { return *Data(stateId).state; }
  TState CurrentState() const { return currentState; }
  bool IsRunning() const { return isRunning; }

 private:
  StateData& Data(TState id) {
    auto it = states.find(id);
    if (it == states.end())
      throw std::out_of_range("The given key '" + std::string(ToString(id)) + "' was not present in the dictionary.");
    return it->second;
  }
  static std::string Duplicate(const char* what, TState id) {
    return std::string("An item with the same key has already been added: ") + what + " " + ToString(id);
  }

  std::map<TState, StateData> states;
  TState initialState{};
  bool isRunning = false;
  TState currentState{};
};
