#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Animation.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "ui/transitions/ITransition.h"

// Plays a named clip on appear and disappear and completes after the clip's
// length in scaled game time: with the time scale at 0 it never completes.
class UIAnimationTransition final : public engine::Behaviour, public engine::Reflectable, public ITransition {
  ENGINE_REFLECT(UIAnimationTransition)
  bool isManualRegistration = false;
  engine::Ref<engine::Animation> anim;
  std::string appearClipName;
  std::string disappearClipName;

  bool ManualRegistration() const override { return isManualRegistration; }
  void OnRegistered() override {}
  void OnUnregistered() override {}
  void AnimateAppear(TransitionCallback onComplete) override;
  void AnimateDisappear(TransitionCallback onComplete) override;
  // Stops the wait; the clip itself plays on.
  void CancelTransition() override;
  bool isWaiting() const { return activeRun_ != 0; }

 private:
  void Play(const std::string& clipName, TransitionCallback onComplete);
  engine::Routine Wait(float seconds, TransitionCallback onComplete, uint64_t run);

  engine::RoutineHandle handle_;
  uint64_t runs_ = 0;
  uint64_t activeRun_ = 0;
};
