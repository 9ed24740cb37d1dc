#pragma once

#include "platform/entities/ISystem.h"

class Contexts;

// The combat systems whose features are not built yet, each an empty system
// under its final name so the combat order holds. A feature that lands
// deletes its line here.
class PendingCombatSystem : public entities::ISystem {};

#define ISLES_PENDING_COMBAT_SYSTEM(Name)         \
  class Name final : public PendingCombatSystem { \
   public:                                        \
    explicit Name(Contexts&) {}                   \
  }

ISLES_PENDING_COMBAT_SYSTEM(HealthSystem);
ISLES_PENDING_COMBAT_SYSTEM(SpawnEnemiesSystem);
ISLES_PENDING_COMBAT_SYSTEM(BlockEnemyMovementSystem);
ISLES_PENDING_COMBAT_SYSTEM(NpcBehaviorSystem);
ISLES_PENDING_COMBAT_SYSTEM(StandardEnemyBehaviorSystem);
ISLES_PENDING_COMBAT_SYSTEM(CombatWorldGoalSystem);
ISLES_PENDING_COMBAT_SYSTEM(DungeonTicketSystem);
ISLES_PENDING_COMBAT_SYSTEM(SpeedCombatPowerUpSystem);
ISLES_PENDING_COMBAT_SYSTEM(BombCombatPowerUpSystem);
ISLES_PENDING_COMBAT_SYSTEM(ShieldCombatPowerUpSystem);
// Among the dungeon skill systems.
ISLES_PENDING_COMBAT_SYSTEM(AddDungeonSkillSystem);
ISLES_PENDING_COMBAT_SYSTEM(SkillUpdateSystem);
ISLES_PENDING_COMBAT_SYSTEM(SkillMovementUpdateSystem);
