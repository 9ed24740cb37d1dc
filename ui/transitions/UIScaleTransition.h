#pragma once

#include "platform/engine/Math.h"
#include "ui/transitions/UIEaseTransition.h"

// Scales its object; overshooting eases carry it past the target and back.
class UIScaleTransition final : public UIEaseTransition<engine::Vec3> {
  ENGINE_REFLECT(UIScaleTransition)

 protected:
  engine::Vec3 CalculateNewValue(engine::Vec3 start, engine::Vec3 target, float ease) override;
  void SetValue(engine::Vec3 value) override;
};
