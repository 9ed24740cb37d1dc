/*
 * Turns deaths and revives into completed combat goals. The collector wakes the system when Died
 * is added to or removed from an entity, and Execute then judges the whole field afresh from the
 * spawner, the living enemies and the hero, not from the entities that changed.
 */
#include "game/combat/dungeons/CombatWorldGoalSystem.h"

#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/combat/dungeons/dungeons.ecs.h"
#include "generated/game/combat/enemies/enemies.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Collector.h"
#include "platform/entities/Group.h"

CombatWorldGoalSystem::CombatWorldGoalSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::Died(), entities::GroupEvent::AddedOrRemoved)),
      game_(contexts.game()),
      goals_(game_.GetGroup(GameMatcher::CombatWorldGoal())),
      livingEnemies_(game_.GetGroup(GameMatcher::AllOf(GameMatcher::Enemy()).NoneOf(GameMatcher::Died()))) {}

// The changed entity does not matter here; without a loaded world there is no run to decide.
bool CombatWorldGoalSystem::Filter(GameEntity&) { return game_.hasWorld(); }

void CombatWorldGoalSystem::Execute(std::span<GameEntity* const>) {
  goals_.GetEntities(buffer_);
  // One completed goal settles the run, so a later death or revive cannot complete the opposite
  // goal.
  for (GameEntity* goal : buffer_)
    if (goal->isWorldGoalCompleted()) return;
  const size_t alive = livingEnemies_.count();
  const GameEntity* spawner = game_.enemySpawnerEntity();
  // With 3 entries in the spawner's list, currentWave has to reach 3; at 2 an empty field is only
  // a pause between waves. Without a spawner or its info the run cannot be won.
  const bool allWavesOut =
      spawner != nullptr && spawner->hasEnemySpawnerInfo() &&
      spawner->enemySpawner().currentWave >= static_cast<int32_t>(spawner->enemySpawnerInfo().enemies.size());
  const GameEntity* hero = game_.heroEntity();
  // A missing hero, or one without health, counts as fallen.
  const double heroHealth = hero != nullptr && hero->hasHealth() ? hero->health().current : 0;
  const bool won = allWavesOut && alive == 0;
  for (GameEntity* goal : buffer_) {
    if (goal->combatWorldGoal().playerAlive ? won : heroHealth <= 0 && !won) goal->isWorldGoalCompleted(true);
  }
}
