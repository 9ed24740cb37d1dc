/*
 * Extends the NPC animation controller with three clip names and with listeners for picking, which
 * all lead to one choice of clip.
 */
#pragma once

#include <string>

#include "game/world/npcs/NpcAnimationController.h"
#include "generated/game/world/pets/pets.ecs.h"

// A pet's visual plays what its pet does: walking, picking, else idle.
class PetAnimationController : public NpcAnimationController,
                               public IPetCollectListener,
                               public IPetCollectRemovedListener {
  ENGINE_REFLECT(PetAnimationController)
  std::string moveClipName = "Move";
  std::string idleClipName = "Idle";
  // Played while the entity has PetCollect and no NpcMove; Fields() registers it by name, so a
  // rename must be made there too.
  std::string collectClipName = "Collect";

  void OnPetCollect(GameEntity* entity, float current, float duration) override;
  void OnPetCollectRemoved(GameEntity* entity) override;

 protected:
  void AddOwnListeners(GameEntity& entity) override;
  void RemoveOwnListeners(GameEntity& entity) override;
  void UpdateClip() override;
};
