/*
 * Drives the golden TV bonus by hand: the tests change components in the meta context, run
 * GoldenTVSystem themselves, then read the result from the hero's order price multiplier, the
 * GoldenTV component and the view model. Watches raise the multiplier up to a maximum that a
 * purchase lifts, and a countdown takes the bonus away again. The contexts are one shared
 * instance, so the fixture resets them before and after a test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/config/ConfigManager.h"
#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "game/events/golden_tv/GoldenTVExtensions.h"
#include "game/events/golden_tv/GoldenTVSystem.h"
#include "game/events/golden_tv/GoldenTVViewModel.h"
#include "game/events/golden_tv/IncreaseGoldenTVMaxAmountVSF.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/game/events/golden_tv/golden_tv.ecs.h"
#include "support/EngineFixture.h"

namespace {

class GoldenTVTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    ASSERT_TRUE(ConfigManager::LoadJsonData(R"js({"golden_tv": {"GoldenTVConfig": {"unlockLevel": 4,
        "extraGoldPercentagePerVideo": 0.1, "maxRewardedAmount": 4, "maxRewardedAmountWithPurchase": 6,
        "duration": 2}}})js"));
    hero = contexts.meta().CreateEntity();
    hero->AddUnitStats({});
    hero->isHeroStats(true);
    // The bonus adds to this base of 1: two watches at 0.1 give 1.2, and 1 must be left once the
    // countdown is over.
    UnitStatExtensions::SetBaseValue(hero->unitStats(), HeroStatTypes::ORDER_PRICE_MULTIPLIER, 1);
  }
  void TearDown() override {
    contexts.Reset();
    EngineTest::TearDown();
  }
  double Multiplier() {
    return UnitStatExtensions::GetStatFinalValue(hero->unitStats(), HeroStatTypes::ORDER_PRICE_MULTIPLIER);
  }

  Contexts& contexts = Contexts::sharedInstance();
  MetaEntity* hero = nullptr;
};

TEST_F(GoldenTVTest, ItUnlocksAtItsLevelAndEachWatchRaisesOrderGoldUntilTheCountdownEnds) {
  MetaContext& meta = contexts.meta();
  meta.SetPlayerLevel(3);
  GoldenTVSystem system(contexts);
  system.Initialize();
  EXPECT_FALSE(meta.hasGoldenTV());
  // Level 3 was one short of unlockLevel, so Initialize made no TV; it appears in the Execute
  // after the level reaches 4.
  meta.ReplacePlayerLevel(4);
  system.Execute();
  ASSERT_TRUE(meta.hasGoldenTV());

  GoldenTVExtensions::AddToGoldenTV(meta);
  GoldenTVExtensions::AddToGoldenTV(meta);
  RunFrames(1);
  system.Execute();
  EXPECT_NEAR(Multiplier(), 1.2, 1e-6);
  GoldenTVViewModel model;
  model.Initialize(BindingValue());
  EXPECT_EQ(model.CurrentPercentage(), "20%");
  EXPECT_EQ(model.MaxPercentage(), "40%");
  EXPECT_EQ(model.IncreasedMax(), "60%");
  EXPECT_EQ(model.Stages(), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_TRUE(model.IsActive());

  // Two seconds of countdown, then the watches go and so does the bonus.
  RunFrames(121);
  // RunFrames does not run this system, so the countdown is spent by these calls. At a sixtieth of
  // a second each, 121 of them pass the 2 seconds by one frame.
  for (int i = 0; i < 121; ++i) system.Execute();
  EXPECT_EQ(meta.goldenTV().watchedAmount, 0);
  system.Execute();
  EXPECT_NEAR(Multiplier(), 1, 1e-9);
  // A watch after the end starts again from one.
  GoldenTVExtensions::AddToGoldenTV(meta);
  EXPECT_EQ(meta.goldenTV().watchedAmount, 1);
  model.Destroy();
  system.TearDown();
}

TEST_F(GoldenTVTest, AtTheMaximumAWatchOnlyRestartsTheCountdownUntilTheLargerTVIsBought) {
  MetaContext& meta = contexts.meta();
  // With four watches and half a second left, another watch must not become a fifth, yet it puts
  // the timer back to the full 2 seconds.
  meta.SetGoldenTV(4, false)->AddGoldenTVTimer(0.5);
  GoldenTVExtensions::AddToGoldenTV(meta);
  EXPECT_EQ(meta.goldenTV().watchedAmount, 4);
  EXPECT_DOUBLE_EQ(meta.goldenTVEntity()->goldenTVTimer().remainingTime, 2);

  FunctionData preview;
  preview.isSandbox = true;
  IncreaseGoldenTVMaxAmountVSF increase;
  increase.Execute(&preview);
  EXPECT_FALSE(meta.goldenTV().purchasedMaxAmount) << "a preview buys nothing";
  // The purchase lifts the limit from 4 to 6 and leaves the count at 4, so the next watch is the
  // fifth.
  increase.Execute(nullptr);
  EXPECT_TRUE(meta.goldenTV().purchasedMaxAmount);
  EXPECT_EQ(meta.goldenTV().watchedAmount, 4);
  GoldenTVExtensions::AddToGoldenTV(meta);
  EXPECT_EQ(meta.goldenTV().watchedAmount, 5);
}

}  // namespace
