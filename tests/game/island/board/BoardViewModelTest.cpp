/*
 * Drives the board panel's view model through entity changes and checks the values it shows. A
 * test changes a component, then calls Hear, which runs the event systems that pass the change to
 * the view model's listeners; until then the shown values are the old ones. Time comes from a
 * fixed clock that the tests move by hand, so boosts end without waiting.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "core/config/ConfigManager.h"
#include "ecs/Feature.h"
#include "game/island/board/BoardGameContextExtensions.h"
#include "game/island/board/BoardViewModel.h"
#include "game/island/growth_speed_booster/GrowthSpeedBoosterExtensions.h"
#include "generated/GameEventSystems.h"
#include "generated/MetaEventSystems.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/island/growth_speed_booster/growth_speed_booster.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "platform/engine/GameObject.h"
#include "tests/game/island/IslandFixture.h"

namespace {

class BoardPanel : public island_test::IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    // Added after the base SetUp, which resets the contexts that these systems are built on.
    events.Add(std::make_unique<GameEventSystems>(contexts));
    events.Add(std::make_unique<MetaEventSystems>(contexts));
    events.Initialize();
    game().SetSpawnPlantTimer(0);
    game().SetTapHelper(0);
    vm = engine::GameObject::Create("Board panel")->AddComponent<BoardViewModel>();
    vm->SetTime(&clock);
    vm->Initialize(BindingValue{});
  }
  void TearDown() override {
    // The view model goes first, while the contexts and its listeners are still there; the base
    // TearDown resets the contexts last.
    vm->Destroy();
    events.TearDown();
    events.DeactivateReactiveSystems();
    IslandTest::TearDown();
  }
  // A bare plant with kind and flag, enough to be counted. It does not go through CreatePlant, so
  // it gets no position, health or unique id here.
  void AddPlant() {
    GameEntity* plant = game().CreateEntity();
    plant->AddConfigId("pa_a");
    plant->isPlant(true);
  }

  // Listeners hear what changed only when the event systems run.
  void Hear() { events.Execute(); }

  Feature events;
  island_test::FixedClock clock;
  BoardViewModel* vm = nullptr;
};

TEST_F(BoardPanel, RemainingSecondsRoundUp) {
  // The result is max minus timer, rounded up: 6 - 1.5 = 4.5 gives 5, and 10 - 7.2 = 2.8 gives 3.
  struct Case {
    double max, timer;
    int32_t remaining;
  };
  // Timers far out of an int's range, as a date that did not read once made them, stop at its ends.
  for (const Case& c : {Case{6, 1.5, 5}, Case{10, 7.2, 3}, Case{4, 4, 0}, Case{4, 0, 4}, Case{4, -6.39e10, INT32_MAX},
                        Case{4, 6.39e10, INT32_MIN}})
    EXPECT_EQ(BoardViewModel::RemainingSeconds(c.max, c.timer), c.remaining) << c.max << " " << c.timer;
  SetStat(HeroStatTypes::SPAWN_TIME, 6);
  // Replacing the component with its own values announces the change that SetStat made in place.
  hero->ReplaceUnitStats(hero->unitStats().dict);
  Hear();
  game().ReplaceSpawnPlantTimer(1.5f);
  Hear();
  EXPECT_EQ(vm->SpawnTimerMax(), 6);
  EXPECT_EQ(vm->SpawnTimerRemaining(), 5);
}

TEST_F(BoardPanel, PlantsCountAgainstTheLimitAndTapsHastenTheNextOnlyBelowIt) {
  EXPECT_EQ(vm->PlantLimit(), 12);
  EXPECT_EQ(vm->CurrentPlantAmount(), 0);
  EXPECT_TRUE(vm->Spawning());
  game().ReplaceSpawnPlantTimer(1);
  Hear();
  game().ReplaceTapHelper(100);
  Hear();
  EXPECT_TRUE(vm->CanShowTapIndicator());
  // The tap moves the spawn timer from 1 to 2 and sets the helper back to 0, which hides the
  // indicator.
  vm->SpeedUpSpawn();
  Hear();
  EXPECT_FLOAT_EQ(game().spawnPlantTimer().timer, 2);
  EXPECT_EQ(game().tapHelper().timer, 0);
  EXPECT_FALSE(vm->CanShowTapIndicator());

  SetStat(HeroStatTypes::BOARD_LIMIT, 2);
  hero->ReplaceUnitStats(hero->unitStats().dict);
  Hear();
  AddPlant();
  Hear();
  AddPlant();
  Hear();
  EXPECT_EQ(vm->CurrentPlantAmount(), 2);
  EXPECT_FALSE(vm->Spawning());
  vm->SpeedUpSpawn();
  Hear();
  EXPECT_FLOAT_EQ(game().spawnPlantTimer().timer, 2) << "a full board takes no tap";
  game().ReplaceTapHelper(100);
  Hear();
  EXPECT_FALSE(vm->CanShowTapIndicator());
}

TEST_F(BoardPanel, TheGrowthBoostRaisesTheShownTierUntilThePlantAfterItEnds) {
  meta().SetGrowthSpeedBooster({});
  Hear();
  meta().SetBoostedSpawnTime(1);
  Hear();
  GrowthSpeedBoosterExtensions::AddGrowthSpeedBooster(meta(), clock.now, 300);
  Hear();
  EXPECT_EQ(vm->BoostedSpawnTimeIndex(), 1);
  EXPECT_EQ(vm->BoostedSpawnTimeIndexWithBooster(), 2);
  AddPlant();
  Hear();
  EXPECT_EQ(vm->BoostedSpawnTimeIndexWithBooster(), 2) << "still boosted";
  // The boost of 300 seconds is over at 301, but the shown tier is a kept value: it drops from 2
  // to 1 when the next plant is heard, not when the clock moves.
  clock.now = clock.now.AddSeconds(301);
  EXPECT_EQ(vm->BoostedSpawnTimeIndexWithBooster(), 2) << "nothing heard yet";
  AddPlant();
  Hear();
  EXPECT_EQ(vm->BoostedSpawnTimeIndexWithBooster(), 1);
}

TEST_F(BoardPanel, TheUpgradeHintFollowsTheBalanceAndTheKindsUnlocked) {
  // "pa_a" costs 10 at level 1; "pa_b" has no price and never counts.
  ConfigManager::LoadJsonData(R"({"gold_world": {"WorldConfig": {"currency": "gold"}},
                                  "map": {"MapProgressionConfig": {"levels": [{"maxPlantLevel": 3}, {"maxPlantLevel": 3}]}}})");
  game().ReplaceWorld("gold_world");
  meta().SetMapProgression(0, 0);
  MetaEntity* gold = meta().CreateEntity();
  gold->AddUniqueId("gold");
  gold->AddCurrency(5);
  Hear();
  // A balance of 5 is short of the price of 10; exactly 10 is enough. The world's currency entry
  // names the entity whose balance counts.
  EXPECT_FALSE(vm->CanUpgradePlant());
  gold->ReplaceCurrency(10);
  Hear();
  EXPECT_TRUE(vm->CanUpgradePlant()) << "heard without any other change";
  MetaEntity* kind = ConfigManager::GetMetaEntity("pa_a");
  kind->isLocked(true);
  Hear();
  EXPECT_FALSE(vm->CanUpgradePlant());
  kind->isLocked(false);
  Hear();
  EXPECT_TRUE(vm->CanUpgradePlant());
  EXPECT_FALSE(vm->IsMaxedOut());
}

TEST_F(BoardPanel, ListenersGoWithTheViewModel) {
  const size_t games = game().GetEntities().size(), metas = meta().GetEntities().size();
  // The view model holds one listener entity in each context and a listener on the hero, and
  // Destroy takes back all three.
  vm->Destroy();
  EXPECT_EQ(game().GetEntities().size(), games - 1);
  EXPECT_EQ(meta().GetEntities().size(), metas - 1);
  EXPECT_FALSE(hero->hasMetaUnitStatsListener());
  // TearDown calls Destroy once more, and after this line it meets a view model that is running
  // again.
  vm->Initialize(BindingValue{});
  EXPECT_EQ(game().GetEntities().size(), games);
}

}  // namespace
