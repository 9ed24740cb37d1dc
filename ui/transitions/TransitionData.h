#pragma once

#include <cstdint>

#include "platform/engine/Curve.h"
#include "platform/engine/FieldTable.h"
#include "ui/transitions/Easing.h"

enum class TransitionType : int32_t { Ease = 0, Curve = 1 };
const engine::EnumInfo& TransitionTypeNames();
const engine::EnumInfo& EaseTypeNames();

// The timing of one eased transition, in seconds of real time.
struct TransitionData {
  float duration = 0;
  float delay = 0;
  TransitionType transitionType = TransitionType::Ease;
  Easing::EaseType easeType = Easing::EaseType::Lerp;
  // Over normalised time 0..1; files write it as (time, value) pairs.
  engine::Curve curve;

  // The ease at a normalised time: the curve's value, the ease type's, or 0
  // for a type of no known value.
  float Evaluate(float normalisedTime) const;
};
