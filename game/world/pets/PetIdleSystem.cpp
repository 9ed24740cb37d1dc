/*
 * Sends pets that neither move nor work after the hero once they are too far away. A pet given
 * NpcMove drops out of the idle group, so it gets no second order while it walks.
 */
#include "game/world/pets/PetIdleSystem.h"

#include "ecs/Contexts.h"
#include "game/island/board/BoardExtensions.h"
#include "game/world/npcs/NpcExtensions.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/npcs/npcs.ecs.h"
#include "generated/game/world/pets/pets.ecs.h"
#include "platform/entities/Group.h"

PetIdleSystem::PetIdleSystem(Contexts& contexts) : game_(contexts.game()) {
  idlePets_ = &game_.GetGroup(GameMatcher::AllOf(GameMatcher::Npc(), GameMatcher::Pet())
                                  .NoneOf(GameMatcher::NpcMove(), GameMatcher::NpcWork()));
  SetIdleWhenGroupEmpty(*idlePets_);
}

void PetIdleSystem::Execute() {
  GameEntity* hero = game_.heroEntity();
  if (idlePets_->count() == 0 || hero == nullptr || !hero->hasPosition()) return;
  bool inSea = false;
  // The distance is measured to the hero's clamped board position, while the walk follows the hero
  // entity itself.
  const engine::Vec3 target =
      BoardExtensions::ClampBoardPosition(hero->position().value.xy(), inSea, false, false, true);
  idlePets_->GetEntities(buffer_);
  for (GameEntity* pet : buffer_) {
    if (!pet->hasPosition()) continue;
    const engine::Vec3 d = pet->position().value - target;
    // Compares squares to spare the root: a distance over 0.8 is a square over 0.64.
    if (d.x * d.x + d.y * d.y + d.z * d.z > kFollowDistance * kFollowDistance)
      NpcExtensions::AddNpcMove(*pet, *hero, kFollowOffset);
  }
}
