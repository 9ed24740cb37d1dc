/*
 * Builds a small dungeon world for combat tests on top of the island fixture. Setup registers the
 * script functions, loads the enemy and dungeon configs whose scripts call them by name, creates
 * the currencies, the dungeon state and the hero, and last starts the event systems. Tests then
 * run scripts through Run, change the level with SetLevel and read the outcome from Enemies. The
 * contexts come from the base fixture, so its setup must run first and its teardown last.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "ecs/Feature.h"
#include "framework/script/FunctionData.h"
#include "framework/script/VelkScript.h"
#include "game/combat/dungeons/CombatGoalScriptFunctions.h"
#include "game/combat/dungeons/GetDungeonEnemiesVSF.h"
#include "game/combat/enemies/EnemyScriptFunctions.h"
#include "game/combat/power_ups/PowerUpScriptFunctions.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameEventSystems.h"
#include "generated/GameMatcher.h"
#include "generated/MetaEventSystems.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/combat/dungeons/dungeons.ecs.h"
#include "generated/game/combat/enemies/enemies.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "platform/entities/Group.h"
#include "support/Currencies.h"
#include "tests/game/island/IslandFixture.h"

namespace dungeon_test {

// An init script standing in for the attack kinds: marks the call's
// "entity" a melee attacker.
class MarkEnemy final : public AbstractVelkScriptFunction {
 public:
  // Without call data, or without an entity in it, nothing is marked and an empty value is
  // returned, so the script can also be run on its own.
  ScriptValue Execute(FunctionData* data) const override {
    GameEntity* entity = nullptr;
    if (data != nullptr && data->GetArg("entity", entity) && entity != nullptr) entity->isMeleeAttacker(true);
    return {};
  }
};

// A dungeon world at level 1 on the island fixture: three dungeon levels (the
// third in the last-level pool), a melee "grunt" and a "splitter" that
// leaves two grunts (the grunt's init script marks it a melee attacker), the combat rules, and the hero at (0, -1.5).
class DungeonRunTest : public island_test::IslandTest {
 protected:
  // The numbers are small enough to follow by hand: dungeon_a has two waves of two grunts, four in
  // all, and pays 7 gold, while dungeon_b has one wave of three and no reward. dungeon_c and
  // dungeon_d are both in the last-level pool, with indexes 10 and 9, so their order in the text
  // differs from their order by index.
  static constexpr const char* kCombatConfig = R"json({
    "combat_config": {"CombatConfig": {"reviveCost": 4, "reviveCostIncrease": 3, "dungeonUnlockLevel": 5,
                                       "healthMultiplier": 0.25, "damageMultiplier": 0.5, "healthMax": 200,
                                       "damageMax": 50}},
    "grunt": {"EnemyConfig": {"stats": {"HEALTH": 80, "DAMAGE": 4, "SPEED": 1, "ATTACK_RANGE": 0.6, "MOVE_RANGE": 0.5},
                              "initFuncScript": "#TestMarkEnemy()", "deathVfx": "Prefabs/VFX/GruntPop"},
              "Prefab": {"path": "Prefabs/Enemies/Grunt"}},
    "splitter": {"EnemyConfig": {"stats": {"HEALTH": 20, "DAMAGE": 2},
                                 "onKilled": "#SpawnEnemy(\"id\":\"grunt\",\"amount\":2)"}},
    "dungeon_world": {"WorldConfig": {"transitionId": "dungeon", "persist": false}},
    "dungeon_a": {"DungeonConfig": {"index": 1, "worldId": "dungeon_world", "lastLevelPool": false,
                  "enemies": [{"pool": {"grunt": 1}, "amount": 2, "spawnDuration": 1.5},
                              {"pool": {"grunt": 1}, "amount": 2, "spawnDuration": 1.5}],
                  "rewards": "#AddCurrency(\"currency\":\"gold\",\"amount\":7)"}},
    "dungeon_b": {"DungeonConfig": {"index": 2, "worldId": "dungeon_world", "lastLevelPool": false,
                  "enemies": [{"pool": {"grunt": 1}, "amount": 3, "spawnDuration": 2}]}},
    "dungeon_c": {"DungeonConfig": {"index": 10, "worldId": "dungeon_world", "lastLevelPool": true,
                  "enemies": [{"pool": {"splitter": 1}, "amount": 1, "spawnDuration": 1}]}},
    "dungeon_d": {"DungeonConfig": {"index": 9, "worldId": "dungeon_world", "lastLevelPool": true,
                  "enemies": [{"pool": {"grunt": 1}, "amount": 1, "spawnDuration": 1}]}}
  })json";

  void SetUp() override {
    IslandTest::SetUp();
    // These names are what config scripts write after the # sign, as in #TestMarkEnemy() or
    // #SpawnEnemy(...). A name changed here has to be changed in the config text as well.
    VelkScript::AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    VelkScript::AddFunction<MarkEnemy>("TestMarkEnemy");
    VelkScript::AddFunction<SpawnEnemyVSF>("SpawnEnemy");
    VelkScript::AddFunction<EnemySpawnerVSF>("EnemySpawner");
    VelkScript::AddFunction<GetDungeonEnemiesVSF>("GetDungeonEnemies");
    VelkScript::AddFunction<CombatWorldGoalVSF>("CombatWorldGoal");
    VelkScript::AddFunction<CombatWorldCompletedVSF>("CombatWorldCompleted");
    VelkScript::AddFunction<InitCombatHeroVSF>("InitCombatHero");
    VelkScript::AddFunction<BombCombatPowerUpVSF>("BombCombatPowerUp");
    VelkScript::AddFunction<ShieldCombatPowerUpVSF>("ShieldCombatPowerUp");
    VelkScript::AddFunction<SpeedCombatPowerUpVSF>("SpeedCombatPowerUp");
    ConfigManager::LoadJsonData(kCombatConfig);
    // The currencies are created with 0, so a reward such as dungeon_a's 7 gold can be read
    // directly from the balance.
    testing_support::MakeCurrency(contexts, "gold", 0);
    testing_support::MakeCurrency(contexts, "diamond", 0);
    testing_support::MakeCurrency(contexts, "dungeon_ticket", 0);
    // The level is held in two places: the world entity's dungeon component and the progression in
    // the meta context. Both start at 1.
    game().worldEntity()->AddDungeon(1, DungeonComponent_SessionData{});
    meta().SetDungeonProgression(1);
    heroEntity = game().CreateEntity();
    heroEntity->AddHero(false, engine::Vec2{});
    heroEntity->AddPosition({0, -1.5f, 0});
    heroEntity->AddUniqueId("hero");
    // The event systems join after the world and hero are in place and are initialized together; a
    // test has to execute the feature itself to have events delivered.
    events.Add(std::make_unique<GameEventSystems>(contexts));
    events.Add(std::make_unique<MetaEventSystems>(contexts));
    events.Initialize();
  }
  void TearDown() override {
    // The event systems were built on the contexts, so they are shut down before the base
    // fixture's teardown.
    events.TearDown();
    events.DeactivateReactiveSystems();
    IslandTest::TearDown();
  }

  // Runs a script with no call data, or with the given ones.
  ScriptValue Run(const std::string& script, FunctionData* data = nullptr) {
    // The parsed function is executed at once, so the script must parse to a registered function.
    // The data pointer is handed on as it is, null included.
    return VelkScript::ParseFunction(script)->Execute(data);
  }
  std::vector<GameEntity*> Enemies() {
    std::vector<GameEntity*> out;
    // An entity flagged as destroyed can still be in the group, so it is skipped and the size of
    // the result counts the remaining enemies.
    for (GameEntity* e : game().GetGroup(GameMatcher::Enemy()).GetEntities<GameEntity>())
      if (!e->isDestroyed()) out.push_back(e);
    return out;
  }
  // Replaces the whole component, so the session data starts afresh along with the level. The
  // progression in the meta context stays as it was.
  void SetLevel(int32_t level) { game().worldEntity()->ReplaceDungeon(level, DungeonComponent_SessionData{}); }

  // Null until SetUp has created the hero.
  GameEntity* heroEntity = nullptr;
  // Delivers the frame's component events to their listeners.
  Feature events;
};

}  // namespace dungeon_test
