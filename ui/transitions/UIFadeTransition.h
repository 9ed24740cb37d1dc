/*
 * Specialises the eased transition for a single float, keeping a reference to the canvas group
 * beside the overridden blend and apply steps.
 */
#pragma once

#include "platform/engine/Object.h"
#include "ui/transitions/UIEaseTransition.h"

namespace ui {
class CanvasGroup;
}

// Fades its object's canvas group.
class UIFadeTransition final : public UIEaseTransition<float> {
  ENGINE_REFLECT(UIFadeTransition)
  void OnRegistered() override;

 protected:
  float CalculateNewValue(float start, float target, float ease) override;
  void SetValue(float value) override;

 private:
  engine::Ref<ui::CanvasGroup> canvasGroup_;
};
