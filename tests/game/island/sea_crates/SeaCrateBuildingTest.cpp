/*
 * Drives the systems behind the sea-crate building one call at a time and checks the components
 * they leave on entities of the meta and game contexts. A test gets its building through the
 * unlock or by writing the component directly, puts a request on it and runs a system by hand.
 * Timer, advert chances, running boost and pending request all sit on that one building entity, so
 * the order of requests and runs decides the outcome. The tests move time themselves, through the
 * frame delta or the wall clock.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/unlocks/MetaFeatureUnlockExtensions.h"
#include "core/unlocks/MetaFeatures.h"
#include "game/island/sea_crates/ActivateSeaCrateBoostSystem.h"
#include "game/island/sea_crates/CreateSeaCrateWorldBuildingSystem.h"
#include "game/island/sea_crates/InitializeSeaCrateBuildingSystem.h"
#include "game/island/sea_crates/RefreshSeaCrateBuildingSystem.h"
#include "game/island/sea_crates/SpawnSeaCrateSystem.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameMatcher.h"
#include "generated/MetaMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/unlocks/unlocks.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/island/sea_crates/sea_crates.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Group.h"
#include "support/Currencies.h"
#include "tests/game/island/IslandFixture.h"

namespace {

// 100 s a crate, at most two; advert boosts of 300 s, paid ones of 900 s
// for 3 diamonds.
constexpr const char* kSeaCrates = R"json({"sea_crates": {"SeaCrateConfig": {
  "durationPerCrate": 100, "maxCrate": 2, "chancesResetCron": "0 0 * * *", "adChances": 2,
  "adBoostDuration": 300, "paidCost": 3, "paidCostCurrency": "diamond", "paidBoostDuration": 900,
  "boostMultiplier": 2}}})json";

class SeaCrateBuilding : public island_test::IslandTest {
 protected:
  // Starts with nothing unlocked and no diamonds, so a test that needs the building or the means
  // to pay has to provide them itself.
  void SetUp() override {
    IslandTest::SetUp();
    ConfigManager::LoadJsonData(kSeaCrates);
    meta().SetMetaFeatureUnlock({});
    testing_support::MakeCurrency(contexts, "diamond", 0);
  }
  DateTime Now() { return DateTime::FromUnixSeconds(engine().wallClock().Now()); }
  void Advance(double seconds) { engine().wallClock().Advance(seconds); }
  void Unlock() { MetaFeatureUnlockExtensions::UnlockMetaFeature(meta(), MetaFeatures::SEA_CRATE.ID()); }
  MetaEntity* Building() { return meta().seaCrateBuildingEntity(); }
  // Puts the request on the building and serves it in the same call. The building must exist by
  // then, since the request is a component of it.
  void Request(ActivateSeaCrateBoostSystem& system, bool isAd) {
    Building()->AddActivateSeaCrateBoost(isAd);
    system.Execute();
  }
  double Diamonds() { return CurrencyExtensions::GetCurrency(meta(), "diamond"); }
  // Looks the tower up by its fixed id instead of keeping a pointer, so a tower made again after
  // the first was destroyed is found too. Null when none stands.
  GameEntity* Tower() {
    return ContextsExtensions::GetEntityWithUniqueId(game(), CreateSeaCrateWorldBuildingSystem::kUniqueId);
  }
};

TEST_F(SeaCrateBuilding, TheUnlockMakesItThreeCratesAheadAndTheFirstSwimmingFrameSpawnsTheMost) {
  InitializeSeaCrateBuildingSystem init(contexts);
  init.Initialize();
  EXPECT_EQ(Building(), nullptr) << "locked";
  Unlock();
  // Initialize already ran while the feature was locked, so the building has to come from Execute
  // picking up the later unlock.
  init.Execute();
  ASSERT_NE(Building(), nullptr);
  const SeaCrateBuildingComponent& made = Building()->seaCrateBuilding();
  // Three periods of 100 s, one more than the two crates the sea may hold.
  EXPECT_EQ(made.timer, 300);
  EXPECT_EQ(made.adChances, 2);
  ASSERT_TRUE(made.resetDate.has_value());
  EXPECT_GT(*made.resetDate, Now());
  EXPECT_LE(made.resetDate->SecondsSince(Now()), 86400) << "the next midnight";
  init.Execute();
  EXPECT_EQ(meta().GetGroup(MetaMatcher::SeaCrateBuilding()).count(), 1u) << "made once";

  ConfigManager::GetConfig("world")->worldConfig().swimming = true;
  SpawnSeaCrateSystem spawn(contexts);
  spawn.Initialize();
  SetDelta(0.1f);
  spawn.Execute();
  // The 300 s would pay for three crates, but two fill the sea. The time left over is dropped,
  // which is why the timer reads 0 and not about 100.
  EXPECT_EQ(game().GetGroup(GameMatcher::SeaCrate()).count(), 2u);
  EXPECT_EQ(Building()->seaCrateBuilding().timer, 0);
  init.TearDown();
}

TEST_F(SeaCrateBuilding, AdvertBoostsExtendTheRunningOneAndCostAChance) {
  ActivateSeaCrateBoostSystem system(contexts);
  meta().SetSeaCrateBuilding(50, std::nullopt, 2);
  Building()->AddSeaCrateBuildingBoost(200, 900);
  Request(system, true);
  // The 300 s go onto both figures, 200 + 300 = 500 and 900 + 300 = 1200. Raising the maximum as
  // well keeps the remaining time within it.
  EXPECT_FLOAT_EQ(Building()->seaCrateBuildingBoost().remainingTime, 500);
  EXPECT_FLOAT_EQ(Building()->seaCrateBuildingBoost().maxTime, 1200);
  EXPECT_EQ(Building()->seaCrateBuilding().adChances, 1);
  EXPECT_EQ(Building()->seaCrateBuilding().timer, 50);
  EXPECT_FALSE(Building()->hasActivateSeaCrateBoost());

  // With no boost left to extend, the next request has to start one. It takes the second of the
  // two chances, so the request after it finds none.
  Building()->RemoveSeaCrateBuildingBoost();
  Request(system, true);
  EXPECT_FLOAT_EQ(Building()->seaCrateBuildingBoost().remainingTime, 300) << "a new boost of its own length";
  EXPECT_FLOAT_EQ(Building()->seaCrateBuildingBoost().maxTime, 300);
  Request(system, true);
  EXPECT_FLOAT_EQ(Building()->seaCrateBuildingBoost().remainingTime, 300) << "no chance left: dropped";
  EXPECT_EQ(Building()->seaCrateBuilding().adChances, 0);
  // A refused request is taken off as well; left in place it would still be pending at the next
  // run.
  EXPECT_FALSE(Building()->hasActivateSeaCrateBoost());
}

TEST_F(SeaCrateBuilding, APaidBoostIsGivenOnlyOnceItsPriceIsSpent) {
  ActivateSeaCrateBoostSystem system(contexts);
  // No advert chances at all, so the paid boost below cannot be leaning on them.
  meta().SetSeaCrateBuilding(0, std::nullopt, 0);
  CurrencyExtensions::SetCurrency(meta(), "diamond", 2);
  Request(system, false);
  EXPECT_FALSE(Building()->hasSeaCrateBuildingBoost()) << "short when served: nothing given";
  EXPECT_EQ(Diamonds(), 2) << "and nothing spent";
  EXPECT_FALSE(Building()->hasActivateSeaCrateBoost());

  CurrencyExtensions::SetCurrency(meta(), "diamond", 5);
  Request(system, false);
  // The price of 3 comes off once: 5 - 3 = 2.
  EXPECT_EQ(Diamonds(), 2);
  EXPECT_FLOAT_EQ(Building()->seaCrateBuildingBoost().remainingTime, 900);
  EXPECT_EQ(Building()->seaCrateBuilding().adChances, 0) << "a paid boost leaves the chances";
}

TEST_F(SeaCrateBuilding, ChancesReturnOnlyAtARefreshPastTheResetDate) {
  RefreshSeaCrateBuildingSystem refresh(contexts);
  const DateTime reset = Now().AddSeconds(60);
  meta().SetSeaCrateBuilding(7, reset, 0);
  Building()->isRefreshSeaCrateBuilding(true);
  // The request is there before the system starts, so Initialize has to handle it just as a later
  // Execute does.
  refresh.Initialize();
  EXPECT_EQ(Building()->seaCrateBuilding().adChances, 0) << "before the reset date";
  EXPECT_FALSE(Building()->isRefreshSeaCrateBuilding());

  Advance(60);  // exactly at the reset date: not yet past it
  Building()->isRefreshSeaCrateBuilding(true);
  refresh.Execute();
  EXPECT_EQ(Building()->seaCrateBuilding().adChances, 0);
  Advance(1);
  // 61 s have passed and the date is behind, but the run before used up the last request, so there
  // is nothing to act on.
  refresh.Execute();
  EXPECT_EQ(Building()->seaCrateBuilding().adChances, 0) << "only a refresh request restores them";
  Building()->isRefreshSeaCrateBuilding(true);
  refresh.Execute();
  EXPECT_EQ(Building()->seaCrateBuilding().adChances, 2);
  EXPECT_EQ(Building()->seaCrateBuilding().timer, 7);
  // The date moves on together with the chances. If it stayed in the past, each later refresh
  // would hand out two chances again.
  EXPECT_GT(*Building()->seaCrateBuilding().resetDate, Now());
  EXPECT_FALSE(Building()->isRefreshSeaCrateBuilding());
  refresh.TearDown();
}

TEST_F(SeaCrateBuilding, TheTowerStandsOnSlotOneOfTheMainIslandAndOnlyTheUnlockBringsTheHero) {
  CreateSeaCrateWorldBuildingSystem system(contexts);
  system.Initialize();
  GameEntity* hero = game().CreateEntity();
  hero->AddHero(false, engine::Vec2{});
  // Well away from the tower's place, so that a move can be told from staying.
  hero->AddPosition({1, 1, 0});
  Unlock();
  system.Execute();
  EXPECT_EQ(Tower(), nullptr) << "not on another island";

  game().ReplaceWorld("dv_world_main");
  // Unlocked a second time because the run on the other island has already dealt with the first
  // unlock, and the hero is moved only in a run that sees one.
  Unlock();
  system.Execute();
  GameEntity* tower = Tower();
  ASSERT_NE(tower, nullptr);
  EXPECT_TRUE(tower->isWorldBuilding());
  EXPECT_EQ(tower->prefab().path, "Prefabs/Buildings/LifeguardTower");
  EXPECT_NEAR(tower->position().value.x, 1.4722433f, 1e-5);
  EXPECT_NEAR(tower->position().value.y, -0.8500001f, 1e-5);
  EXPECT_EQ(hero->position().value, tower->position().value) << "moved in the unlock frame";

  tower->Destroy();
  hero->ReplacePosition({1, 1, 0});
  // Setting the same world again counts as a new entry. No unlock comes with it, so the tower is
  // rebuilt but the hero stays at (1, 1, 0).
  game().ReplaceWorld("dv_world_main");
  system.Execute();
  EXPECT_NE(Tower(), nullptr);
  EXPECT_EQ(hero->position().value, (engine::Vec3{1, 1, 0})) << "a later entry leaves the hero";
  system.TearDown();
}

}  // namespace
