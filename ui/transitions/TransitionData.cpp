/*
 * Turns a transition's timing settings into an eased fraction and supplies the enumeration names
 * for its field tables.
 */
#include "ui/transitions/TransitionData.h"

#include <string>

const engine::EnumInfo& TransitionTypeNames() {
  static const engine::EnumInfo info{"TransitionType", {{"Ease", 0}, {"Curve", 1}}};
  return info;
}

const engine::EnumInfo& EaseTypeNames() {
  static const engine::EnumInfo info = [] {
    engine::EnumInfo names{"Easing.EaseType", {}};
    // Relies on BounceOutIn being the last ease type and on the values running from 0 without
    // gaps; a type added after it would get no name here.
    for (int32_t value = 0; value <= static_cast<int32_t>(Easing::EaseType::BounceOutIn); ++value)
      names.values.emplace_back(ToString(static_cast<Easing::EaseType>(value)), value);
    return names;
  }();
  return info;
}

float TransitionData::Evaluate(float normalisedTime) const {
  switch (transitionType) {
    case TransitionType::Curve: return curve.Evaluate(normalisedTime);
    case TransitionType::Ease: return Easing::Ease(easeType, 0, 1, normalisedTime);
  }
  return 0;
}
