/*
 * Chooses a pet's clip from the components on its entity. Both collect callbacks end in
 * UpdateClip, which derives the clip anew from the entity, so the event arguments go unused.
 */
#include "game/world/pets/PetAnimationController.h"

const engine::FieldTable<PetAnimationController>& PetAnimationController::Fields() {
  using V = PetAnimationController;
  static const engine::FieldTable<V> table = engine::FieldTable<V>()
                                                 .Inherit(NpcAnimationController::Fields())
                                                 .Field("moveClipName", &V::moveClipName)
                                                 .Field("idleClipName", &V::idleClipName)
                                                 .Field("collectClipName", &V::collectClipName);
  return table;
}

void PetAnimationController::AddOwnListeners(GameEntity& entity) {
  entity.AddPetCollectListener(static_cast<IPetCollectListener*>(this));
  entity.AddPetCollectRemovedListener(static_cast<IPetCollectRemovedListener*>(this));
}

void PetAnimationController::RemoveOwnListeners(GameEntity& entity) {
  // The listener component may be absent by the time the listeners are removed, so each removal
  // checks for it first.
  if (entity.hasPetCollectListener()) entity.RemovePetCollectListener(static_cast<IPetCollectListener*>(this));
  if (entity.hasPetCollectRemovedListener())
    entity.RemovePetCollectRemovedListener(static_cast<IPetCollectRemovedListener*>(this));
}

void PetAnimationController::OnPetCollect(GameEntity*, float, float) { UpdateClip(); }

void PetAnimationController::OnPetCollectRemoved(GameEntity*) { UpdateClip(); }

void PetAnimationController::UpdateClip() {
  const GameEntity* entity = gameEntity();
  if (entity == nullptr) return;
  // The order of the tests decides: a pet with both NpcMove and PetCollect plays the move clip,
  // and idle is left for a pet with neither.
  if (entity->hasNpcMove())
    PlayClip(moveClipName);
  else if (entity->hasPetCollect())
    PlayClip(collectClipName);
  else
    PlayClip(idleClipName);
}
