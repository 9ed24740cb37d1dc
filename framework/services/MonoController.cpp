/*
 * Runs the listener passes and the two delay routines of the engine-loop component.
 */
#include "framework/services/MonoController.h"

void MonoController::Pass(const std::vector<Action>& listeners) {
  if (listeners.empty()) return;
  buffer.assign(listeners.begin(), listeners.end());
  // A throwing listener ends this pass; the next frame starts a new one.
  for (const Action& a : buffer) a();
}

void MonoController::Pass(const std::vector<BoolAction>& listeners, std::vector<BoolAction>& buf, bool value) {
  if (listeners.empty()) return;
  buf.assign(listeners.begin(), listeners.end());
  for (const BoolAction& a : buf) a(value);
}

void MonoController::OnApplicationQuit() {
  if (quitListeners.empty()) return;
  // Listeners may remove themselves while quitting, which would invalidate iteration over the live
  // list.
  const std::vector<Action> copy = quitListeners;
  for (const Action& a : copy) a();
}

// The action is taken by value so that the suspended routine keeps its own copy after the caller's
// has gone.
engine::Routine MonoController::DelayedCall(float val, Action action) {
  co_await engine::WaitForSeconds{val};
  action();
}

engine::Routine MonoController::DelayedCallByFrame(float val, Action action) {
  // A val of 1.5 waits for i = 0 and 1, so two frame ends; 0 or a negative val waits for none.
  for (int i = 0; static_cast<float>(i) < val; ++i) co_await engine::WaitForEndOfFrame{};
  action();
}
