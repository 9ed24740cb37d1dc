/*
 * Base for transitions that ease a value of type T; a subclass supplies the blending and the
 * writing of the value. Appear and disappear each have a switch, two end values and a timing. When
 * switched on and the object is active, Begin replaces any running ease with a routine that sets
 * the start, waits out the delay, steps each frame and lands on the target. Otherwise completion
 * is immediate. As with other transitions, a cancelled run does not complete.
 */
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/GameObject.h"
#include "ui/transitions/ITransition.h"
#include "ui/transitions/TransitionData.h"
#include "ui/utils/CurvePairs.h"

// Drives one value of its object from a start to a target on appear and on
// disappear. Runs on real time, so it plays at normal speed whatever the
// game's time scale.
template <class T>
class UIEaseTransition : public engine::Behaviour, public engine::Reflectable, public ITransition {
  ENGINE_REFLECT(UIEaseTransition)
  bool isManualRegistration = false;
  // When false, appearing jumps to disappearStart instead of easing.
  bool appear = true;
  T appearStart{};
  T appearTarget{};
  TransitionData appearData;
  // When false, disappearing leaves the value at appearTarget instead of easing.
  bool disappear = true;
  T disappearStart{};
  T disappearTarget{};
  TransitionData disappearData;

  bool ManualRegistration() const override { return isManualRegistration; }
  // Empty by default; UIFadeTransition overrides it to look up the canvas group it writes to.
  void OnRegistered() override {}
  void OnUnregistered() override {}

  void AnimateAppear(TransitionCallback onComplete) override {
    if (gameObject()->activeInHierarchy() && appear) {
      Begin(appearStart, appearTarget, appearData, std::move(onComplete));
      return;
    }
    // With the appear switched on but the object inactive, the value is left untouched and only
    // the completion runs.
    if (!appear) SetValue(disappearStart);  // the shown value
    if (onComplete) onComplete();
  }

  void AnimateDisappear(TransitionCallback onComplete) override {
    if (gameObject()->activeInHierarchy() && disappear) {
      Begin(disappearStart, disappearTarget, disappearData, std::move(onComplete));
      return;
    }
    if (!disappear) SetValue(appearTarget);
    if (onComplete) onComplete();
  }

  // The value stays where the ease left it.
  void CancelTransition() override {
    activeRun_ = 0;
    if (handle_) StopRoutine(std::exchange(handle_, {}));
  }

  bool isRunning() const { return activeRun_ != 0; }

  // The field table reads and writes the curve through these as a flat list of floats.
  std::vector<float> AppearCurvePairs() const { return PairsOf(appearData.curve); }
  void SetAppearCurvePairs(std::vector<float> pairs) { appearData.curve = CurveFromPairs(pairs); }
  std::vector<float> DisappearCurvePairs() const { return PairsOf(disappearData.curve); }
  void SetDisappearCurvePairs(std::vector<float> pairs) { disappearData.curve = CurveFromPairs(pairs); }

 protected:
  // The ease can fall outside 0..1 with Back, Elastic or a custom curve, so an implementation
  // should extrapolate and not assume a value between the ends.
  virtual T CalculateNewValue(T start, T target, float ease) = 0;
  virtual void SetValue(T value) = 0;

 private:
  void Begin(T start, T target, const TransitionData& data, TransitionCallback onComplete) {
    CancelTransition();
    // Starts at 1, since 0 in activeRun_ means idle.
    const uint64_t run = ++runs_;
    const engine::RoutineHandle handle = StartRoutine(Run(start, target, data, std::move(onComplete), run));
    // An ease that ended inside its first step (or whose completion began
    // another) keeps no handle.
    if (activeRun_ == run) handle_ = handle;
  }

  // The data is taken by value: the routine lives across frames, and edits to the settings during
  // a run do not affect it.
  engine::Routine Run(T start, T target, TransitionData data, TransitionCallback onComplete, uint64_t run) {
    activeRun_ = run;
    // Set before the delay, so the start value already shows while waiting.
    SetValue(start);
    if (data.delay > 0) co_await engine::WaitForSecondsRealtime{data.delay};
    float time = 0;
    // A duration of 0 skips the loop, and with it the division, and goes straight to the target.
    while (time < data.duration) {
      SetValue(CalculateNewValue(start, target, data.Evaluate(time / data.duration)));
      // Time advances before the wait. With a duration of 0.25 and frames of 0.1 the steps
      // evaluate 0, 0.4 and 0.8, and the fourth sets the target.
      time += engine::GetTime().unscaledDeltaTime;
      co_await engine::NextFrame{};
    }
    // Lands exactly on the target, even if the last step fell short or a custom curve does not end
    // at 1.
    SetValue(target);
    // SetValue is subclass code; if it led to a cancel or a new run, that run's state must stay as
    // it is.
    if (activeRun_ == run) {
      activeRun_ = 0;
      handle_ = {};
    }
    // Comes last, after the state is cleared, so the callback may begin another ease on this
    // object.
    if (onComplete) onComplete();
  }

  engine::RoutineHandle handle_;
  uint64_t runs_ = 0;
  uint64_t activeRun_ = 0;
};

template <class T>
const engine::FieldTable<UIEaseTransition<T>>& UIEaseTransition<T>::Fields() {
  using B = UIEaseTransition<T>;
  // Built once for each T on first use. The dotted names reach into the two timing structs, and
  // subclasses can take the whole table over with Inherit, as UIFadeTransition does.
  static const engine::FieldTable<B> table =
      engine::FieldTable<B>()
          .Field("isManualRegistration", &B::isManualRegistration)
          .Field("appear", &B::appear)
          .Field("appearStart", &B::appearStart)
          .Field("appearTarget", &B::appearTarget)
          .Field("appearData.duration", &B::appearData, &TransitionData::duration)
          .Field("appearData.delay", &B::appearData, &TransitionData::delay)
          .Field("appearData.transitionType", &B::appearData, &TransitionData::transitionType, &TransitionTypeNames())
          .Field("appearData.easeType", &B::appearData, &TransitionData::easeType, &EaseTypeNames())
          .Property("appearData.curve", &B::AppearCurvePairs, &B::SetAppearCurvePairs)
          .Field("disappear", &B::disappear)
          .Field("disappearStart", &B::disappearStart)
          .Field("disappearTarget", &B::disappearTarget)
          .Field("disappearData.duration", &B::disappearData, &TransitionData::duration)
          .Field("disappearData.delay", &B::disappearData, &TransitionData::delay)
          .Field("disappearData.transitionType", &B::disappearData, &TransitionData::transitionType,
                 &TransitionTypeNames())
          .Field("disappearData.easeType", &B::disappearData, &TransitionData::easeType, &EaseTypeNames())
          .Property("disappearData.curve", &B::DisappearCurvePairs, &B::SetDisappearCurvePairs);
  return table;
}
