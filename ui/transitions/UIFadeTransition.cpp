#include "ui/transitions/UIFadeTransition.h"

#include "platform/ui/Canvas.h"

const engine::FieldTable<UIFadeTransition>& UIFadeTransition::Fields() {
  static const engine::FieldTable<UIFadeTransition> table =
      engine::FieldTable<UIFadeTransition>().Inherit(UIEaseTransition<float>::Fields());
  return table;
}

void UIFadeTransition::OnRegistered() { canvasGroup_ = gameObject()->GetComponent<ui::CanvasGroup>(); }

float UIFadeTransition::CalculateNewValue(float start, float target, float ease) {
  return start + (target - start) * ease;
}

void UIFadeTransition::SetValue(float value) {
  // Before registration, or on an object without a group, there is nothing to fade.
  if (ui::CanvasGroup* group = canvasGroup_.get()) group->SetAlpha(value);
}
