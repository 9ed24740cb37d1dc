#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Object.h"
#include "ui/transitions/ITransition.h"

namespace engine {
class GameObject;
}
namespace ui {
class CanvasGroup;
}

// Starts every transition of a frame together, keeps input off the frame
// while any runs and reports when the last one ends. A frame on its way out
// lets taps through to what lies under it. A new appear or
// disappear cancels the running set, whose completion then never runs.
class TransitionController {
 public:
  // Registers every transition on the object and below it (inactive ones
  // too, the object's own first) that does not ask for manual registration.
  explicit TransitionController(engine::GameObject& object);
  TransitionController(const TransitionController&) = delete;
  TransitionController& operator=(const TransitionController&) = delete;

  void RegisterTransition(ITransition* transition);
  void UnregisterTransition(ITransition* transition);

  void AnimateAppear(TransitionCallback onComplete);
  void AnimateDisappear(TransitionCallback onComplete);
  // Cancels every running transition; none of them completes.
  void ClearActiveTransitions();

  ui::CanvasGroup* canvasGroup() const { return canvasGroup_.get(); }
  const std::vector<ITransition*>& transitions() const { return transitions_; }
  const std::vector<ITransition*>& activeTransitions() const { return activeTransitions_; }

 private:
  void Animate(bool appear, TransitionCallback onComplete);
  void SetInput(bool enabled);
  void PassTaps(bool pass);
  static bool IsAlive(ITransition* transition);

  engine::Ref<ui::CanvasGroup> canvasGroup_;
  std::vector<ITransition*> transitions_;
  std::vector<ITransition*> activeTransitions_;
  uint64_t run_ = 0;
  // While disappearing: what the group blocked before.
  bool passing_ = false;
  bool blockedBefore_ = true;
  // Completions that outlive the controller find it gone.
  std::shared_ptr<TransitionController*> self_;
};
