/*
 * Checks how an absence is credited to the timers of the meta, world and map contexts. The three
 * main entry points take the save date, measure up to the wall clock and remember how far they
 * have counted, so a repeated resume adds nothing. That memory lies outside the contexts, which is
 * why loops over cases clear it and replace the components before each run. The booster, producer
 * and pet functions are given a number of seconds instead and need no clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "game/island/offline/OfflineTimeExtensions.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigContext.h"
#include "generated/MetaMatcher.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/events/balloon/balloon.ecs.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/island/growth_speed_booster/growth_speed_booster.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/island/premium_land/premium_land.ecs.h"
#include "generated/game/island/production/production.ecs.h"
#include "generated/game/island/production_booster/production_booster.ecs.h"
#include "generated/game/island/sea_crates/sea_crates.ecs.h"
#include "generated/game/map/map/map.ecs.h"
#include "generated/game/map/map_buildings/map_buildings.ecs.h"
#include "generated/game/shop/daily_rewards/daily_rewards.ecs.h"
#include "generated/game/shop/repeating_offers/repeating_offers.ecs.h"
#include "tests/game/world/orders/OrderFixture.h"

namespace {

using OfflineTimeExtensions::PetGain;

constexpr double kStart = 1767225600;  // 2026-01-01T00:00:00Z

class OfflineTime : public orders_testing::OrderTest {
 protected:
  void SetUp() override {
    OrderTest::SetUp();
    // A date left by an earlier test would shorten or cancel the interval this one expects to be
    // credited.
    OfflineTimeExtensions::ClearLastDate();
    // The clock starts at the save date, so there is no time away until a test asks for it.
    AwayFor(0);
  }
  void TearDown() override {
    OfflineTimeExtensions::ClearLastDate();
    OrderTest::TearDown();
  }
  // The clock reads `seconds` after the save date.
  void AwayFor(double seconds) { engine().wallClock().SetManual(kStart + seconds); }
  static DateTime Saved() { return DateTime::FromUnixSeconds(kStart); }
  void EquipPet() { meta().CreateEntity()->AddEquippedItem("Pet", 0); }
  // Counts the entities holding a request, so a second request made beside a pending one would
  // show as 2.
  int RepeatingOfferRequests() {
    return static_cast<int>(meta().GetGroup(MetaMatcher::RefreshRepeatingOffers()).count());
  }
};

TEST_F(OfflineTime, TwoResumesWithoutASaveApplyEachIntervalOnce) {
  meta().SetSeedRain(0, BoosterState::READY);
  meta().SetSeaCrateBuilding(0, std::nullopt, 0);
  meta().SetBalloonSpawner(500, {}, false, DateTime{});
  meta().SetDailyReward(0, 0, DateTime{}, 0);
  game().SetSpawnPlantTimer(0);
  AwayFor(100);
  for (int resume = 0; resume < 2; ++resume) {
    // Both flags are lowered before each resume, so finding them raised afterwards proves that
    // this resume raised them.
    meta().dailyRewardEntity()->isRefreshDailyRewardDay(false);
    meta().seaCrateBuildingEntity()->isRefreshSeaCrateBuilding(false);
    OfflineTimeExtensions::MetaOfflineTime(Saved());
    OfflineTimeExtensions::WorldOfflineTime("dv_world_main", Saved());
    EXPECT_TRUE(meta().dailyRewardEntity()->isRefreshDailyRewardDay()) << "refreshes run on every resume";
    EXPECT_TRUE(meta().seaCrateBuildingEntity()->isRefreshSeaCrateBuilding());
  }
  // Both resumes cover the same 100 s. The second finds them already counted, so the timer reads
  // 100 and not 200.
  EXPECT_FLOAT_EQ(meta().seedRain().timer, 100);
  EXPECT_DOUBLE_EQ(meta().seaCrateBuilding().timer, 100) << "the crate building is credited once";
  // This one counts down: 500 - 100 = 400.
  EXPECT_DOUBLE_EQ(meta().balloonSpawner().cooldown, 400) << "the balloon cooldown is credited once";
  EXPECT_FLOAT_EQ(game().spawnPlantTimer().timer, 100);
  EXPECT_EQ(RepeatingOfferRequests(), 1) << "one request stays pending";

  // Another world applies its own interval, though it is older.
  AwayFor(150);
  // From 50 to 150 is another 100 s, which takes the timer from 100 to 200. The main world had
  // already counted up to 100, so a date shared between worlds would have credited only 50 s here.
  OfflineTimeExtensions::WorldOfflineTime("w_side", DateTime::FromUnixSeconds(kStart + 50));
  EXPECT_FLOAT_EQ(game().spawnPlantTimer().timer, 200);
  // After a save the next interval counts again.
  OfflineTimeExtensions::MetaOfflineTime(DateTime::FromUnixSeconds(kStart + 120));
  // The new save is at 120 and the clock at 150, so 30 s are added to the 100 already there.
  EXPECT_FLOAT_EQ(meta().seedRain().timer, 130);
}

TEST_F(OfflineTime, SeaCrateBoostCountsAtItsMultiplierWhileItLasts) {
  ASSERT_TRUE(ConfigManager::LoadJsonData(R"json({"sea_crates": {"SeaCrateConfig": {"boostMultiplier": 2}}})json"));
  struct Case {
    float remaining;
    double timer;
  };
  const Case cases[] = {
      {40, 140},   // 40 s at x2 and 60 s plain
      {500, 200},  // the whole absence at x2
      {-20, 100},  // run out already: plain time
  };
  for (const Case& c : cases) {
    OfflineTimeExtensions::ClearLastDate();
    // The crate timer goes back to 0, so each case reads only its own credit.
    meta().ReplaceSeaCrateBuilding(0, std::nullopt, 0);
    meta().seaCrateBuildingEntity()->ReplaceSeaCrateBuildingBoost(c.remaining, 600);
    AwayFor(100);
    OfflineTimeExtensions::MetaOfflineTime(Saved());
    EXPECT_DOUBLE_EQ(meta().seaCrateBuilding().timer, c.timer) << c.remaining;
    // The boost loses the whole absence and may go below zero: 40 s left becomes -60, and -20
    // becomes -120.
    EXPECT_FLOAT_EQ(meta().seaCrateBuildingEntity()->seaCrateBuildingBoost().remainingTime, c.remaining - 100);
  }
}

TEST_F(OfflineTime, MapBuildingsAndTheChestCountDownOncePerInterval) {
  GameEntity* building = game().CreateEntity();
  building->AddMapBuildingInProgress(500);
  game().SetDiamondChestTimer(50);
  AwayFor(100);
  OfflineTimeExtensions::MapOfflineTime(Saved());
  // The same interval again. If it were counted twice, the building would read 300 and the chest
  // -150.
  OfflineTimeExtensions::MapOfflineTime(Saved());
  EXPECT_DOUBLE_EQ(building->mapBuildingInProgress().remainingTime, 400);
  // The chest timer is not held at zero: 50 - 100 = -50.
  EXPECT_DOUBLE_EQ(game().diamondChestTimer().remainingTime, -50);
}

TEST_F(OfflineTime, NoTimeAwayAppliesOnlyTheRefreshes) {
  meta().SetSeedRain(0, BoosterState::READY);
  meta().SetBalloonSpawner(500, {}, false, DateTime{});
  AwayFor(-30);  // the clock went back
  // Taken as it stands, the interval of -30 s would raise the cooldown from 500 to 530. It counts
  // as zero instead, and the refresh request is still made.
  OfflineTimeExtensions::MetaOfflineTime(Saved());
  EXPECT_FLOAT_EQ(meta().seedRain().timer, 0);
  EXPECT_DOUBLE_EQ(meta().balloonSpawner().cooldown, 500);
  EXPECT_EQ(RepeatingOfferRequests(), 1);
}

// A date that did not read comes back unset; one from before any save of
// the game, or ahead of the clock, is no more to be trusted.
TEST_F(OfflineTime, ADateThatDoesNotReadOrLiesAheadGivesNoTimeAway) {
  struct Case {
    DateTime saved;
    const char* what;
  };
  // The clock still stands at kStart, where SetUp left it, so the last date is an hour in its
  // future.
  const Case cases[] = {
      {DateTime{}, "unset, as a date that does not read"},
      {*DateTime::ParseIso("1900-01-01T00:00:00Z"), "1900"},
      {*DateTime::ParseIso("1959-12-31T00:00:00Z"), "before an int of seconds reaches"},
      {DateTime::FromUnixSeconds(kStart + 3600), "an hour ahead"},
  };
  for (const Case& c : cases) {
    OfflineTimeExtensions::ClearLastDate();
    meta().ReplaceSeedRain(0, BoosterState::READY);
    meta().ReplaceBalloonSpawner(500, {}, false, DateTime{});
    game().ReplaceSpawnPlantTimer(0);
    game().ReplaceDiamondChestTimer(50);
    GameEntity* plant = game().CreateEntity();
    // The plant is 2 s into a growth of 10 s, so any credited time would show as a higher current
    // time.
    plant->AddPlantProducing(10, 2);
    OfflineTimeExtensions::MetaOfflineTime(c.saved);
    OfflineTimeExtensions::WorldOfflineTime("dv_world_main", c.saved);
    OfflineTimeExtensions::MapOfflineTime(c.saved);
    EXPECT_EQ(OfflineTimeExtensions::TimeAway(c.saved, LevelRecord::UtcNow()), 0) << c.what;
    EXPECT_FLOAT_EQ(meta().seedRain().timer, 0) << c.what;
    EXPECT_DOUBLE_EQ(meta().balloonSpawner().cooldown, 500) << c.what;
    EXPECT_FLOAT_EQ(game().spawnPlantTimer().timer, 0) << c.what;
    EXPECT_DOUBLE_EQ(game().diamondChestTimer().remainingTime, 50) << c.what;
    EXPECT_FLOAT_EQ(plant->plantProducing().currentTime, 2) << c.what;
    // Plants are made afresh for each case, and one left behind would take part in the next.
    plant->Destroy();
  }
}

// Every timer the time away feeds is settled within a year: a longer
// absence counts as one, and the float timers keep their step.
TEST_F(OfflineTime, AnAbsencePastAYearCountsAsAYear) {
  constexpr double kDay = 86400;
  struct Case {
    double away, counted;
  };
  // 3650 days come out as 365, while 190 and 365 days pass unchanged, so the cap bites only beyond
  // a year.
  const Case cases[] = {{kDay, kDay}, {190 * kDay, 190 * kDay}, {365 * kDay, 365 * kDay}, {3650 * kDay, 365 * kDay}};
  for (const Case& c : cases) {
    OfflineTimeExtensions::ClearLastDate();
    AwayFor(c.away);
    meta().ReplaceBalloonSpawner(0, {}, false, DateTime{});
    // The state matters here, since an active booster would not advance at all.
    meta().ReplaceSeedRain(0, BoosterState::RECHARGE);
    game().ReplaceSpawnPlantTimer(0);
    GameEntity* plant = game().CreateEntity();
    plant->AddPlantProducing(10, 2);
    EXPECT_DOUBLE_EQ(OfflineTimeExtensions::TimeAway(Saved(), LevelRecord::UtcNow()), c.counted) << c.away;
    OfflineTimeExtensions::MetaOfflineTime(Saved());
    OfflineTimeExtensions::WorldOfflineTime("w_side", Saved());
    // The cooldown starts at 0 and has no floor, so it shows the counted seconds with a minus
    // sign, down to -31536000 for a full year.
    EXPECT_DOUBLE_EQ(meta().balloonSpawner().cooldown, -c.counted) << c.away;
    // The float timers stop at a tighter limit than the absence itself: 190 days away still add
    // only 86400 s.
    EXPECT_FLOAT_EQ(game().spawnPlantTimer().timer, static_cast<float>(kDay)) << "a day of spawn time fills any board";
    EXPECT_FLOAT_EQ(meta().seedRain().timer, static_cast<float>(kDay)) << "a day is past any recharge";
    // Growth starts at 2 and stops at its length of 10, however long the absence.
    EXPECT_FLOAT_EQ(plant->plantProducing().currentTime, 10) << "grown, and no further";
    plant->Destroy();
  }
}

TEST_F(OfflineTime, RunningBoostersDoNotAdvance) {
  meta().SetSeedRain(5, BoosterState::ACTIVE);
  meta().SetDoubleSeed(5, BoosterState::RECHARGE);
  meta().SetGiantBooster(5, BoosterState::READY);
  // The seconds are passed in directly, so neither the clock nor the remembered date plays a part.
  // Recharging and ready boosters go from 5 to 25, and the active one stays at 5.
  OfflineTimeExtensions::BoosterOfflineTime(20, meta());
  EXPECT_FLOAT_EQ(meta().seedRain().timer, 5);
  EXPECT_FLOAT_EQ(meta().doubleSeed().timer, 25);
  EXPECT_FLOAT_EQ(meta().giantBooster().timer, 25);
}

TEST_F(OfflineTime, PetGainFollowsTheOrderRowAndIdleGain) {
  MakePlants(5);
  EquipPet();
  struct Case {
    float away;
    int32_t minReq, maxReq;
    double idleGain;
    int32_t gain;
  };
  // The rows fit an hourly rate of 0.75 × minReq + 0.25 × maxReq. For 20 and 60 that is 15 + 15 =
  // 30, so two counted hours give 60. For 40 and 80 it is 30 + 20 = 50. At 30 an hour 599 s would
  // already earn 4, so the 0 in the first row comes from the minimum absence and not from
  // rounding.
  const Case cases[] = {
      {599, 20, 60, 1, 0},          // too short to count
      {3 * 3600, 20, 60, 1, 60},    // counted up to two hours
      {3 * 3600, 20, 60, 1.5, 90},  // the hero's idle gain multiplies
      {3600, 40, 80, 1, 50},       {3600, 40, 80, 1.5, 75},
  };
  for (const Case& c : cases) {
    // The row is changed in place, so each case has to set both ends of the range.
    Row().orderMinReq = c.minReq;
    Row().orderMaxReq = c.maxReq;
    SetHeroStat(HeroStatTypes::IDLE_GAIN, c.idleGain);
    const PetGain pet = OfflineTimeExtensions::PetIdleGain(c.away);
    EXPECT_EQ(pet.gain, c.gain) << c.away << " s, idle gain " << c.idleGain;
  }
}

TEST_F(OfflineTime, PetGainNeedsAPet) {
  MakePlants(5);
  EXPECT_EQ(OfflineTimeExtensions::PetIdleGain(3600).gain, 0);
  // -1 means the kind has no entry at all, which is stricter than an amount of 0.
  EXPECT_EQ(Stored("pa_a"), -1) << "nothing is stored";
}

TEST_F(OfflineTime, AllMaterialsSpreadsTheGainOverRandomKinds) {
  MakePlants(5);
  EquipPet();
  Row().orderMinReq = 4;
  Row().orderMaxReq = 0;
  SetHeroStat(HeroStatTypes::IDLE_GAIN, 1);
  GameEntity* order = game().CreateEntity();
  // The order names no single kind, which selects the path that spreads the gain. Its amount of 9
  // does not set the gain.
  order->AddOrder(orders_testing::Requirements{{"all_materials", 9}});
  order->isCustomerOrder(true);
  // 3600 s of (0.75 × 4) per hour: a gain of 3.
  const PetGain pet = OfflineTimeExtensions::PetIdleGain(3600);
  ASSERT_EQ(pet.gain, 3);
  // The gain is shared out one by one to three different kinds, not given in full to each.
  ASSERT_EQ(pet.materials.size(), 3u);
  int total = 0;
  // A kind without an entry reads -1, so it is raised to 0 to keep the sum right.
  for (char kind = 'a'; kind <= 'e'; ++kind) total += std::max(Stored(std::string("pa_") + kind), 0);
  EXPECT_EQ(total, 3);
  for (const std::string& id : pet.materials) EXPECT_EQ(Stored(id), 1) << id;
  EXPECT_DOUBLE_EQ(pet.duration, 3600);
}

TEST_F(OfflineTime, PetGainWithoutPlantOrdersFillsUpToEightKinds) {
  // More kinds than the eight that can be filled, so the limit is what decides the count below.
  MakePlants(10);
  EquipPet();
  SetHeroStat(HeroStatTypes::IDLE_GAIN, 1);
  // The rate is 0.75 × 3 + 0.25 × 5 = 3.5 an hour, so 700 s earn about 0.68, which is cut to 0.
  const PetGain pet = OfflineTimeExtensions::PetIdleGain(700);  // 700 s of the row's (3, 5): gain 0
  EXPECT_EQ(pet.gain, 0);
  Row().orderMinReq = 40;
  Row().orderMaxReq = 80;
  const PetGain more = OfflineTimeExtensions::PetIdleGain(3600);
  EXPECT_EQ(more.gain, 50);
  EXPECT_EQ(more.materials.size(), 8u);
  // Here every chosen kind receives the whole gain of 50, unlike an order for all materials, which
  // splits it.
  for (const std::string& id : more.materials) EXPECT_EQ(Stored(id), 50) << id;
}

TEST_F(OfflineTime, ProductionBoosterLengthensTheHeadsOfEstablishedProducers) {
  ASSERT_TRUE(ConfigManager::LoadJsonData(R"json({"booster_npc": {"ProductionBoosterNPCConfig": {
      "boostMultiplier": 3, "addDuration": 600, "maxDuration": 3600}}})json"));
  // The booster has 50 s left, less than the 200 s absence, so only part of the time is
  // multiplied.
  game().SetProductionBoosterNPC(50);
  MetaEntity* established = meta().CreateEntity();
  established->isProducer(true);
  established->isEstablished(true);
  established->AddProduce({{"df_product_bread", 1}, {"df_product_raspberry_juice", 0}});
  // Same head product but not established, so its timer must stay at 1.
  MetaEntity* idle = meta().CreateEntity();
  idle->isProducer(true);
  idle->AddProduce({{"df_product_bread", 1}});
  OfflineTimeExtensions::ProducersOfflineTime(200, meta(), game());
  // The head already stood at 1, so the sum is 1 + 150 + 50 × 3 = 301.
  EXPECT_FLOAT_EQ(established->produce().products[0].timer, 301) << "150 s plus 50 s at x3";
  EXPECT_FLOAT_EQ(established->produce().products[1].timer, 0) << "only the head advances";
  EXPECT_FLOAT_EQ(idle->produce().products[0].timer, 1);
  // The booster stops at zero instead of going to -150, unlike the sea crate boost, which may turn
  // negative.
  EXPECT_DOUBLE_EQ(game().productionBoosterNPC().remainingTime, 0);
}

TEST_F(OfflineTime, GrowthWindowsCountWhereTheyOverlapTheAbsence) {
  struct Case {
    double start, end;
    float timer;
  };
  // Start and end are seconds from the save, and the absence runs from 0 to 1000. The seconds a
  // window shares with it count once more: 200 to 500 shares 300, so the timer reads 1300.
  const Case cases[] = {
      {-500, 2000, 2000},  // over the whole absence: doubled
      {-500, -10, 1000},   // before it
      {1100, 3000, 1000},  // after it
      {200, 500, 1300},
  };
  for (const Case& c : cases) {
    OfflineTimeExtensions::ClearLastDate();
    game().ReplaceSpawnPlantTimer(0);
    meta().ReplaceGrowthSpeedBooster(
        {{DateTime::FromUnixSeconds(kStart + c.start), DateTime::FromUnixSeconds(kStart + c.end)}});
    AwayFor(1000);
    OfflineTimeExtensions::WorldOfflineTime("w_side", Saved());
    EXPECT_FLOAT_EQ(game().spawnPlantTimer().timer, c.timer) << c.start << " to " << c.end;
  }
}

TEST_F(OfflineTime, PremiumLandCountsOnlyTodaysRecord) {
  ASSERT_TRUE(ConfigManager::LoadJsonData(R"json({"premium_land": {"PremiumLandConfig": {"spawnData": {
      "crate": {"spawnInterval": 100, "offlineTime": 1000, "maxObject": 3}}}}})json"));
  struct Case {
    double recordDay;  // seconds from the save to the record's date
    double away;
    double timer;
  };
  // The credit is not the absence itself: 500 s hold five intervals of 100 yet give only one, and
  // 5000 s give 300, which is the maximum of 3 objects at 100 each.
  const Case cases[] = {
      {0, 50, 0},        // not a whole interval
      {0, 500, 100},     // one interval
      {0, 5000, 300},    // long enough for every object
      {-86400, 500, 0},  // yesterday's record
  };
  for (const Case& c : cases) {
    OfflineTimeExtensions::ClearLastDate();
    // The record is stamped an hour into its day while the clock may read only 50 s past midnight,
    // so what has to match is the day and not the time.
    meta().ReplacePremiumLand(DateTime::FromUnixSeconds(kStart + c.recordDay + 3600),
                              {{"crate", PremiumLandComponent_SpawnData{0, 0}}});
    AwayFor(c.away);
    OfflineTimeExtensions::WorldOfflineTime("dv_world_main", Saved());
    EXPECT_DOUBLE_EQ(meta().premiumLand().spawnData.at("crate").timer, c.timer) << c.recordDay << ", " << c.away;
  }
}

}  // namespace
