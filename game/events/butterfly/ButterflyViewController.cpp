/*
 * Gives a butterfly's view the current event's icon and switches its collider with the entity's
 * move component. Show subscribes to the entity and remembers it in listened_; Hide and
 * DeregisterListeners both undo that through RemoveOwnListeners, whichever comes first.
 */
#include "game/events/butterfly/ButterflyViewController.h"

#include "game/events/butterfly/ButterflyEventExtensions.h"
#include "generated/game/events/butterfly/butterfly.ecs.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "ui/overlays/SpriteLoader.h"

const engine::FieldTable<ButterflyViewController>& ButterflyViewController::Fields() {
  using V = ButterflyViewController;
  static const engine::FieldTable<V> table =
      engine::FieldTable<V>().Field("col", &V::col).Field("spriteRenderer", &V::spriteRenderer);
  return table;
}

void ButterflyViewController::Show() {
  GameElementViewController::Show();
  GameEntity* entity = gameEntity();
  if (entity == nullptr) return;
  ButterflyEventConfigComponent_VisualData look;
  // Without visual data or an icon path the renderer keeps the sprite it has.
  if (spriteRenderer && ButterflyEventExtensions::GetVisualInfo(look) && !look.icon.empty())
    spriteRenderer->sprite = SpriteLoader::GetSprite(look.icon);
  entity->AddMoveListener(static_cast<IMoveListener*>(this));
  entity->AddMoveRemovedListener(static_cast<IMoveRemovedListener*>(this));
  listened_ = entities::EntityHandle<GameEntity>(entity);
  // A move that began before the subscription is not announced to this view, so the starting state
  // is read from the entity.
  SetCatchable(!entity->hasMove());
}

void ButterflyViewController::Hide() {
  RemoveOwnListeners();
  GameElementViewController::Hide();
}

void ButterflyViewController::DeregisterListeners(GameEntity* entity) {
  RemoveOwnListeners();
  GameElementViewController::DeregisterListeners(entity);
}

void ButterflyViewController::RemoveOwnListeners() {
  // Works on the entity remembered by Show, not on the view's current one. The handle is emptied
  // at the end, so a second call does nothing.
  if (GameEntity* entity = listened_.Get()) {
    if (entity->hasMoveListener()) entity->RemoveMoveListener(static_cast<IMoveListener*>(this));
    if (entity->hasMoveRemovedListener()) entity->RemoveMoveRemovedListener(static_cast<IMoveRemovedListener*>(this));
  }
  listened_.Reset();
}

void ButterflyViewController::SetCatchable(bool catchable) {
  if (col) col->SetEnabled(catchable);
}

void ButterflyViewController::OnMove(GameEntity*, engine::Vec3, engine::Vec3, const entities::EntityHandle<GameEntity>&,
                                     float, float, Easing_EaseType, bool) {
  SetCatchable(false);
}

void ButterflyViewController::OnMoveRemoved(GameEntity*) { SetCatchable(true); }
