/*
 * Adds one more trigger to the world building widget: while shown, it listens on its entity for
 * spawning golden bushes and decides its tooltip again each time.
 */
#include "game/world/level/GoldenBushWorldBuildingContextUIObject.h"

#include "generated/GameEntity.h"

const engine::FieldTable<GoldenBushWorldBuildingContextUIObject>& GoldenBushWorldBuildingContextUIObject::Fields() {
  using T = GoldenBushWorldBuildingContextUIObject;
  static const engine::FieldTable<T> table = engine::FieldTable<T>().Inherit(WorldBuildingContextUIObject::Fields());
  return table;
}

void GoldenBushWorldBuildingContextUIObject::OnShow() {
  WorldBuildingContextUIObject::OnShow();
  // Drops an earlier registration first, so showing twice without hiding does not listen twice.
  Unregister();
  if (GameEntity* owner = gameEntity()) {
    owner->AddAnySpawningGoldenBushesListener(static_cast<IAnySpawningGoldenBushesListener*>(this));
    listened_ = entities::EntityHandle<GameEntity>(owner);
  }
}

void GoldenBushWorldBuildingContextUIObject::OnHide() {
  Unregister();
  WorldBuildingContextUIObject::OnHide();
}

// Works on the remembered entity, not the current one, which may differ by now; the handle gives
// null once that entity is gone.
void GoldenBushWorldBuildingContextUIObject::Unregister() {
  if (GameEntity* owner = listened_.Get(); owner != nullptr && owner->hasAnySpawningGoldenBushesListener())
    owner->RemoveAnySpawningGoldenBushesListener(static_cast<IAnySpawningGoldenBushesListener*>(this));
  listened_.Reset();
}

void GoldenBushWorldBuildingContextUIObject::OnAnySpawningGoldenBushes(GameEntity*) { DecideTooltip(); }
