/*
 * Builds the combat feature by adding its systems one by one; the order of adding is the order in
 * which they run. The first systems feed one another within a frame: a target is picked, an attack
 * is started on it, the attack systems answer that start, and the damage system settles the hits
 * that exist by then. Later systems work from those results, so moving a line changes what its
 * system sees.
 */
#include "game/combat/combat/CombatSystems.h"

#include <memory>

#include "ecs/Contexts.h"
#include "game/combat/combat/AttackSystems.h"
#include "game/combat/combat/DamageSystem.h"
#include "game/combat/combat/TargetingSystems.h"
#include "game/combat/combat_effects/CombatItemEffectSystems.h"
#include "game/combat/combat_effects/DamageOverTimeSystems.h"
#include "game/combat/drops/CollectibleDropCollectSystem.h"
#include "game/combat/dungeon_skills/DungeonSkillSystems.h"
#include "game/combat/dungeons/CombatWorldGoalSystem.h"
#include "game/combat/dungeons/DungeonTicketSystem.h"
#include "game/combat/enemies/SpawnEnemiesSystem.h"
#include "game/combat/health/HealthSystem.h"
#include "game/combat/npc_behavior/BlockEnemyMovementSystem.h"
#include "game/combat/npc_behavior/NpcBehaviorSystem.h"
#include "game/combat/npc_behavior/StandardEnemyBehaviorSystem.h"
#include "game/combat/power_ups/CombatPowerUpSystems.h"
#include "game/combat/projectiles/ProjectileSystems.h"

CombatSystems::CombatSystems(Contexts& contexts) {
  // Runs first, so an invulnerability that ends this frame is already gone when later systems
  // query the units around them.
  Add(std::make_unique<InvulnerableUnitSystem>(contexts));
  // Must precede AttackingSystem, which starts an attack only on a target that is still valid and
  // targetable.
  Add(std::make_unique<TargetingSystem>(contexts));
  Add(std::make_unique<AttackingSystem>(contexts));
  Add(std::make_unique<MeleeAttackSystem>(contexts));
  Add(std::make_unique<RangedAttackSystem>(contexts));
  Add(std::make_unique<MultipleRangedAttackSystem>(contexts));
  Add(std::make_unique<ProjectileSystems>(contexts));
  // After the attacks and projectiles, so hits they make are settled in the same frame. A hit made
  // by a system further down waits for the next run.
  Add(std::make_unique<DamageSystem>(contexts));
  Add(std::make_unique<HealthSystem>(contexts));
  Add(std::make_unique<SpawnEnemiesSystem>(contexts));
  Add(std::make_unique<BlockEnemyMovementSystem>(contexts));
  Add(std::make_unique<NpcBehaviorSystem>(contexts));
  Add(std::make_unique<StandardEnemyBehaviorSystem>(contexts));
  Add(std::make_unique<CollectibleDropCollectSystem>(contexts));
  Add(std::make_unique<CombatWorldGoalSystem>(contexts));
  Add(std::make_unique<DungeonSkillSystems>(contexts));
  Add(std::make_unique<SplashDamageItemEffectSystem>(contexts));
  Add(std::make_unique<DungeonTicketSystem>(contexts));
  Add(std::make_unique<OnHitItemTriggerSystem>(contexts));
  Add(std::make_unique<IceBlastItemEffectSystem>(contexts));
  Add(std::make_unique<BouncingProjectileItemEffectSystem>(contexts));
  Add(std::make_unique<FreezeSystem>(contexts));
  Add(std::make_unique<DamageOverTimeSystem>(contexts));
  Add(std::make_unique<HealSystem>(contexts));
  Add(std::make_unique<CounterAttackEffectSystem>(contexts));
  Add(std::make_unique<SpeedCombatPowerUpSystem>(contexts));
  Add(std::make_unique<BombCombatPowerUpSystem>(contexts));
  Add(std::make_unique<ShieldCombatPowerUpSystem>(contexts));
}
