/*
 * Runs the wave spawner as a small state machine kept on the spawner entity. While the time until
 * the next wave is positive it counts down, and at zero it opens the next wave. Otherwise it
 * creates one enemy whenever the spawn timer fills, and a used-up wave either starts a new
 * countdown or moves the index past the last wave.
 */
#include "game/combat/enemies/SpawnEnemiesSystem.h"

#include "ecs/Contexts.h"
#include "framework/utils/DictionaryExtensions.h"
#include "game/combat/enemies/EnemyExtensions.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/combat/dungeons/dungeons.ecs.h"
#include "generated/game/combat/enemies/enemies.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/Engine.h"
#include "ui/popups/UIPopupProperties.h"
#include "ui/registry/UIViews.h"

SpawnEnemiesSystem::SpawnEnemiesSystem(Contexts& contexts) : game_(contexts.game()) {
  SetIdleWhenGroupEmpty(contexts.game().GetGroup(GameMatcher::EnemySpawner()));
}

void SpawnEnemiesSystem::Execute() {
  GameEntity* spawnerEntity = game_.enemySpawnerEntity();
  if (spawnerEntity == nullptr || !spawnerEntity->hasEnemySpawnerInfo()) return;
  const GameEntity* hero = game_.heroEntity();
  if (hero == nullptr || hero->isDied()) return;
  const GameEntity* world = game_.worldEntity();
  if (world == nullptr || world->hasWorldCompleted()) return;
  EnemySpawnerComponent& spawner = spawnerEntity->enemySpawner();
  const auto& waves = spawnerEntity->enemySpawnerInfo().enemies;
  const int32_t waveCount = static_cast<int32_t>(waves.size());
  // The index reaches the wave count once the last wave is spent, which ends the spawning.
  if (spawner.currentWave >= waveCount) return;
  const float dt = engine::GetTime().deltaTime;

  if (spawner.remainingTimeUntilNextWave > 0) {
    spawner.remainingTimeUntilNextWave -= dt;
    if (spawner.remainingTimeUntilNextWave > 0) return;
    // A value not above zero sends the next frame into the spawning branch.
    spawner.remainingTimeUntilNextWave = -1;
    ++spawner.currentWave;
    spawner.spawnTimer = 0;
    if (spawner.currentWave < waveCount)
      spawner.remainingEnemiesInWave = waves[static_cast<size_t>(spawner.currentWave)].amount;
  } else {
    const DungeonConfigComponent_EnemyData& wave = waves[static_cast<size_t>(spawner.currentWave)];
    spawner.spawnTimer += dt;
    if (spawner.spawnTimer < wave.spawnDuration) return;
    // Subtracting the interval keeps the leftover time: at 0.53 s with a 0.5 s interval the next
    // enemy starts from 0.03 s. A long frame still creates only one enemy.
    spawner.spawnTimer -= wave.spawnDuration;
    --spawner.remainingEnemiesInWave;
    const std::string id = DictionaryExtensions::GetWeightedRandom(wave.pool);
    const auto& points = spawnerEntity->enemySpawnerInfo().spawnPoints;
    engine::Vec2 at{};
    if (!points.empty())
      at =
          points[static_cast<size_t>(engine::Engine::Current().random().Range(0, static_cast<int32_t>(points.size())))];
    EnemyExtensions::CreateEnemy(id, at);
    // The enemy's init scripts may have touched the spawner; read it afresh.
    EnemySpawnerComponent& after = spawnerEntity->enemySpawner();
    if (after.remainingEnemiesInWave < 1) {
      // With three waves, finishing index 1 starts a pause and offers a skill, while finishing
      // index 2 moves the index to 3 without either.
      if (after.currentWave + 1 < waveCount) {
        after.remainingTimeUntilNextWave = kPauseBetweenWaves;
        UIViews::Popup::DungeonSkillSelect.Show();
      } else {
        ++after.currentWave;
      }
    }
  }
  const EnemySpawnerComponent now = spawnerEntity->enemySpawner();
  // The early returns of a running countdown or an unfilled timer skip this, so a replacement
  // marks a wave start or a spawn, not every frame.
  spawnerEntity->ReplaceEnemySpawner(now.remainingEnemiesInWave, now.spawnTimer, now.currentWave,
                                     now.remainingTimeUntilNextWave);
}
