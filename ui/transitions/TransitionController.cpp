/*
 * Runs a set of transitions as one animation and calls back once when the last has ended. Animate
 * blocks input, cancels the previous set, lists the new one as active and starts it; each
 * completion takes its transition off that list, and the one that empties it restores input. A run
 * number, raised on every cancel, tells completions of the current set from late ones.
 */
#include "ui/transitions/TransitionController.h"

#include <algorithm>
#include <utility>

#include "framework/utils/Dbg.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

TransitionController::TransitionController(engine::GameObject& object)
    : canvasGroup_(object.GetComponent<ui::CanvasGroup>()), self_(std::make_shared<TransitionController*>(this)) {
  // Without a group the transitions still run; only input stays as it is.
  if (!canvasGroup_) Dbg::LogError("TransitionController on " + object.name() + " has no CanvasGroup to gate input");
  for (ITransition* transition : object.GetComponentsInChildren<ITransition>(/*includeInactive=*/true))
    if (!transition->ManualRegistration()) RegisterTransition(transition);
}

void TransitionController::RegisterTransition(ITransition* transition) {
  transitions_.push_back(transition);
  transition->OnRegistered();
}

void TransitionController::UnregisterTransition(ITransition* transition) {
  auto it = std::find(transitions_.begin(), transitions_.end(), transition);
  if (it == transitions_.end()) return;
  transitions_.erase(it);
  // Also taken off the running set, so the others no longer wait for it.
  std::erase(activeTransitions_, transition);
  transition->OnUnregistered();
}

void TransitionController::AnimateAppear(TransitionCallback onComplete) { Animate(true, std::move(onComplete)); }

void TransitionController::AnimateDisappear(TransitionCallback onComplete) { Animate(false, std::move(onComplete)); }

void TransitionController::ClearActiveTransitions() {
  // Raised before anything is cancelled, so a completion fired during the cancelling is already
  // out of date.
  ++run_;
  // The member is emptied first, so calls made back into the controller do not disturb this loop.
  const std::vector<ITransition*> active = std::exchange(activeTransitions_, {});
  for (ITransition* transition : active)
    if (IsAlive(transition)) transition->CancelTransition();
}

bool TransitionController::IsAlive(ITransition* transition) {
  const auto* object = dynamic_cast<const engine::Object*>(transition);
  // A transition that is not an engine object has no lifetime to ask about and counts as alive.
  return !object || object->IsAlive();
}

void TransitionController::SetInput(bool enabled) {
  if (ui::CanvasGroup* group = canvasGroup_.get()) group->SetInteractable(enabled);
}

void TransitionController::PassTaps(bool pass) {
  ui::CanvasGroup* group = canvasGroup_.get();
  // Two disappears in a row must not save twice: the second would read the false set by the first
  // and lose the original blocking state.
  if (group == nullptr || pass == passing_) return;
  passing_ = pass;
  if (pass) blockedBefore_ = group->blocksRaycasts();
  group->SetBlocksRaycasts(pass ? false : blockedBefore_);
}

void TransitionController::Animate(bool appear, TransitionCallback onComplete) {
  SetInput(false);
  ClearActiveTransitions();
  // An appear that interrupts a disappear gives the group its saved blocking back here.
  PassTaps(!appear);
  std::erase_if(transitions_, [](ITransition* t) { return !IsAlive(t); });
  if (transitions_.empty()) {
    PassTaps(false);
    SetInput(true);
    if (onComplete) onComplete();
    return;
  }
  // Read after the clearing above, which raised the number.
  const uint64_t run = run_;
  // All are listed before any starts, so ones that end at once cannot end the set early.
  activeTransitions_ = transitions_;
  // Iterates over a copy, because a completion may register or unregister transitions while the
  // loop runs.
  const std::vector<ITransition*> started = transitions_;
  for (ITransition* transition : started) {
    auto done = [weak = std::weak_ptr<TransitionController*>(self_), transition, run, onComplete] {
      const auto alive = weak.lock();
      if (!alive) return;
      TransitionController& controller = **alive;
      if (controller.run_ != run) return;
      auto it = std::find(controller.activeTransitions_.begin(), controller.activeTransitions_.end(), transition);
      // A transition that reports twice, or was unregistered meanwhile, is not counted.
      if (it == controller.activeTransitions_.end()) return;
      controller.activeTransitions_.erase(it);
      if (!controller.activeTransitions_.empty()) return;
      // Input is restored before the callback, so a callback that starts another set has the last
      // word on it.
      controller.PassTaps(false);
      controller.SetInput(true);
      if (onComplete) onComplete();
    };
    if (run_ != run) break;  // a completion started another set
    if (appear)
      transition->AnimateAppear(std::move(done));
    else
      transition->AnimateDisappear(std::move(done));
  }
}
