#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Curve.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

// A pulse of x and y scale curves on a UI element, once or looping.
class ScaleAnimation final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(ScaleAnimation)
  engine::Ref<engine::GameObject> target;  // its own object when not set
  engine::Curve xCurve;
  engine::Curve yCurve;
  bool loop = false;
  bool cancelOnReplay = true;
  bool playOnEnable = false;

  // Does nothing while its object is inactive. A running pass restarts only
  // with `cancelOnReplay`.
  void Play();
  // Leaves the target at scale 1.
  void Stop();
  bool IsPlaying() const { return static_cast<bool>(activeCoroutine); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine PlayInternal();
  std::vector<float> XCurvePairs() const;
  void SetXCurvePairs(std::vector<float> pairs);
  std::vector<float> YCurvePairs() const;
  void SetYCurvePairs(std::vector<float> pairs);

  engine::RoutineHandle activeCoroutine;
};
