/*
 * Plays an x and a y scale curve on a target as a routine. The handle activeCoroutine tells
 * whether a pass is running: Play sets it, while Stop and a finished run clear it. Stopping and
 * finishing both put the target back to scale 1, so a new run starts from the same size.
 */
#include "ui/flying/ScaleAnimation.h"

#include <algorithm>

#include "ui/flying/FlyingObject.h"
#include "ui/flying/TextFlyingObject.h"

const engine::FieldTable<ScaleAnimation>& ScaleAnimation::Fields() {
  using T = ScaleAnimation;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("target", &T::target)
                                                 .Property("xCurve", &T::XCurvePairs, &T::SetXCurvePairs)
                                                 .Property("yCurve", &T::YCurvePairs, &T::SetYCurvePairs)
                                                 .Field("loop", &T::loop)
                                                 .Field("cancelOnReplay", &T::cancelOnReplay)
                                                 .Field("playOnEnable", &T::playOnEnable);
  return table;
}

std::vector<float> ScaleAnimation::XCurvePairs() const { return PairsOf(xCurve); }
void ScaleAnimation::SetXCurvePairs(std::vector<float> pairs) { xCurve = CurveFromPairs(pairs); }
std::vector<float> ScaleAnimation::YCurvePairs() const { return PairsOf(yCurve); }
void ScaleAnimation::SetYCurvePairs(std::vector<float> pairs) { yCurve = CurveFromPairs(pairs); }

void ScaleAnimation::OnEnable() {
  if (playOnEnable) Play();
}

void ScaleAnimation::OnDisable() {
  // An object that was never played may have no target yet; Play fills it in before it starts a
  // routine.
  if (target) Stop();
}

void ScaleAnimation::Play() {
  if (!gameObject()->activeInHierarchy()) return;
  if (!target) target = engine::Ref<engine::GameObject>(gameObject());
  if (activeCoroutine) {
    if (!cancelOnReplay) return;
    // Without this, the old and the new routine would both write the target's scale.
    Stop();
  }
  activeCoroutine = StartRoutine(PlayInternal());
}

void ScaleAnimation::Stop() {
  if (activeCoroutine) StopRoutine(activeCoroutine);
  activeCoroutine = {};
  if (target) target->SetLocalScale(engine::Vec3::One());
}

engine::Routine ScaleAnimation::PlayInternal() {
  target->SetLocalScale(engine::Vec3::One());
  do {
    const float x = xCurve.length(), y = yCurve.length();
    // The longer curve sets the length of a pass. With x lasting 0.3 s and y 0.5 s, at t = 0.4 x
    // is held at its end while y still moves.
    for (float t = 0; t < x || t < y; t += FrameDelta(*this)) {
      target->SetLocalScale({xCurve.Evaluate(std::min(t, x)), yCurve.Evaluate(std::min(t, y)), 1});
      co_await engine::NextFrame{};
    }
    target->SetLocalScale(engine::Vec3::One());
  } while (loop);
  // Reached once loop is off at the end of a pass. If the handle stayed set, Play would refuse to
  // start again without cancelOnReplay.
  activeCoroutine = {};
}
