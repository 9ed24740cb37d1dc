/*
 * Sets and clears the target of following enemies by their distance to the unit they follow.
 * Execute copies the group into handles, finds the unit through the same GetFollowed link that
 * NpcBehaviorSystem walks by, and changes nothing but the Target component.
 */
#include "game/combat/npc_behavior/StandardEnemyBehaviorSystem.h"

#include "ecs/Contexts.h"
#include "game/combat/npc_behavior/NpcBehaviorExtensions.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/combat/npc_behavior/npc_behavior.ecs.h"
#include "platform/entities/Group.h"

StandardEnemyBehaviorSystem::StandardEnemyBehaviorSystem(Contexts& contexts) : game_(contexts.game()) {
  enemies_ = &game_.GetGroup(GameMatcher::AllOf(GameMatcher::Enemy(), GameMatcher::NpcBehavior(),
                                                GameMatcher::NpcFleeBehavior(), GameMatcher::Position()));
  SetIdleWhenGroupEmpty(*enemies_);
}

void StandardEnemyBehaviorSystem::Execute() {
  buffer_.clear();
  for (GameEntity* e : enemies_->GetEntities<GameEntity>()) buffer_.emplace_back(e);
  for (const auto& handle : buffer_) {
    GameEntity* enemy = handle.Get();
    // Fleeing enemies are in the group as well, because both behaviours use NpcFleeBehavior; they
    // must not gain a target here.
    if (enemy == nullptr || !enemy->hasNpcBehavior() || enemy->npcBehavior().behaviorType != BehaviorType::Follow)
      continue;
    GameEntity* followed = NpcBehaviorExtensions::GetFollowed(*enemy);
    if (followed == nullptr || !followed->hasPosition()) continue;
    // The comparison is strict: an enemy 0.7 away gains the target, one exactly 0.75 away loses
    // it.
    if ((enemy->position().value - followed->position().value).Length() < kTargetDistance) {
      // A target that is already set stays as it is, whichever unit it names.
      if (!enemy->hasTarget())
        enemy->AddTarget(entities::EntityHandle<GameEntity>(followed), followed->creationIndex());
    } else if (enemy->hasTarget()) {
      enemy->RemoveTarget();
    }
  }
}
