/*
 * Drives the golden bush systems one at a time against a small config. They talk through data, not
 * calls: a meta record holds the chances, boost windows and reset date, requests are components or
 * flags on that record's entity, and a game timer counts the seed cycles. Dates and boosts follow
 * the wall clock, which Advance moves, while the seed timer grows by the delta from SetDelta, so a
 * test can move either without the other.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/unlocks/MetaFeatureUnlockExtensions.h"
#include "core/unlocks/MetaFeatures.h"
#include "game/island/board/BoardGameContextExtensions.h"
#include "game/island/golden_bush/ActivateGoldenBushBoostSystem.h"
#include "game/island/golden_bush/CreateGoldenBushBuildingSystem.h"
#include "game/island/golden_bush/GoldenBushExtensions.h"
#include "game/island/golden_bush/InitializeGoldenBushSystem.h"
#include "game/island/golden_bush/RefreshGoldenBushSystem.h"
#include "game/island/golden_bush/SpawnGoldenBushSystem.h"
#include "generated/ConfigContext.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameMatcher.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/unlocks/unlocks.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/island/golden_bush/golden_bush.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "platform/entities/Group.h"
#include "support/Currencies.h"
#include "tests/game/island/IslandFixture.h"

namespace {

// Rows from levels 1, 5 and 10; boosts of 100 s for an advert, 20 s paid.
constexpr const char* kBushes = R"json({"golden_bush": {"GoldenBushConfig": {
  "chancesResetCron": "0 0 * * *", "adChances": 2, "adBoostDuration": 100, "paidCost": 5,
  "paidCostCurrency": "diamond", "paidBoostDuration": 20, "boostMultiplier": 2, "goldenBushResourceMultiplier": 3,
  "levels": [{"level": 1, "duration": 10, "amountPerDuration": 4, "maxAmount": 6},
             {"level": 5, "duration": 20, "amountPerDuration": 1, "maxAmount": 8},
             {"level": 10, "duration": 30, "amountPerDuration": 2, "maxAmount": 10}]}}})json";

class GoldenBushSystems : public island_test::IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    ConfigManager::LoadJsonData(kBushes);
    meta().SetMetaFeatureUnlock({});
    diamonds = testing_support::MakeCurrency(contexts, "diamond", 0);
  }
  DateTime Now() { return DateTime::FromUnixSeconds(engine().wallClock().Now()); }
  void Advance(double seconds) { engine().wallClock().Advance(seconds); }
  void Unlock() { MetaFeatureUnlockExtensions::UnlockMetaFeature(meta(), MetaFeatures::GOLDEN_BUSH.ID()); }
  MetaEntity* Bushes() { return meta().goldenBushesEntity(); }
  // Replaces the whole record: what is left out is reset, so Record(20) also drops the boost
  // windows and the reset date.
  void Record(int32_t adChances, std::vector<std::pair<DateTime, DateTime>> boosts = {},
              std::optional<DateTime> reset = std::nullopt) {
    meta().ReplaceGoldenBushes(reset, adChances, std::move(boosts));
  }
  // The record must exist, since the request is laid on its entity. The system takes the request
  // off again whether it grants or refuses it, so the next one can be added.
  void Request(ActivateGoldenBushBoostSystem& system, bool isAd) {
    Bushes()->AddActivateGoldenBushBoost(isAd);
    system.Execute();
  }
  size_t Seeds() { return game().GetGroup(GameMatcher::GoldenSeed()).count(); }
  void StandSeeds(int n) {
    for (int i = 0; i < n; ++i) game().CreateEntity()->isGoldenSeed(true);
  }

  MetaEntity* diamonds = nullptr;
};

TEST_F(GoldenBushSystems, TheRowInForceIsTheLastWhoseLevelIsReached) {
  struct Case {
    int32_t playerLevel;
    int32_t rowLevel;  // 0: none
  };
  // Level 9 has reached rows 1 and 5 but not 10, so row 5 holds; level 0 has reached none and the
  // lookup returns null.
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{4, 1}, Case{5, 5}, Case{9, 5}, Case{10, 10}, Case{12, 10}}) {
    const auto* row = GoldenBushExtensions::GetGoldenBushLevelData(contexts.config(), c.playerLevel);
    EXPECT_EQ(row == nullptr ? 0 : row->level, c.rowLevel) << c.playerLevel;
  }
}

TEST_F(GoldenBushSystems, TheRecordComesWithTheUnlockAndChancesReturnOnlyAfterTheResetDate) {
  InitializeGoldenBushSystem init(contexts);
  RefreshGoldenBushSystem refresh(contexts);
  init.Initialize();
  refresh.Initialize();
  EXPECT_EQ(Bushes(), nullptr) << "locked";
  Unlock();
  init.Execute();
  ASSERT_NE(Bushes(), nullptr);
  const GoldenBushesComponent& made = Bushes()->goldenBushes();
  EXPECT_EQ(made.adChances, 2);
  EXPECT_TRUE(made.boosts.empty());
  ASSERT_TRUE(made.resetDate.has_value());
  // Copied out, because the record that made refers to is replaced below. The cron text means
  // midnight each day, so the date lies at most 86400 s ahead.
  const DateTime reset = *made.resetDate;
  EXPECT_GT(reset, Now());
  EXPECT_LE(reset.SecondsSince(Now()), 86400);

  Record(0, {}, reset);
  Advance(reset.SecondsSince(Now()));  // exactly at the reset date: not yet past it
  // The request is used up even though nothing is restored: the comparison is strict, and a
  // request made at the reset date itself comes too early.
  Bushes()->isRefreshGoldenBush(true);
  refresh.Execute();
  EXPECT_EQ(Bushes()->goldenBushes().adChances, 0);
  EXPECT_FALSE(Bushes()->isRefreshGoldenBush());

  Advance(1);
  refresh.Execute();
  EXPECT_EQ(Bushes()->goldenBushes().adChances, 0) << "only a refresh request restores them";
  // Now both conditions hold, a request and a date that has passed: the chances go back to 2 and
  // the reset date moves on into the future.
  Bushes()->isRefreshGoldenBush(true);
  refresh.Execute();
  EXPECT_EQ(Bushes()->goldenBushes().adChances, 2);
  EXPECT_GT(*Bushes()->goldenBushes().resetDate, Now());
  EXPECT_FALSE(Bushes()->isRefreshGoldenBush());
  init.TearDown();
  refresh.TearDown();
}

TEST_F(GoldenBushSystems, BoostWindowsStartNowTheNewestCountsAndTenAreKept) {
  ActivateGoldenBushBoostSystem system(contexts);
  meta().SetGoldenBushes(std::nullopt, 20, {});
  const DateTime t0 = Now();
  Request(system, true);
  Advance(10);
  Request(system, false);  // not affordable: dropped
  EXPECT_EQ(Bushes()->goldenBushes().boosts.size(), 1u);
  CurrencyExtensions::SetCurrency(meta(), "diamond", 7);
  Request(system, false);
  EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "diamond"), 2);
  const auto& boosts = Bushes()->goldenBushes().boosts;
  ASSERT_EQ(boosts.size(), 2u);
  EXPECT_EQ(boosts[0], std::make_pair(t0, t0.AddSeconds(100)));
  EXPECT_EQ(boosts[1], std::make_pair(t0.AddSeconds(10), t0.AddSeconds(30))) << "starts now, its own length";
  EXPECT_EQ(Bushes()->goldenBushes().adChances, 19) << "a paid boost leaves the chances";
  double remaining = 0, total = 0;
  // Windows (now-10, now+100) then (now-5, now+20): the newer one counts.
  Record(5, {{Now().AddSeconds(-10), Now().AddSeconds(100)}, {Now().AddSeconds(-5), Now().AddSeconds(20)}});
  // Windows are neither added up nor compared by length: although the older one runs 80 s longer,
  // the last in the list gives 20 left of 5 + 20 = 25.
  EXPECT_TRUE(GoldenBushExtensions::IsGoldenBushBoosterActive(meta(), Now(), remaining, total));
  EXPECT_DOUBLE_EQ(remaining, 20);
  EXPECT_DOUBLE_EQ(total, 25);

  Record(20);
  // With the first request at s, the others follow up to s + 10 and the clock ends at s + 11.
  // Eleven windows are one too many, so s is dropped and the front is s + 1, ten seconds ago; the
  // chances go from 20 to 9.
  for (int i = 0; i < 11; ++i) {
    Request(system, true);
    Advance(1);
  }
  ASSERT_EQ(Bushes()->goldenBushes().boosts.size(), 10u);
  EXPECT_EQ(Bushes()->goldenBushes().boosts.front().first, Now().AddSeconds(-10)) << "the oldest went";
  EXPECT_EQ(Bushes()->goldenBushes().adChances, 9);
  EXPECT_FALSE(Bushes()->hasActivateGoldenBushBoost());

  Record(0);
  Request(system, true);
  EXPECT_TRUE(Bushes()->goldenBushes().boosts.empty()) << "no chance left: dropped";
  EXPECT_EQ(Bushes()->goldenBushes().adChances, 0);
  EXPECT_FALSE(Bushes()->hasActivateGoldenBushBoost());
  EXPECT_FALSE(GoldenBushExtensions::IsGoldenBushBoosterActive(meta(), Now(), remaining, total));
  // Both outputs are written even when no boost runs. A total of 1 lets a caller divide the
  // remaining time by it and get 0.
  EXPECT_EQ(remaining, 0);
  EXPECT_EQ(total, 1);
}

TEST_F(GoldenBushSystems, APaidBoostWithInfiniteDiamondsIsGivenAndCostsNothing) {
  ActivateGoldenBushBoostSystem system(contexts);
  meta().SetGoldenBushes(std::nullopt, 0, {});
  // The balance and the chances are both 0, so the infinite currency alone makes this boost
  // possible, and the balance must not go below 0 for it.
  diamonds->AddInfiniteCurrency(60);
  Request(system, false);
  EXPECT_EQ(Bushes()->goldenBushes().boosts.size(), 1u);
  EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "diamond"), 0);
}

TEST_F(GoldenBushSystems, CyclesSpawnUpToTheMaximumAndStopTheTimerWhenFull) {
  SpawnGoldenBushSystem system(contexts);
  // The delta is added before the timer is compared, and a cycle needs more than 10. From 9.5 the
  // timer comes to 10.5: with none standing 4 grow and 0.5 is kept; with 3 standing the maximum
  // lets 3 grow, and being full sets the timer to 0. From 9 it comes to exactly 10 and waits.
  struct Case {
    const char* name;
    int standing;
    double timer;
    float delta;
    size_t seeds;  // standing afterwards
    double timerAfter;
  };
  // Row 1: duration 10, 4 a cycle, at most 6.
  for (const Case& c : {Case{"a finished cycle fills the rest", 3, 9.5, 1, 6, 0},
                        Case{"a whole cycle below the maximum", 0, 9.5, 1, 4, 0.5},
                        Case{"exactly the duration spawns nothing", 0, 9, 1, 0, 10},
                        Case{"full: the timer stands", 6, 9.5, 1, 6, 9.5}}) {
    for (GameEntity* e : game().GetGroup(GameMatcher::GoldenSeed()).GetEntities<GameEntity>()) e->Destroy();
    StandSeeds(c.standing);
    if (game().hasGoldenBushTimer()) game().RemoveGoldenBushTimer();
    game().SetGoldenBushTimer(c.timer);
    SetDelta(c.delta);
    system.Execute();
    EXPECT_EQ(Seeds(), c.seeds) << c.name;
    EXPECT_NEAR(game().goldenBushTimer().timer, c.timerAfter, 1e-4) << c.name;
    EXPECT_EQ(game().goldenBushTimerEntity()->isSpawningGoldenBushes(), c.seeds > static_cast<size_t>(c.standing))
        << c.name;
  }
}

TEST_F(GoldenBushSystems, SeedsTakeOnlyFreePlacesAndTheCyclesDueWaitForOne) {
  SpawnGoldenBushSystem system(contexts);
  // With no time passing, every change to the timer below comes from cycles being spent or cut.
  SetDelta(0);
  // The fixture's board holds 12 plants; row 1: duration 10, 4 a cycle, at most 6.
  std::vector<GameEntity*> plants;
  for (int i = 0; i < 10; ++i) plants.push_back(BoardGameContextExtensions::CreatePlant(game(), "pa_a", {0, 0}, false));
  const auto count = [&] { return BoardGameContextExtensions::GetCurrentMaterialAmountInBoard(game()); };
  // One cycle is due and would bring 4, but 10 of 12 places are taken, so 2 grow. The cycle still
  // costs its full length: 10.5 - 10 = 0.5.
  game().SetGoldenBushTimer(10.5);
  system.Execute();
  EXPECT_EQ(Seeds(), 2u) << "two places free";
  EXPECT_EQ(count(), 12);
  EXPECT_NEAR(game().goldenBushTimer().timer, 0.5, 1e-9) << "the cycle is spent, the bushes not full";

  // A day away on a full board: nothing grows, the cycles that fill the
  // bushes (one more) and the one running wait.
  game().ReplaceGoldenBushTimer(86400);
  system.Execute();
  EXPECT_EQ(Seeds(), 2u);
  EXPECT_EQ(count(), 12);
  // The bushes lack 6 - 2 = 4, which one cycle brings, so of the 8640 cycles in a day just that
  // one is kept: 10 for it and 10 for the one running make 20.
  EXPECT_DOUBLE_EQ(game().goldenBushTimer().timer, 20);

  // Places come free as the hero harvests: the waiting cycles take them.
  for (int i = 0; i < 6; ++i) plants[i]->Destroy();
  system.Execute();
  // The board went from 12 to 6, and a waiting cycle adds 4 seeds to the 2 standing: 6 seeds, 10
  // on the board. Full bushes drop the rest of the timer.
  EXPECT_EQ(Seeds(), 6u) << "the bushes are full";
  EXPECT_EQ(count(), 10);
  EXPECT_EQ(game().goldenBushTimer().timer, 0);
}

TEST_F(GoldenBushSystems, ABoostRunsTheTimerFasterAndNoTimerMeansNoSeeds) {
  SpawnGoldenBushSystem system(contexts);
  SetDelta(1);
  system.Execute();
  EXPECT_EQ(Seeds(), 0u);
  game().SetGoldenBushTimer(0);
  meta().SetGoldenBushes(std::nullopt, 0, std::vector{std::make_pair(Now(), Now().AddSeconds(100))});
  system.Execute();
  // The boost multiplies the delta: 1 x 2 = 2. In the next step 9.5 + 2 = 11.5 passes the duration
  // of 10 and a cycle of 4 comes. The window counts although no chances are left.
  EXPECT_NEAR(game().goldenBushTimer().timer, 2, 1e-6);
  game().ReplaceGoldenBushTimer(9.5);
  system.Execute();
  ASSERT_EQ(Seeds(), 4u);
  for (GameEntity* e : game().GetGroup(GameMatcher::GoldenSeed()).GetEntities<GameEntity>()) {
    EXPECT_TRUE(e->isPlant());
    EXPECT_EQ(e->configId().id, "pa_a");
  }
}

TEST_F(GoldenBushSystems, TheBuildingStandsOnSlotZeroAndTheUnlockBringsTheHero) {
  CreateGoldenBushBuildingSystem system(contexts);
  system.Initialize();
  GameEntity* hero = game().CreateEntity();
  hero->AddHero(false, engine::Vec2{});
  hero->AddPosition({1, 1, 0});
  game().ReplaceWorld("dv_world_main");
  system.Execute();
  EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(game(), CreateGoldenBushBuildingSystem::kUniqueId), nullptr);
  Unlock();
  // The unlock comes while the world is already entered, so this Execute both makes the building
  // and moves the hero from (1, 1) to its place.
  system.Execute();
  GameEntity* bush = ContextsExtensions::GetEntityWithUniqueId(game(), CreateGoldenBushBuildingSystem::kUniqueId);
  ASSERT_NE(bush, nullptr);
  EXPECT_TRUE(bush->isWorldBuilding());
  EXPECT_EQ(bush->position().value, (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(bush->prefab().path, "Prefabs/Buildings/GoldenBush");
  EXPECT_EQ(hero->position().value, (engine::Vec3{0, 0, 0})) << "moved in the unlock frame";

  // Left and entered again: made again, the hero stays where entry put him.
  bush->Destroy();
  hero->ReplacePosition({1, 1, 0});
  // Setting the same world name again counts as a new entry. The building is made anew, but moving
  // the hero belongs to the unlock, so he keeps (1, 1).
  game().ReplaceWorld("dv_world_main");
  system.Execute();
  EXPECT_NE(ContextsExtensions::GetEntityWithUniqueId(game(), CreateGoldenBushBuildingSystem::kUniqueId), nullptr);
  EXPECT_EQ(hero->position().value, (engine::Vec3{1, 1, 0}));
  system.TearDown();
}

}  // namespace
