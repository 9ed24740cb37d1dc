/*
 * Checks how SpawnPlantSystem turns the time in the spawn timer into plants. A test sets the frame
 * time and the timer, runs the system and then reads the plants and the time left over. In this
 * fixture a spawn costs 4 and the board holds 12. The cases cover long backlogs, full boards,
 * paired seeds, a slot held back by the tutorial, kinds that can't grow and a spawn time of 0. The
 * static helpers for console and generated plants are checked at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/ScriptFields.h"
#include "framework/script/VelkScript.h"
#include "game/island/board/BoardGameContextExtensions.h"
#include "game/island/plants/SpawnPlantSystem.h"
#include "game/tasks/tutorial/ITutorialAnalytics.h"
#include "game/tasks/tutorial/ITutorialPersistency.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "generated/GameMatcher.h"
#include "generated/core/input/input.ecs.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/world/collectibles/collectibles.ecs.h"
#include "platform/entities/Group.h"
#include "tests/game/island/IslandFixture.h"

namespace {

using engine::Vec3;

// A world whose spawn script names a kind without configuration.
constexpr const char* kOtherWorld =
    R"json({"world2": {"WorldConfig": {"spawnPlantFuncScript": "#TestPlant(\"id\":\"pa_x\")"}}})json";

// A spawn script that counts its calls: one per spawn pass.
class CountedPlant final : public AbstractVelkScriptFunction {
 public:
  // Static, because the script table creates the instances and the test has no hold on them; it
  // sets the count to 0 before a measured run.
  static inline int calls = 0;
  std::string id;
  ScriptValue Execute(FunctionData*) const override {
    ++calls;
    return ScriptValue(id);
  }

 protected:
  // Ties the script's "id" argument to the member that Execute returns.
  void DescribeFields(ScriptFields& fields) override { fields.Add("id", id); }
};

class SpawnPlants : public island_test::IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    game().SetLevelSession(Metrics{});
    game().SetSpawnPlantTimer(0);
  }
  // Entities merely flagged as destroyed are still listed; those removed by Destroy are not.
  std::vector<GameEntity*> Plants() {
    std::vector<GameEntity*> plants;
    return game().GetGroup(GameMatcher::Plant()).GetEntities(plants);
  }
  // Takes up slots with another kind. These plants don't carry the new mark, which is how the
  // tests tell them from spawned ones.
  void Fill(int count) {
    for (int i = 0; i < count; ++i) BoardGameContextExtensions::CreatePlant(game(), "pa_b", {0, -1}, false);
  }
  float Timer() { return game().spawnPlantTimer().timer; }
  // A pair needs both: the booster running, and the booster allowed in this world.
  void DoubleSeed(BoosterState state, WorldConfigComponent_Booster enabled) {
    meta().ReplaceDoubleSeed(0, state);
    meta().ReplaceEnabledBoosters(enabled);
  }

  TutorialService tutorial{nullptr, nullptr};
  SpawnPlantSystem system{contexts, nullptr, nullptr};
};

TEST_F(SpawnPlants, ABacklogSpawnsAtOnceAndItsPlantsStartPartlyGrown) {
  SetDelta(0);
  game().ReplaceSpawnPlantTimer(13);
  system.Execute();
  std::vector<float> grown;
  for (GameEntity* plant : Plants()) {
    EXPECT_TRUE(plant->isNewPlant());
    EXPECT_EQ(plant->configId().id, "pa_a");
    grown.push_back(plant->plantProducing().currentTime);
  }
  // 13 pays for three spawns and leaves 9, 5 and 1 in turn. A plant starts with what is left less
  // one more spawn time, and not below 0: 9 - 4 = 5, 5 - 4 = 1, then 0.
  EXPECT_EQ(grown, (std::vector<float>{5, 1, 0}));
  EXPECT_EQ(game().levelSession().metrics.plantSpawned, 1) << "only the plant of no backlog";
  EXPECT_FLOAT_EQ(Timer(), 1);
}

TEST_F(SpawnPlants, TheTimerRunsWithTheFrameAndStopsAtTheLimit) {
  SetDelta(0.5f);
  system.Execute();
  EXPECT_FLOAT_EQ(Timer(), 0.5f);
  // 0.5 is short of a spawn time, so it is kept for later frames.
  EXPECT_TRUE(Plants().empty());
  Fill(12);
  system.Execute();
  EXPECT_EQ(Timer(), 0) << "a full board keeps no time";
  game().ReplaceSpawnPlantTimer(100);
  // One free slot against a timer worth 25 spawns: one plant appears and the rest of the time is
  // dropped.
  Plants().back()->Destroy();
  system.Execute();
  EXPECT_EQ(Plants().size(), 12u);
  EXPECT_EQ(Timer(), 0) << "the time beyond the last free slot is used up";
}

TEST_F(SpawnPlants, DoubleSeedSpawnsAPairWhenOnAllowedAndTwoSlotsAreFree) {
  SetDelta(0);
  struct Case {
    BoosterState state;
    WorldConfigComponent_Booster enabled;
    int filled;
    size_t spawned;
    const char* what;
  };
  const Case cases[] = {
      {BoosterState::ACTIVE, WorldConfigComponent_Booster::DoubleSeed, 10, 2, "on, allowed, two free: a pair"},
      {BoosterState::ACTIVE, WorldConfigComponent_Booster::DoubleSeed, 11, 1, "one free slot: one plant"},
      {BoosterState::ACTIVE, WorldConfigComponent_Booster::SeedRain, 10, 1, "not allowed here: one plant"},
      {BoosterState::RECHARGE, WorldConfigComponent_Booster::DoubleSeed, 10, 1, "not running: one plant"},
  };
  for (const Case& c : cases) {
    for (GameEntity* plant : Plants()) plant->Destroy();
    // Exactly one spawn time, so a second plant can only come from the pair.
    game().ReplaceSpawnPlantTimer(4);
    DoubleSeed(c.state, c.enabled);
    Fill(c.filled);
    system.Execute();
    std::vector<GameEntity*> fresh;
    for (GameEntity* plant : Plants())
      if (plant->isNewPlant()) fresh.push_back(plant);
    ASSERT_EQ(fresh.size(), c.spawned) << c.what;
    if (c.spawned == 2) {
      // The two seeds of a pair lie side by side, half a unit apart on x and at the same height.
      EXPECT_FLOAT_EQ(fresh[1]->position().value.x - fresh[0]->position().value.x, 0.5f) << c.what;
      EXPECT_EQ(fresh[1]->position().value.y, fresh[0]->position().value.y) << c.what;
      EXPECT_EQ(Timer(), 0) << c.what;
    }
  }
}

// The last slot waits for the swipe tutorial.
TEST_F(SpawnPlants, TheLastSlotFillsOnceTheSwipeTutorialIsDone) {
  // The shared `system` has no tutorial service and fills the last slot freely; this one gets the
  // service, so the swipe flow can hold the slot back.
  SpawnPlantSystem guided{contexts, nullptr, &tutorial};
  SetDelta(0);
  Fill(11);
  game().ReplaceSpawnPlantTimer(4);
  guided.Execute();
  EXPECT_EQ(Plants().size(), 11u) << "held back during the swipe";
  tutorial.SetFlowCompleted("swipe");
  // The held frame may have used up the time, so the timer is set again.
  game().ReplaceSpawnPlantTimer(4);
  guided.Execute();
  EXPECT_EQ(Plants().size(), 12u);
}

TEST_F(SpawnPlants, AKindWithoutProgressUsesUpItsSpawnTime) {
  ConfigManager::LoadJsonData(kOtherWorld);
  game().ReplaceWorld("world2");
  SetDelta(0);
  game().ReplaceSpawnPlantTimer(9);
  // Both passes fail to make a plant but still cost 4 each, 9 - 8 = 1. If a failed pass cost
  // nothing, the same time would be tried again in each frame.
  system.Execute();
  EXPECT_TRUE(Plants().empty());
  EXPECT_FLOAT_EQ(Timer(), 1);
}

// A backlog of spawn time that grows nothing, as a long absence leaves it:
// the frame costs the same few passes for a day as for ten years, and the
// timer keeps what one pass per spawn time would have left.
TEST_F(SpawnPlants, ABacklogThatGrowsNothingCostsTheSamePassesForADayAsForTenYears) {
  VelkScript::AddFunction<CountedPlant>("CountedPlant");
  ConfigManager::LoadJsonData(R"json({"world3": {"WorldConfig": {
      "spawnPlantFuncScript": "#CountedPlant(\"id\":\"pa_x\")"}}})json");
  SpawnPlantSystem guided{contexts, nullptr, &tutorial};
  SetDelta(0);
  // At 4 per spawn these are 21600 and 78840000 spawn times, so a loop that subtracts one at a
  // time would stall the frame in the second case.
  const float day = 86400, tenYears = 3650.0f * 86400;  // a float of ten years steps by 32 s
  for (const float backlog : {day, tenYears}) {
    SCOPED_TRACE(backlog);
    game().ReplaceWorld("world3");
    CountedPlant::calls = 0;
    game().ReplaceSpawnPlantTimer(backlog);
    system.Execute();
    EXPECT_TRUE(Plants().empty());
    EXPECT_LE(CountedPlant::calls, 13) << "one pass per slot and one more, whatever the backlog";
    // The remainder is taken in double and then narrowed. Both backlogs are multiples of 4, so the
    // timer should end at 0.
    EXPECT_FLOAT_EQ(Timer(), static_cast<float>(std::fmod(static_cast<double>(backlog), 4.0)));

    // The last slot held for the swipe: nothing grows either.
    game().ReplaceWorld("world");
    Fill(11);
    game().ReplaceSpawnPlantTimer(backlog);
    guided.Execute();
    EXPECT_EQ(Plants().size(), 11u);
    EXPECT_LT(Timer(), 4);
    // Empties the board, so the next backlog again starts with 12 free slots.
    for (GameEntity* plant : Plants()) plant->Destroy();
  }
}

TEST_F(SpawnPlants, ASpawnTimeOfZeroStillEndsTheFrame) {
  // A spawn that costs no time can't be limited by the timer. The loop has to end by another
  // bound, with a kind that makes no plant as well as with one that does.
  SetStat(HeroStatTypes::SPAWN_TIME, 0);
  ConfigManager::LoadJsonData(kOtherWorld);
  game().ReplaceWorld("world2");
  SetDelta(0.1f);
  system.Execute();  // a kind without progress never fills the board
  EXPECT_TRUE(Plants().empty());
  game().ReplaceWorld("world");
  // With a kind that grows, a single frame fills the board up to its limit and stops there.
  system.Execute();
  EXPECT_EQ(Plants().size(), 12u);
}

TEST_F(SpawnPlants, NoTimerNoSpawnAndTheTapHelperCountsTime) {
  SetDelta(0.25f);
  game().SetTapHelper(1);
  // The entity is only flagged, so the timer component is still there; the system has to look at
  // the flag too.
  game().spawnPlantTimerEntity()->isDestroyed(true);
  system.Execute();
  EXPECT_EQ(game().tapHelper().timer, 1) << "a destroyed timer stops the whole system";
  game().spawnPlantTimerEntity()->isDestroyed(false);
  system.Execute();
  // The tap helper counts up by the frame time: 1 + 0.25.
  EXPECT_FLOAT_EQ(game().tapHelper().timer, 1.25f);
  game().RemoveSpawnPlantTimer();
  system.Execute();
  EXPECT_TRUE(Plants().empty());
}

TEST_F(SpawnPlants, TheConsoleFillsAndClearsTheBoard) {
  SpawnPlantSystem::FillBoard();
  // The command plants nothing itself. It loads the timer, and the next run of the system fills
  // the slots.
  EXPECT_EQ(Timer(), 999999);
  SetDelta(0);
  system.Execute();
  EXPECT_EQ(Plants().size(), 12u);
  GameEntity* product = game().CreateEntity();
  product->AddCollectibleProduct("soup", 1);
  SpawnPlantSystem::ClearBoard();
  // Clearing flags the plants and the collectible product, so the entities are still there to be
  // checked.
  for (GameEntity* plant : Plants()) EXPECT_TRUE(plant->isDestroyed());
  EXPECT_TRUE(product->isDestroyed());
}

TEST_F(SpawnPlants, GeneratedPlantsFollowTheWorldsSpawnScript) {
  GameEntity* plant = SpawnPlantSystem::GeneratePlant({1, -2, 5}, false);
  ASSERT_NE(plant, nullptr);
  EXPECT_EQ(plant->configId().id, "pa_a");
  // Only x and y of the requested place are used: z 5 becomes 0.
  EXPECT_EQ(plant->position().value, (Vec3{1, -2, 0}));
  EXPECT_EQ(game().levelSession().metrics.plantSpawned, 1);
  game().RemoveWorld();
  EXPECT_EQ(SpawnPlantSystem::GeneratePlant({0, 0, 0}, false), nullptr) << "outside a world";
}

}  // namespace
