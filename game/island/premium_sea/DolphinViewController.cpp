/*
 * Mirrors the dolphin's container to face the way it swims, then passes the position on to the
 * base view.
 */
#include "game/island/premium_sea/DolphinViewController.h"

#include "platform/engine/GameObject.h"

const engine::FieldTable<DolphinViewController>& DolphinViewController::Fields() {
  using T = DolphinViewController;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(GameElementViewController::Fields()).Field("container", &T::container);
  return table;
}

float DolphinViewController::FacingScale(float dx, float current) {
  if (dx > 0) return -1;
  if (dx < 0) return 1;
  // With no sideways movement the present facing stays; a scale of 0 counts as 1.
  return current < 0 ? -1 : 1;
}

void DolphinViewController::OnPosition(GameEntity* entity, engine::Vec3 value) {
  if (engine::GameObject* mirrored = container.get()) {
    // Measured before the base handler receives the new position, so it compares with where the
    // view still stands.
    const float dx = value.x - gameObject()->localPosition().x;
    const engine::Vec3 scale = mirrored->localScale();
    mirrored->SetLocalScale(engine::Vec3{FacingScale(dx, scale.x), 1, 1});
  }
  GameElementViewController::OnPosition(entity, value);
}
