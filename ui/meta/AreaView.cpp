/*
 * Creates a position constraint on first use, limited to the x axis, and keeps its target as the
 * single source in slot 0.
 */
#include "ui/meta/AreaView.h"

const engine::FieldTable<AreaView>& AreaView::Fields() {
  static const engine::FieldTable<AreaView> table =
      engine::FieldTable<AreaView>().Field("positionConstraint", &AreaView::positionConstraint);
  return table;
}

void AreaView::SetConstraint(engine::GameObject* target) {
  if (!positionConstraint) {
    positionConstraint = gameObject()->AddComponent<engine::PositionConstraint>();
    positionConstraint->constraintActive = true;
    positionConstraint->translationAxis = static_cast<int32_t>(engine::ConstraintAxis::X);
  }
  engine::PositionConstraint& constraint = *positionConstraint;
  if (target) {
    const engine::ConstraintSource source{target, 1};
    // Reusing slot 0 replaces the old target; adding a second source would make the scene settle
    // between the two.
    if (constraint.sourceCount() > 0)
      constraint.SetSource(0, source);
    else
      constraint.AddSource(source);
  } else if (constraint.sourceCount() > 0) {
    constraint.RemoveSource(0);
  }
}
