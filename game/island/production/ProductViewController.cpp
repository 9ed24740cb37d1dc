/*
 * Puts a product's picture on its sprite and makes it untouchable while its entity moves. The
 * controller registers itself for the start and the removal of a move, and the two callbacks work
 * as a pair: the first disables the collider, the second enables it again. The three engine
 * references may each be absent, which drops only the part that needs them.
 */
#include "game/island/production/ProductViewController.h"

#include "game/island/production/ProductionExtensions.h"
#include "generated/core/config/config.ecs.h"
#include "platform/engine/Animation.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"

const engine::FieldTable<ProductViewController>& ProductViewController::Fields() {
  using V = ProductViewController;
  static const engine::FieldTable<V> table = engine::FieldTable<V>()
                                                 .Field("animator", &V::animator)
                                                 .Field("collider", &V::collider)
                                                 .Field("renderer", &V::renderer);
  return table;
}

void ProductViewController::Show() {
  const GameEntity* entity = gameEntity();
  // If the renderer, the entity or its config id is absent, the sprite keeps its current picture;
  // the base Show and the jump still follow.
  if (engine::SpriteRenderer* sprite = renderer.get(); sprite != nullptr && entity != nullptr && entity->hasConfigId())
    sprite->sprite = ProductionExtensions::GetImage(entity->configId().id);
  GameElementViewController::Show();
  if (engine::Animation* animation = animator.get()) animation->Play("ItemJump");
}

void ProductViewController::RegisterListeners(GameEntity* entity) {
  GameElementViewController::RegisterListeners(entity);
  entity->AddMoveListener(static_cast<IMoveListener*>(this));
  entity->AddMoveRemovedListener(static_cast<IMoveRemovedListener*>(this));
}

void ProductViewController::DeregisterListeners(GameEntity* entity) {
  GameElementViewController::DeregisterListeners(entity);
  if (entity->hasMoveListener()) entity->RemoveMoveListener(static_cast<IMoveListener*>(this));
  if (entity->hasMoveRemovedListener()) entity->RemoveMoveRemovedListener(static_cast<IMoveRemovedListener*>(this));
}

void ProductViewController::OnMove(GameEntity*, engine::Vec3, engine::Vec3, const entities::EntityHandle<GameEntity>&,
                                   float, float, Easing_EaseType, bool) {
  // No count is kept, so one removal enables the collider again however many moves were announced
  // before it.
  if (collider) collider->SetEnabled(false);
}

void ProductViewController::OnMoveRemoved(GameEntity*) {
  if (collider) collider->SetEnabled(true);
}
