/*
 * Starts a named clip on the animation player and reports completion from a routine that waits for
 * the clip's length. Without a playable clip, or on an inactive object, completion comes at once.
 * Each wait has its own run number, and activeRun_ holds the pending one or 0.
 */
#include "ui/transitions/UIAnimationTransition.h"

#include <utility>

#include "framework/utils/Dbg.h"
#include "platform/engine/GameObject.h"

const engine::FieldTable<UIAnimationTransition>& UIAnimationTransition::Fields() {
  using T = UIAnimationTransition;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("isManualRegistration", &T::isManualRegistration)
                                                 .Field("anim", &T::anim)
                                                 .Field("appearClipName", &T::appearClipName)
                                                 .Field("disappearClipName", &T::disappearClipName);
  return table;
}

void UIAnimationTransition::AnimateAppear(TransitionCallback onComplete) {
  Play(appearClipName, std::move(onComplete));
}

void UIAnimationTransition::AnimateDisappear(TransitionCallback onComplete) {
  Play(disappearClipName, std::move(onComplete));
}

void UIAnimationTransition::CancelTransition() {
  activeRun_ = 0;
  // The handle is emptied as it is handed over, so a second cancel stops nothing.
  if (handle_) StopRoutine(std::exchange(handle_, {}));
}

void UIAnimationTransition::Play(const std::string& clipName, TransitionCallback onComplete) {
  const engine::AnimationClip* clip = nullptr;
  if (!clipName.empty()) {
    engine::Animation* player = anim.get();
    clip = player ? player->GetClip(clipName) : nullptr;
    // A frame must not stay locked behind a clip it cannot play.
    if (!clip)
      Dbg::LogError("UIAnimationTransition on " + gameObject()->name() + ": no clip \"" + clipName +
                    "\" to play; completing at once");
    else
      player->Play(clipName);
  }
  if (!clip || !gameObject()->activeInHierarchy()) {
    if (onComplete) onComplete();
    return;
  }
  CancelTransition();
  // Counts from 1, leaving 0 free to mean that nothing is waiting.
  const uint64_t run = ++runs_;
  const engine::RoutineHandle handle = StartRoutine(Wait(clip->length(), std::move(onComplete), run));
  // Wait sets activeRun_ in its first step. If it has already ended, or its completion began
  // another wait, the numbers differ and this handle is dropped.
  if (activeRun_ == run) handle_ = handle;
}

engine::Routine UIAnimationTransition::Wait(float seconds, TransitionCallback onComplete, uint64_t run) {
  activeRun_ = run;
  co_await engine::WaitForSeconds{seconds};
  // State is cleared before the callback, so the callback can start a new clip without cancelling
  // the routine it is called from or having its new run wiped afterwards.
  if (activeRun_ == run) {
    activeRun_ = 0;
    handle_ = {};
  }
  if (onComplete) onComplete();
}
