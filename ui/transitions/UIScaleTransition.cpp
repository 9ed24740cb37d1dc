/*
 * Supplies the eased transition with a vector blend and writes each result to its object's local
 * scale.
 */
#include "ui/transitions/UIScaleTransition.h"

const engine::FieldTable<UIScaleTransition>& UIScaleTransition::Fields() {
  static const engine::FieldTable<UIScaleTransition> table =
      engine::FieldTable<UIScaleTransition>().Inherit(UIEaseTransition<engine::Vec3>::Fields());
  return table;
}

// The ease is not clamped: from 1 to 2, an ease of 1.1 gives 2.1, past the target.
engine::Vec3 UIScaleTransition::CalculateNewValue(engine::Vec3 start, engine::Vec3 target, float ease) {
  return {start.x + (target.x - start.x) * ease, start.y + (target.y - start.y) * ease,
          start.z + (target.z - start.z) * ease};
}

void UIScaleTransition::SetValue(engine::Vec3 value) { gameObject()->SetLocalScale(value); }
