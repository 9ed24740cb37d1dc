/*
 * Tests how a dungeon run ends, from a unit's health reaching zero to the result being shown. Kill
 * only writes health; HealthSystem turns that into died and destroyed flags, and
 * CombatWorldGoalSystem then completes either the win or the loss goal, so tests run the systems
 * in that order. The CombatWorldCompleted script is run on its own to check rewards, progress and
 * the records left in the meta context. The last test drives the wait for flying drops directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/currencies/CurrencyExtensions.h"
#include "framework/script/FunctionData.h"
#include "game/combat/dungeons/CombatWorldGoalSystem.h"
#include "game/combat/dungeons/WaitForCollectiblesAction.h"
#include "game/combat/enemies/EnemyExtensions.h"
#include "game/combat/health/HealthSystem.h"
#include "generated/MetaMatcher.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/combat/dungeon_event/dungeon_event.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/map/islands/islands.ecs.h"
#include "generated/game/world/collectibles/collectibles.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "tests/game/combat/DungeonRunFixture.h"

namespace {

// Every test starts with a living hero and with both goals in the world, so each can check that
// one was completed and the other was not.
class RunEnd : public dungeon_test::DungeonRunTest {
 protected:
  void SetUp() override {
    DungeonRunTest::SetUp();
    // Kill reads the unit's maximum, so the hero needs a health component before a test can fell
    // it.
    heroEntity->AddHealth(50, 50);
    winGoal = Goal(true);
    lossGoal = Goal(false);
  }
  GameEntity* Goal(bool playerAlive) {
    // The goal entity exists before the script runs and is handed over as its "entity" argument;
    // the script only marks it.
    GameEntity* goal = game().CreateEntity();
    FunctionData data;
    data.args.Set("entity", ScriptValue(static_cast<entities::Entity*>(goal)));
    Run(playerAlive ? R"(#CombatWorldGoal("playerAlive":true))" : R"(#CombatWorldGoal("playerAlive":false))", &data);
    return goal;
  }
  // A spawner `wave` waves into a two-wave level.
  void SpawnerAt(int32_t wave) {
    FunctionData data;
    data.args.Set("dungeon_level", 1);
    Run(R"(#EnemySpawner("enemies":#GetDungeonEnemies(),"spawnPoints":[{"x":0,"y":0}]))", &data);
    // The wave counts those already out: of two waves, 1 means one is still to come and 2 means
    // none is.
    game().enemySpawner().currentWave = wave;
  }
  // Nothing dies here yet. The maximum is kept and the fall takes effect when HealthSystem next
  // runs.
  void Kill(GameEntity& unit) { unit.ReplaceHealth(0, unit.health().max); }
  std::vector<MetaEntity*> Records(const entities::Matcher& matcher) {
    std::vector<MetaEntity*> out;
    return meta().GetGroup(matcher).GetEntities(out);
  }
  MetaEntity* StartedEvent(int32_t passedLevels) {
    // The highest key is the last stage, so this event ends at level 5.
    ConfigManager::LoadJsonData(R"json({"dungeon_event": {"DungeonEventConfig": {"levels": {"1": {}, "5": {}}}}})json");
    MetaEntity* event = meta().CreateEntity();
    event->AddUniqueId("dungeon_event");
    event->AddInGameEventStatus(InGameEventStatusComponent_Status::Started);
    event->AddDungeonEventProgression(passedLevels, {});
    return event;
  }

  GameEntity* winGoal = nullptr;
  GameEntity* lossGoal = nullptr;
};

// A sandbox run gets the same script and a valid entity, yet must leave that entity unmarked.
TEST_F(RunEnd, GoalScriptsMarkTheirGoalOnlyOutsideAPreview) {
  EXPECT_TRUE(winGoal->combatWorldGoal().playerAlive);
  EXPECT_FALSE(lossGoal->combatWorldGoal().playerAlive);
  FunctionData preview;
  preview.isSandbox = true;
  GameEntity* other = game().CreateEntity();
  preview.args.Set("entity", ScriptValue(static_cast<entities::Entity*>(other)));
  Run(R"(#CombatWorldGoal("playerAlive":true))", &preview);
  EXPECT_FALSE(other->hasCombatWorldGoal());
}

// An enemy is flagged for destruction, while the hero loses just its view and the entity stays.
// The splitter's kill script makes two grunts at its own position, so the scripts have to run
// while that position can still be read.
TEST_F(RunEnd, AFallenEnemyIsDestroyedWhereItsKillScriptsRunAndTheHeroOnlyLosesItsFigure) {
  HealthSystem health(contexts);
  GameEntity* splitter = EnemyExtensions::CreateEnemy("splitter", {1, -1});
  GameEntity* grunt = EnemyExtensions::CreateEnemy("grunt", {2, -1});
  Kill(*splitter);
  grunt->ReplaceHealth(0, 80);
  grunt->ReplaceHealth(5, 80);  // raised again before the system looks
  health.Execute();
  EXPECT_TRUE(splitter->isDied() && splitter->isDestroyed());
  EXPECT_FALSE(grunt->isDied()) << "health is read when the system runs";
  // Leaves out the grunt made by the test, so only those born from the splitter are counted.
  int32_t split = 0;
  for (GameEntity* e : Enemies())
    if (e->configId().id == "grunt" && e != grunt) {
      ++split;
      EXPECT_EQ(e->position().value, (engine::Vec3{1, -1, 0})) << "where the splitter fell";
    }
  EXPECT_EQ(split, 2);

  Kill(*heroEntity);
  health.Execute();
  EXPECT_TRUE(heroEntity->isDied());
  EXPECT_TRUE(heroEntity->isDestroyView());
  EXPECT_FALSE(heroEntity->isDestroyed()) << "the hero stays for a revive";
  health.Deactivate();
}

// A win needs both conditions: no wave outstanding and no enemy standing. The first half meets
// only the second of them, and neither goal may complete.
TEST_F(RunEnd, TheRunIsWonOnlyOnceEveryWaveIsOutAndNoEnemyStands) {
  CombatWorldGoalSystem goals(contexts);
  HealthSystem health(contexts);
  SpawnerAt(1);  // wave 2 still to come
  GameEntity* enemy = EnemyExtensions::CreateEnemy("grunt", {});
  Kill(*enemy);
  health.Execute();
  goals.Execute();
  EXPECT_FALSE(winGoal->isWorldGoalCompleted()) << "a wave is still to come";
  EXPECT_FALSE(lossGoal->isWorldGoalCompleted());

  game().enemySpawner().currentWave = 2;
  GameEntity* last = EnemyExtensions::CreateEnemy("grunt", {});
  // Both fall before the same health run, so the goal system finds a dead hero and an empty field
  // together. The win takes precedence.
  Kill(*last);
  Kill(*heroEntity);
  health.Execute();
  goals.Execute();
  EXPECT_TRUE(winGoal->isWorldGoalCompleted()) << "hero and last enemy in one frame win";
  EXPECT_FALSE(lossGoal->isWorldGoalCompleted());
  goals.Deactivate();
  health.Deactivate();
}

TEST_F(RunEnd, TheHeroFallingWithEnemiesLeftLosesAndNothingMoreIsDecided) {
  CombatWorldGoalSystem goals(contexts);
  HealthSystem health(contexts);
  // All waves are out, so the one living enemy is all that stands between this run and a win.
  SpawnerAt(2);
  EnemyExtensions::CreateEnemy("grunt", {});
  Kill(*heroEntity);
  health.Execute();
  goals.Execute();
  EXPECT_TRUE(lossGoal->isWorldGoalCompleted());
  // This would now meet the conditions of a win, but the loss has already been decided.
  for (GameEntity* e : Enemies()) Kill(*e);
  health.Execute();
  goals.Execute();
  EXPECT_FALSE(winGoal->isWorldGoalCompleted()) << "one goal per run until a revive";
  goals.Deactivate();
  health.Deactivate();
}

// One script call settles the whole win: 7 gold is paid and the same 7 is recorded as claimed, the
// loose drop is sent to the hero, remaining enemies go and the level moves from 1 to 2.
TEST_F(RunEnd, AWinPaysTheLevelCallsTheDropsHomeAndMovesOn) {
  GameEntity* drop = game().CreateEntity();
  drop->isCollectible(true);
  EnemyExtensions::CreateEnemy("grunt", {});
  Run(R"(#CombatWorldCompleted("won":true))");
  EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "gold"), 7) << "the level's rewardList";
  ASSERT_TRUE(drop->hasCollectCollectible());
  EXPECT_EQ(drop->collectCollectible().targetEntity.Get(), heroEntity);
  EXPECT_FLOAT_EQ(drop->collectCollectible().dirMul, -1);
  EXPECT_TRUE(Enemies().empty());
  EXPECT_EQ(meta().dungeonProgression().currentLevel, 2);
  const auto claimed = Records(MetaMatcher::ClaimedIslandLevelRewards());
  ASSERT_EQ(claimed.size(), 1u);
  EXPECT_EQ(claimed[0]->claimedIslandLevelRewards().data.totalDict.at("gold"), 7);
  const auto back = Records(MetaMatcher::BackFromDungeon());
  ASSERT_EQ(back.size(), 1u);
  EXPECT_FALSE(back[0]->backFromDungeon().isFailed);
  EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "dungeon_ticket"), 0) << "no event, no extra ticket";
}

TEST_F(RunEnd, ALossPaysNothingAndRecordsTheRevivesUsed) {
  // The session has to exist before its metrics can be written; its revive count is what ends up
  // in the record.
  game().SetLevelSession(Metrics{});
  game().levelSession().metrics.revive = 2;
  Run(R"(#CombatWorldCompleted("won":false))");
  EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "gold"), 0);
  EXPECT_EQ(meta().dungeonProgression().currentLevel, 1);
  EXPECT_TRUE(Records(MetaMatcher::ClaimedIslandLevelRewards()).empty());
  const auto back = Records(MetaMatcher::BackFromDungeon());
  ASSERT_EQ(back.size(), 1u);
  EXPECT_TRUE(back[0]->backFromDungeon().isFailed);
  EXPECT_EQ(back[0]->backFromDungeon().numOfRevives, 2);
}

// With 5 as the last stage, 4 passed levels still earn a ticket and 5 earn none.
TEST_F(RunEnd, TheDungeonEventAddsATicketToAWinOnlyBelowItsLastStage) {
  struct Case {
    int32_t passedLevels;
    double tickets;
  };
  for (const Case c : {Case{4, 1}, Case{5, 0}}) {
    MetaEntity* event = StartedEvent(c.passedLevels);
    // Currency carries over between the cases, so the count starts from 0 each time.
    CurrencyExtensions::SetCurrency(meta(), "dungeon_ticket", 0);
    Run(R"(#CombatWorldCompleted("won":true))");
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "dungeon_ticket"), c.tickets) << c.passedLevels;
    const auto claimed = Records(MetaMatcher::ClaimedIslandLevelRewards());
    // Each win adds a record, so the last one is read.
    const auto& totals = claimed.back()->claimedIslandLevelRewards().data.totalDict;
    EXPECT_EQ(totals.contains("dungeon_ticket"), c.tickets > 0) << "shown among the rewards";
    // The next case creates an event with the same unique id and loads the same config, so both
    // must be gone.
    event->Destroy();
    ConfigManager::GetConfig("dungeon_event")->Destroy();
  }
}

// Two conditions must hold together: the delay has passed and no entity carries
// CollectCollectible. Time keeps counting while a drop flies, so one update is enough once it has
// landed.
TEST_F(RunEnd, TheResultWaitsASecondAndForEveryDropStillFlying) {
  GameEntity* drop = game().CreateEntity();
  drop->AddCollectCollectible(entities::EntityHandle<GameEntity>(heroEntity), heroEntity->creationIndex(), -1);
  WaitForCollectiblesAction wait(CombatWorldCompletedVSF::kResultDelay);
  SetDelta(0.5f);
  for (int frame = 0; frame < 4; ++frame) wait.Update();
  EXPECT_FALSE(wait.IsCompleted()) << "two seconds, but a drop is still flying";
  drop->RemoveCollectCollectible();
  wait.Update();
  EXPECT_TRUE(wait.IsCompleted());

  // Updates of 0.5 s reach 0.5 and then 1.0, and reaching the delay exactly is enough.
  WaitForCollectiblesAction early(1);
  early.Update();
  EXPECT_FALSE(early.IsCompleted()) << "no drop flies, but half a second is short of one";
  early.Update();
  EXPECT_TRUE(early.IsCompleted());
}

}  // namespace
