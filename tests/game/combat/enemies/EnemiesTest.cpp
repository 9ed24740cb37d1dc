/*
 * Builds enemies from configuration and steps the systems that move, target, block and spawn them.
 * A test sets the frame length with SetDelta, and each Execute() is then one frame, so positions
 * and spawn times follow from simple arithmetic. The systems find their entities in the contexts,
 * where the fixture's hero is the unit that enemies follow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/move/MoveExtensions.h"
#include "core/stats/UnitStatExtensions.h"
#include "core/world_ui/ContextUIExtensions.h"
#include "framework/script/FunctionData.h"
#include "game/combat/enemies/EnemyExtensions.h"
#include "game/combat/enemies/SpawnEnemiesSystem.h"
#include "game/combat/npc_behavior/BlockEnemyMovementSystem.h"
#include "game/combat/npc_behavior/NpcBehaviorExtensions.h"
#include "game/combat/npc_behavior/NpcBehaviorSystem.h"
#include "game/combat/npc_behavior/StandardEnemyBehaviorSystem.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/core/world_ui/world_ui.ecs.h"
#include "generated/game/combat/npc_behavior/npc_behavior.ecs.h"
#include "generated/ui/ui.ecs.h"
#include "tests/game/combat/DungeonRunFixture.h"
#include "ui/registry/UIViews.h"

namespace {

class EnemyUnits : public dungeon_test::DungeonRunTest {};

double Final(const GameEntity& e, const StatAttribute& stat) {
  return UnitStatExtensions::GetStatFinalValue(e.unitStats(), stat);
}

TEST_F(EnemyUnits, AnEnemyIsBuiltToFollowTheHeroWithItsStatsBarAndAttack) {
  GameEntity* enemy = EnemyExtensions::CreateEnemy("grunt", {1, -1});
  EXPECT_EQ(enemy->configId().id, "grunt");
  EXPECT_EQ(enemy->prefab().path, "Prefabs/Enemies/Grunt");
  EXPECT_EQ(enemy->position().value, (engine::Vec3{1, -1, 0}));
  EXPECT_TRUE(enemy->isTargetable() && enemy->isTargeter() && enemy->isEnemy());
  EXPECT_EQ(enemy->health().current, 80);
  EXPECT_EQ(enemy->health().max, 80);
  EXPECT_FLOAT_EQ(enemy->attacker().range, 0.6f);
  EXPECT_EQ(enemy->npcBehavior().behaviorType, BehaviorType::Follow);
  EXPECT_EQ(enemy->npcFleeBehavior().from.Get(), heroEntity);
  EXPECT_EQ(enemy->npcFleeBehavior().fromCreationIndex, heroEntity->creationIndex());
  EXPECT_TRUE(ContextUIExtensions::HasContextUI(*enemy, EnemyExtensions::kHealthBar));
  EXPECT_EQ(enemy->contextUIAnchor().offset, (engine::Vec3{0, 0.6f, 0}));
  EXPECT_TRUE(enemy->isMeleeAttacker()) << "its init script ran on it";
  EXPECT_THROW(EnemyExtensions::CreateEnemy("no_such_enemy", {}), std::invalid_argument);
}

TEST_F(EnemyUnits, EnemiesGrowPastTheLastConfiguredLevelUpToTheCap) {
  struct Case {
    int32_t level;
    double healthMax;
    double health;
    double damage;
  };
  // Highest index 10: level 13 is three beyond; HEALTH 80 grows by 0.25 a
  // level, DAMAGE 4 by 0.5 a level (cap 50).
  const Case cases[] = {{13, 200, 140, 10}, {13, 120, 120, 10}, {9, 50, 80, 4}, {10, 50, 80, 4}};
  // Growth adds up and does not compound: three levels make 80 * (1 + 3 * 0.25) = 140 health and 4
  // * (1 + 3 * 0.5) = 10 damage. The cap limits growth but does not lower a base value, so levels
  // 9 and 10 keep 80 under a cap of 50.
  for (const Case& c : cases) {
    // Cap and level are set before the enemy is created, since its stats are worked out during
    // creation.
    contexts.config().combatConfig().healthMax = c.healthMax;
    SetLevel(c.level);
    GameEntity* enemy = EnemyExtensions::CreateEnemy("grunt", {});
    EXPECT_DOUBLE_EQ(Final(*enemy, HeroStatTypes::HEALTH), c.health) << c.level << " cap " << c.healthMax;
    EXPECT_DOUBLE_EQ(enemy->health().max, c.health);
    EXPECT_DOUBLE_EQ(Final(*enemy, HeroStatTypes::DAMAGE), c.damage) << c.level;
    EXPECT_DOUBLE_EQ(Final(*enemy, HeroStatTypes::SPEED), 1) << "other stats never grow";
  }
}

TEST_F(EnemyUnits, AnEnemyTargetsTheHeroItFollowsOnlyWithinReach) {
  StandardEnemyBehaviorSystem system(contexts);
  GameEntity* enemy = EnemyExtensions::CreateEnemy("grunt", {0.7f, -1.5f});
  system.Execute();
  ASSERT_TRUE(enemy->hasTarget());
  EXPECT_EQ(enemy->target().entity.Get(), heroEntity);
  EXPECT_EQ(enemy->target().creationIndex, heroEntity->creationIndex());
  // The two positions are 0.05 apart, on either side of the reach; leaving it removes the target
  // component.
  enemy->ReplacePosition({0.75f, -1.5f, 0});
  system.Execute();
  EXPECT_FALSE(enemy->hasTarget());
}

TEST_F(EnemyUnits, AFollowerClosesInStopsAtItsRangeAndStandsWhileTheHeroIsDown) {
  NpcBehaviorSystem system(contexts);
  GameEntity* enemy = EnemyExtensions::CreateEnemy("grunt", {2, -1.5f});
  SetDelta(0.5f);
  system.Execute();
  EXPECT_TRUE(enemy->isUnitMoving());
  EXPECT_NEAR(enemy->position().value.x, 1.5f, 1e-5) << "SPEED 1 for half a second";
  // One unit is left to cover, which takes two of these frames; the others show that the enemy
  // neither overshoots nor starts again.
  for (int i = 0; i < 10; ++i) system.Execute();
  EXPECT_NEAR(enemy->position().value.x, 0.5f, 0.01) << "stops at its MOVE_RANGE";
  EXPECT_FALSE(enemy->isUnitMoving());

  enemy->ReplacePosition({2, -1.5f, 0});
  // A dead hero still exists, so the enemy keeps its follow behaviour without moving. Destroying
  // the entity, further down, is what turns it to wandering, around the spot where it stands.
  heroEntity->isDied(true);
  system.Execute();
  EXPECT_EQ(enemy->position().value.x, 2) << "stands still";
  EXPECT_TRUE(enemy->isUnitMoving()) << "but stays flagged as moving";

  heroEntity->Destroy();
  system.Execute();
  EXPECT_EQ(enemy->npcBehavior().behaviorType, BehaviorType::Wander) << "the hero is gone for good";
  EXPECT_FALSE(enemy->hasNpcFleeBehavior());
  EXPECT_EQ(enemy->npcWanderBehavior().centerPosition, (engine::Vec2{2, -1.5f}));
}

TEST_F(EnemyUnits, AWandererWaitsThenWalksAUnitASecondToAPointNearItsCentre) {
  NpcBehaviorSystem system(contexts);
  GameEntity* npc = game().CreateEntity();
  npc->AddPosition({0, -1.5f, 0});
  NpcBehaviorExtensions::ChangeNpcBehaviour(*npc, BehaviorType::Wander);
  // The wait is random between 2 and 5 seconds, so the test reads it and makes one frame just
  // longer. That frame picks the target without walking yet.
  const float wait = npc->npcWanderBehavior().timeToChangePosition;
  EXPECT_GE(wait, 2);
  EXPECT_LE(wait, 5);
  SetDelta(wait + 0.01f);
  system.Execute();
  ASSERT_TRUE(npc->isUnitMoving());
  const engine::Vec2 target = npc->npcWanderBehavior().targetPosition;
  const float distance = std::hypot(target.x - 0, target.y + 1.5f);
  EXPECT_LE(distance, 1.0001f);
  SetDelta(0.1f);
  system.Execute();
  const engine::Vec3 step = npc->position().value;
  // The target may be nearer than 0.1, in which case the step ends there, hence the minimum.
  EXPECT_NEAR(std::hypot(step.x, step.y + 1.5f), std::min(0.1f, distance), 1e-4);
  // At 0.1 a frame the furthest target takes ten steps, so twelve more are enough. The exact
  // comparison afterwards holds because the last step lands on the target itself.
  for (int i = 0; i < 12 && npc->isUnitMoving(); ++i) system.Execute();
  EXPECT_FALSE(npc->isUnitMoving());
  EXPECT_EQ((engine::Vec2{npc->position().value.x, npc->position().value.y}), target);
}

TEST_F(EnemyUnits, AScriptedMovePausesAnEnemysOwnMovementUntilItEnds) {
  BlockEnemyMovementSystem block(contexts);
  NpcBehaviorSystem behaviour(contexts);
  GameEntity* enemy = EnemyExtensions::CreateEnemy("grunt", {2, -1.5f});
  MoveExtensions::AddMove(*enemy, {2, -1, 0}, 1, Easing_EaseType::Lerp, false);
  // The block system has to run before the behaviour system, as it turns the move into the "move"
  // source that stops the enemy. It has to run again after RemoveMove() to take that source away.
  block.Execute();
  ASSERT_TRUE(enemy->hasBlockNpcMovement());
  EXPECT_EQ(enemy->blockNpcMovement().sources, (std::vector<std::string>{"move"}));
  SetDelta(0.5f);
  behaviour.Execute();
  EXPECT_EQ(enemy->position().value.x, 2) << "paused";
  enemy->RemoveMove();
  block.Execute();
  EXPECT_FALSE(enemy->hasBlockNpcMovement());
  behaviour.Execute();
  EXPECT_LT(enemy->position().value.x, 2) << "resumed";

  // Sources are counted: two blocks under one name need two releases, and releasing a name that is
  // not there changes nothing. The component goes with the last source.
  NpcBehaviorExtensions::BlockNpcMovement(*enemy, "stun");
  NpcBehaviorExtensions::BlockNpcMovement(*enemy, "stun");
  NpcBehaviorExtensions::UnblockNpcMovement(*enemy, "other");
  NpcBehaviorExtensions::UnblockNpcMovement(*enemy, "stun");
  EXPECT_TRUE(enemy->hasBlockNpcMovement()) << "one of two stuns left";
  NpcBehaviorExtensions::UnblockNpcMovement(*enemy, "stun");
  EXPECT_FALSE(enemy->hasBlockNpcMovement());
  block.Deactivate();
}

TEST_F(EnemyUnits, SpawnEnemyNeedsAPositionAndCanHopItsEnemiesOutOfReach) {
  Run(R"(#SpawnEnemy("id":"grunt","amount":2))");
  EXPECT_TRUE(Enemies().empty()) << "no position, no enemy";
  FunctionData data;
  data.args.Set("position", engine::Vec3{1, -1, 0});
  Run(R"(#SpawnEnemy("id":"grunt","amount":2,"spawnAnimation":true))", &data);
  const std::vector<GameEntity*> spawned = Enemies();
  ASSERT_EQ(spawned.size(), 2u);
  for (GameEntity* enemy : spawned) {
    // The hop has been set up but no move system has run, so both enemies still stand at the given
    // point.
    EXPECT_EQ(enemy->position().value, (engine::Vec3{1, -1, 0}));
    ASSERT_TRUE(enemy->hasMove());
    ASSERT_TRUE(enemy->hasInvulnerableUnit());
    EXPECT_EQ(enemy->invulnerableUnit().data[0].id, "spawned");
    EXPECT_FLOAT_EQ(enemy->invulnerableUnit().data[0].duration, 0.5f);
  }
}

class Waves : public dungeon_test::DungeonRunTest {
 protected:
  void TearDown() override {
    UIViews::Popup::DungeonSkillSelect.ClearShown();
    DungeonRunTest::TearDown();
  }
  // Runs the spawner in half-second frames up to `seconds`, noting when each
  // enemy and each skill popup came.
  void RunUntil(SpawnEnemiesSystem& system, float seconds) {
    SetDelta(0.5f);
    // Half a frame of slack makes the loop end on the frame that reaches `seconds` despite
    // rounding: from 0 to 13 it runs 26 frames.
    while (clock_ + 0.25f < seconds) {
      // The clock moves first, so an event is stamped with the end of its frame. It keeps running
      // across calls unless a test resets it.
      clock_ += 0.5f;
      const size_t enemies = Enemies().size();
      const size_t popups = UIViews::Popup::DungeonSkillSelect.Shown().size();
      system.Execute();
      // New enemies are found by comparing counts, which relies on none being removed meanwhile.
      // Two in one frame give the same time twice.
      for (size_t i = enemies; i < Enemies().size(); ++i) spawns.push_back(clock_);
      if (UIViews::Popup::DungeonSkillSelect.Shown().size() > popups) popupsAt.push_back(clock_);
    }
  }
  // Writes the points into the script text as JSON; the level travels as an argument, where the
  // nested #GetDungeonEnemies() reads it.
  void Spawner(int32_t level, const std::vector<engine::Vec2>& points = {{1, -1}}) {
    FunctionData data;
    data.args.Set("dungeon_level", level);
    std::string list;
    for (const engine::Vec2& p : points)
      list += (list.empty() ? "" : ",") + std::string("{\"x\":") + std::to_string(p.x) +
              ",\"y\":" + std::to_string(p.y) + "}";
    Run(R"(#EnemySpawner("enemies":#GetDungeonEnemies(),"spawnPoints":[)" + list + "])", &data);
  }
  std::vector<float> spawns;
  std::vector<float> popupsAt;
  float clock_ = 0;
};

TEST_F(Waves, TwoWavesSpawnOnTheirIntervalsWithTheSkillChoiceBetween) {
  SpawnEnemiesSystem system(contexts);
  Spawner(1);
  const EnemySpawnerComponent& start = game().enemySpawner();
  EXPECT_EQ(start.currentWave, -1);
  EXPECT_FLOAT_EQ(start.remainingTimeUntilNextWave, 3);
  // The first wave starts after 3 seconds and spawns every 1.5, giving 4.5 and 6. The skill choice
  // comes with its last enemy; another 3 seconds and 1.5 give 10.5, then 12. The final index 2 is
  // one past the last wave.
  RunUntil(system, 13);
  EXPECT_EQ(spawns, (std::vector<float>{4.5f, 6, 10.5f, 12}));
  EXPECT_EQ(popupsAt, (std::vector<float>{6}));
  EXPECT_EQ(game().enemySpawner().currentWave, 2);
  for (GameEntity* enemy : Enemies()) EXPECT_EQ(enemy->position().value, (engine::Vec3{1, -1, 0}));
  EXPECT_THROW(Spawner(1), std::exception) << "one spawner per level";
}

TEST_F(Waves, OneWaveOffersNoSkillAndTheSpawnerWaitsWhileTheHeroIsDown) {
  SpawnEnemiesSystem system(contexts);
  Spawner(2);
  heroEntity->isDied(true);
  RunUntil(system, 10);
  EXPECT_TRUE(spawns.empty()) << "stands still while the hero is down";
  heroEntity->isDied(false);
  // The countdown did not run while the hero was down, so times are measured afresh: 3 seconds,
  // then 2 for each enemy, give 5, 7 and 9.
  clock_ = 0;
  RunUntil(system, 12);
  EXPECT_EQ(spawns, (std::vector<float>{5, 7, 9}));
  EXPECT_TRUE(popupsAt.empty());
  EXPECT_EQ(game().enemySpawner().currentWave, 1);
}

}  // namespace
