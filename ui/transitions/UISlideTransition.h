/*
 * Declares an eased transition over two-dimensional positions that works on a rect transform.
 */
#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "ui/transitions/UIEaseTransition.h"

namespace ui {
class RectTransform;
}

// Moves its element's anchored position.
class UISlideTransition final : public UIEaseTransition<engine::Vec2> {
  ENGINE_REFLECT(UISlideTransition)
  void OnRegistered() override;

 protected:
  engine::Vec2 CalculateNewValue(engine::Vec2 start, engine::Vec2 target, float ease) override;
  void SetValue(engine::Vec2 value) override;

 private:
  // Filled in OnRegistered; SetValue checks it for null on each call.
  engine::Ref<ui::RectTransform> rectTransform_;
};
