/*
 * Ties a visual to one NPC entity through listeners and has the subclass choose a clip again
 * whenever a walk is set or removed. Init and Destroy form a pair: Destroy takes off what Init put
 * on, including the subclass's own listeners.
 */
#include "game/world/npcs/NpcAnimationController.h"

#include "platform/engine/Animation.h"

const engine::FieldTable<NpcAnimationController>& NpcAnimationController::Fields() {
  static const engine::FieldTable<NpcAnimationController> table =
      engine::FieldTable<NpcAnimationController>().Field("anim", &NpcAnimationController::anim);
  return table;
}

void NpcAnimationController::Init(GameEntity* entity) {
  // Lets go of the former entity first, so a reused visual never follows two NPCs; Init with null
  // just detaches.
  Destroy();
  if (entity == nullptr) return;
  gameEntity_ = entities::EntityHandle<GameEntity>(entity);
  entity->AddNpcMoveListener(static_cast<INpcMoveListener*>(this));
  entity->AddNpcMoveRemovedListener(static_cast<INpcMoveRemovedListener*>(this));
  AddOwnListeners(*entity);
  // Listeners report only later changes, so the clip for the present state is picked here.
  UpdateClip();
}

void NpcAnimationController::Destroy() {
  // Read before the reset; a second Destroy then finds an empty handle and returns.
  GameEntity* entity = gameEntity_.Get();
  gameEntity_.Reset();
  if (entity == nullptr) return;
  if (entity->hasNpcMoveListener()) entity->RemoveNpcMoveListener(static_cast<INpcMoveListener*>(this));
  if (entity->hasNpcMoveRemovedListener())
    entity->RemoveNpcMoveRemovedListener(static_cast<INpcMoveRemovedListener*>(this));
  RemoveOwnListeners(*entity);
}

void NpcAnimationController::OnNpcMove(GameEntity*, const entities::EntityHandle<GameEntity>&, int32_t, float,
                                       engine::Vec3, float) {
  UpdateClip();
}

void NpcAnimationController::OnNpcMoveRemoved(GameEntity*) { UpdateClip(); }

void NpcAnimationController::PlayClip(const std::string& clip) {
  engine::Animation* player = anim.get();
  if (player != nullptr && !player->IsPlaying(clip)) player->Play(clip);
}
