/*
 * Checks when a plant-upgrade advert may be offered, driving one AdsHandlerService through the
 * shared Contexts. SetUp resets those contexts and seeds fresh stats and an advert config; the
 * tests then change stats, world, map step or config and ask CanShowUpgradePlantAds again. The
 * contexts outlive a single test, so TearDown resets them too.
 */
#include <gtest/gtest.h>

#include "ecs/Contexts.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/services/ads/ads.ecs.h"
#include "platform/engine/Engine.h"
#include "services/ads/AdsHandlerService.h"
#include "support/EngineFixture.h"

namespace {

class AdsHandlerServiceTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    contexts.meta().SetStats(StatsData{});
    // The fourth argument is the daily number: with 3, three adverts pass and the fourth check is
    // refused.
    contexts.config().SetAdConfig(0, 0, 0, 3, 0, nullptr);
  }
  void TearDown() override {
    contexts.Reset();
    EngineTest::TearDown();
  }
  StatsData& Stats() { return contexts.meta().stats().data; }

  Contexts& contexts = Contexts::sharedInstance();
  AdsHandlerService ads{nullptr, nullptr};
};

TEST_F(AdsHandlerServiceTest, PlantUpgradeAdvertsStopAtTheDailyNumberAndComeBackNextDay) {
  for (int watched = 0; watched < 3; ++watched) {
    EXPECT_TRUE(ads.CanShowUpgradePlantAds()) << watched;
    ads.WatchedUpgradePlantAds();
  }
  EXPECT_EQ(Stats().watchedPlantUpgradeAds, 3);
  EXPECT_FALSE(ads.CanShowUpgradePlantAds()) << "the fourth of the day";

  // The first check of a new day starts the count again.
  Stats().lastPlantUpgradeAdDay = Stats().lastPlantUpgradeAdDay.AddSeconds(-86'400);
  // This check also writes: finding an older stored day, it puts the count back to 0.
  EXPECT_TRUE(ads.CanShowUpgradePlantAds());
  EXPECT_EQ(Stats().watchedPlantUpgradeAds, 0);
  // Going back exactly 86,400 seconds keeps any time of day, so a zero remainder shows that
  // midnight was stored.
  EXPECT_EQ(Stats().lastPlantUpgradeAdDay.ticks % (int64_t{86'400} * DateTime::kTicksPerSecond), 0)
      << "a watched advert keeps the day, not the time";
}

TEST_F(AdsHandlerServiceTest, TheMainIslandOffersNoPlantUpgradeAdvertBeforeTheFifthMapStep) {
  struct Case {
    const char* world;
    int mapStep;
    bool allowed;
  };
  // Step 5 is the first one allowed in the main world; the farm world is allowed even at step 0.
  const Case cases[] = {{"dv_world_main", 4, false}, {"dv_world_main", 5, true}, {"dv_world_farm", 0, true}};
  for (const Case& c : cases) {
    contexts.game().ReplaceWorld(c.world);
    contexts.meta().ReplaceMapProgression(c.mapStep, 0);
    EXPECT_EQ(ads.CanShowUpgradePlantAds(), c.allowed) << c.world << " at step " << c.mapStep;
  }
  contexts.config().ReplaceAdConfig(0, 0, 0, 0, 0, nullptr);
  EXPECT_FALSE(ads.CanShowUpgradePlantAds()) << "no adverts configured";
}

}  // namespace
