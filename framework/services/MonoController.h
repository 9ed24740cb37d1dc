/*
 * Turns engine callbacks into calls on registered listeners. Add and Remove methods edit one list
 * per kind of callback, and the engine's overrides pass over those lists in registration order.
 * Routines attached here run on this component.
 */
#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Delegate.h"

// The component on the bridge object: the engine calls it, it calls the
// listeners. Passes run over a copy of the list, so changes made by a
// listener take effect from the next pass; the copies reuse their buffers.
class MonoController final : public engine::Behaviour {
 public:
  using BoolAction = engine::Delegate<void(bool)>;
  using Action = engine::Action;

  // Adding an equal delegate again changes nothing, so a listener runs once per pass and keeps its
  // first position.
  void AddPauseListener(const BoolAction& action) { AddUnique(pauseListeners, action); }
  void RemovePauseListener(const BoolAction& action) { RemoveFirst(pauseListeners, action); }
  void AddFocusListener(const BoolAction& action) { AddUnique(focusListeners, action); }
  void RemoveFocusListener(const BoolAction& action) { RemoveFirst(focusListeners, action); }
  void AddUpdateListener(const Action& action) { AddUnique(updateListeners, action); }
  void RemoveUpdateListener(const Action& action) { RemoveFirst(updateListeners, action); }
  void AddFixedUpdateListener(const Action& action) { AddUnique(fixedUpdateListeners, action); }
  void RemoveFixedUpdateListener(const Action& action) { RemoveFirst(fixedUpdateListeners, action); }
  void AddApplicationQuitListener(const Action& action) { AddUnique(quitListeners, action); }
  void RemoveApplicationQuitListener(const Action& action) { RemoveFirst(quitListeners, action); }

  engine::RoutineHandle AttachRoutine(engine::Routine routine) { return StartRoutine(std::move(routine)); }
  void KillRoutine(engine::RoutineHandle handle) { StopRoutine(handle); }

  // Build the delay routines; the caller starts them.
  static engine::Routine DelayedCall(float val, Action action);
  // Static, so a routine can be built without a controller; it still has to go through
  // AttachRoutine to run.
  static engine::Routine DelayedCallByFrame(float val, Action action);

 protected:
  void Update() override { Pass(updateListeners); }
  void FixedUpdate() override { Pass(fixedUpdateListeners); }
  // Pause and focus each have a buffer, so a focus change raised inside a pause pass does not
  // overwrite the copy being walked.
  void OnApplicationPause(bool paused) override { Pass(pauseListeners, pauseBuffer, paused); }
  void OnApplicationFocus(bool focused) override { Pass(focusListeners, focusBuffer, focused); }
  void OnApplicationQuit() override;

 private:
  // Relies on delegate equality, which compares object and member function, so a freshly made
  // delegate for the same member counts as a duplicate.
  template <class T>
  static void AddUnique(std::vector<T>& list, const T& action) {
    for (const T& a : list)
      if (a == action) return;
    list.push_back(action);
  }
  // Removing an unknown action does nothing. AddUnique keeps entries distinct, so one match is
  // enough, and returning right after erase matters because the iterator is no longer valid. A
  // listener removed during a pass may still be called in that pass, since the copy holds it.
  template <class T>
  static void RemoveFirst(std::vector<T>& list, const T& action) {
    for (auto it = list.begin(); it != list.end(); ++it)
      if (*it == action) {
        list.erase(it);
        return;
      }
  }
  void Pass(const std::vector<Action>& listeners);
  void Pass(const std::vector<BoolAction>& listeners, std::vector<BoolAction>& buf, bool value);

  std::vector<BoolAction> pauseListeners;
  std::vector<BoolAction> focusListeners;
  std::vector<Action> updateListeners;
  std::vector<Action> fixedUpdateListeners;
  std::vector<Action> quitListeners;
  // Shared by Update and FixedUpdate, so neither pass may start inside the other.
  std::vector<Action> buffer;
  std::vector<BoolAction> pauseBuffer;
  std::vector<BoolAction> focusBuffer;
};
