/*
 * Passes each new position to the base view, but switches the trail off around a long jump so that
 * no streak joins two separate swipes.
 */
#include "game/events/fruit_ninja/FruitNinjaBladeView.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/TrailRenderer.h"

const engine::FieldTable<FruitNinjaBladeView>& FruitNinjaBladeView::Fields() {
  using T = FruitNinjaBladeView;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(GameElementViewController::Fields()).Field("trailRenderer", &T::trailRenderer);
  return table;
}

void FruitNinjaBladeView::OnPosition(GameEntity* entity, engine::Vec3 value) {
  // Read before the base call, while the object is still at its old place. A move of (2, 2, 0) is
  // about 2.83 long and keeps the trail; (3, 1, 0) is about 3.16 and breaks it.
  const engine::Vec3 at = gameObject()->position();
  const float dx = value.x - at.x, dy = value.y - at.y, dz = value.z - at.z;
  engine::TrailRenderer* trail = trailRenderer.get();
  if (trail == nullptr || std::sqrt(dx * dx + dy * dy + dz * dz) <= kJumpDistance) {
    GameElementViewController::OnPosition(entity, value);
    return;
  }
  trail->Off();
  GameElementViewController::OnPosition(entity, value);
  trail->On();
}
