/*
 * Gives scripts two ways to bring enemies into the game. SpawnEnemyVSF builds them at once through
 * EnemyExtensions and can send each on a short hop, while EnemySpawnerVSF only sets up the spawner
 * entity with its waves and spawn points and leaves the spawning to SpawnEnemiesSystem.
 */
#include "game/combat/enemies/EnemyScriptFunctions.h"

#include <utility>

#include "core/move/MoveExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "game/combat/enemies/EnemyExtensions.h"
#include "game/world/collectibles/CollectibleEffects.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/combat/enemies/enemies.ecs.h"
#include "generated/ui/ui.ecs.h"
#include "platform/engine/Engine.h"

ScriptValue SpawnEnemyVSF::Execute(FunctionData* data) const {
  if (data == nullptr) return {};
  engine::Vec3 position;
  if (!data->GetArg("position", position)) return {};
  const std::string enemyId = id.GetValue(data);
  const int32_t count = amount.GetValue(data);
  const bool hop = spawnAnimation.GetValue(data);
  for (int32_t i = 0; i < count; ++i) {
    GameEntity* enemy = EnemyExtensions::CreateEnemy(enemyId, {position.x, position.y});
    if (!hop) continue;
    const engine::Vec2 offset = CollectibleEffects::RandomInsideUnitCircle();
    // The enemy starts at the exact position and moves from there: an offset of (0.6, -0.3) from
    // (2, 5) lands it at (2.6, 4.7).
    MoveExtensions::AddMove(*enemy, {position.x + offset.x, position.y + offset.y, position.z}, kHopDuration,
                            Easing_EaseType::Lerp, true);
    // Replacing the component sets its whole list, so reasons already there are copied first to
    // survive.
    std::vector<InvulnerableUnitComponent_Data> reasons;
    if (enemy->hasInvulnerableUnit()) reasons = enemy->invulnerableUnit().data;
    reasons.push_back({kSpawnedSource, kLandingInvulnerability});
    enemy->ReplaceInvulnerableUnit(std::move(reasons));
  }
  return {};
}

void SpawnEnemyVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("id", id).Add("amount", amount).Add("spawnAnimation", spawnAnimation);
}

ScriptValue EnemySpawnerVSF::Execute(FunctionData* data) const {
  GameContext& game = Contexts::sharedInstance().game();
  // Wave index -1 means no wave has begun; the end of the first countdown raises it to 0.
  GameEntity* spawner = game.SetEnemySpawner(0, 0, -1, kPauseBeforeWave);
  spawner->AddEnemySpawnerInfo(enemies.GetValue(data), spawnPoints);
  return {};
}

void EnemySpawnerVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("enemies", enemies).Add("spawnPoints", spawnPoints);
}
