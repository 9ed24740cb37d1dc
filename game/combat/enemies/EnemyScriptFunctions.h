#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"
#include "generated/game/combat/dungeons/dungeons.ecs.h"
#include "platform/engine/Math.h"

// "SpawnEnemy": `amount` enemies of `id` at the call's "position"; with
// `spawnAnimation` each hops to a point within a unit of it, out of reach
// while it lands. Nothing without a position.
class SpawnEnemyVSF final : public AbstractVelkScriptFunction {
 public:
  static constexpr float kHopDuration = 0.4f;
  static constexpr float kLandingInvulnerability = 0.5f;
  static constexpr const char* kSpawnedSource = "spawned";

  VelkScriptProperty<std::string> id;
  VelkScriptProperty<int32_t> amount = 1;
  VelkScriptProperty<bool> spawnAnimation = false;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "EnemySpawner": the level's one wave spawner, its first wave 3 s away.
class EnemySpawnerVSF final : public AbstractVelkScriptFunction {
 public:
  static constexpr float kPauseBeforeWave = 3;

  VelkScriptProperty<std::vector<DungeonConfigComponent_EnemyData>> enemies;
  std::vector<engine::Vec2> spawnPoints;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
