/*
 * Blends two positions by the ease and applies the result as the anchored position of the rect
 * transform looked up at registration.
 */
#include "ui/transitions/UISlideTransition.h"

#include "platform/ui/RectTransform.h"

const engine::FieldTable<UISlideTransition>& UISlideTransition::Fields() {
  static const engine::FieldTable<UISlideTransition> table =
      engine::FieldTable<UISlideTransition>().Inherit(UIEaseTransition<engine::Vec2>::Fields());
  return table;
}

void UISlideTransition::OnRegistered() { rectTransform_ = ui::RectTransform::Of(*gameObject()); }

engine::Vec2 UISlideTransition::CalculateNewValue(engine::Vec2 start, engine::Vec2 target, float ease) {
  return {start.x + (target.x - start.x) * ease, start.y + (target.y - start.y) * ease};
}

void UISlideTransition::SetValue(engine::Vec2 value) {
  // A null reference drops the value, so the slide then moves nothing.
  if (ui::RectTransform* rect = rectTransform_.get()) rect->SetAnchoredPosition(value);
}
