/*
 * Holds back an enemy's own walking while it carries a Move component. The collector fires when
 * Move appears and when it goes, and Execute judges by the enemy's present state, not by the
 * event, whether to block or unblock through NpcBehaviorExtensions.
 */
#include "game/combat/npc_behavior/BlockEnemyMovementSystem.h"

#include <algorithm>

#include "ecs/Contexts.h"
#include "game/combat/npc_behavior/NpcBehaviorExtensions.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/game/combat/npc_behavior/npc_behavior.ecs.h"
#include "platform/entities/Collector.h"

BlockEnemyMovementSystem::BlockEnemyMovementSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::AllOf(GameMatcher::Enemy(), GameMatcher::Move()),
                                                     entities::GroupEvent::AddedOrRemoved)) {}

bool BlockEnemyMovementSystem::Filter(GameEntity& entity) { return entity.isEnemy(); }

void BlockEnemyMovementSystem::Execute(std::span<GameEntity* const> entities) {
  for (GameEntity* enemy : entities) {
    if (enemy->hasMove()) {
      // Repeated events during one move add no second entry, which a single unblock would leave
      // behind.
      if (!enemy->hasBlockNpcMovement()) NpcBehaviorExtensions::BlockNpcMovement(*enemy, kMoveSource);
    } else if (enemy->hasBlockNpcMovement()) {
      // Takes out this source only; entries from other sources keep the enemy blocked.
      NpcBehaviorExtensions::UnblockNpcMovement(*enemy, kMoveSource);
    }
  }
}
