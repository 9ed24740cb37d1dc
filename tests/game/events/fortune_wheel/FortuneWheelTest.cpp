/*
 * Checks the spin wheel from its unlock through free and paid spins to the daily refill. The
 * unlock system creates the wheel's counters once the feature is open, the view model spends a
 * free spin or asks for a price, and the refresh system restores the free count when a request
 * finds the reset date passed. Currencies serve as evidence, since rewards and prices show up as
 * changes in gold and diamond.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "core/unlocks/MetaFeatureUnlockExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/VelkScript.h"
#include "framework/utils/DateTime.h"
#include "game/events/fortune_wheel/FortuneWheelViewModel.h"
#include "game/events/fortune_wheel/RefreshFortuneWheelSystem.h"
#include "game/events/fortune_wheel/UnlockFortuneWheelSystem.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopPopupProperties.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/events/fortune_wheel/fortune_wheel.ecs.h"
#include "support/Currencies.h"
#include "support/EngineFixture.h"
#include "ui/registry/UIViews.h"

namespace {

// Midnight UTC on 1 January 2026 in Unix seconds, so 86399 more is the last second before the
// first reset.
constexpr double kFortuneWheelJan1 = 1767225600;

class FortuneWheelTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    // The rewards below are scripts that call AddCurrency by name, so the name has to be
    // registered before a spin can pay out.
    VelkScript::Registry().AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    ASSERT_TRUE(ConfigManager::LoadJsonData(R"js({"fortune_wheel": {"FortuneWheelConfig": {
        "rewards": ["#AddCurrency(\"currency\":\"gold\",\"amount\":1)", "#AddCurrency(\"currency\":\"gold\",\"amount\":2)"],
        "paidCurrency": "diamond", "paidCurrencyAmount": 5, "freeCount": 1, "adCount": 2,
        "refreshCron": "0 0 * * *"}}})js"));
    testing_support::MakeCurrency(contexts, "gold", 0);
    // Seven covers one spin at 5 and leaves 2, too little for a second.
    testing_support::MakeCurrency(contexts, "diamond", 7);
    contexts.meta().SetPlayerLevel(6);
  }
  void TearDown() override {
    // The popups keep their record outside the fixture, so it has to be emptied or the next test
    // would count it too.
    UIViews::Popup::ShopConfirmation.ClearShown();
    UIViews::Popup::Shop.ClearShown();
    contexts.Reset();
    EngineTest::TearDown();
  }
  void SetClock(double unixSeconds) { engine().wallClock().SetManual(unixSeconds); }

  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(FortuneWheelTest, TheFeatureUnlockGivesTheSpinsAndARefreshRefillsOnlyAfterTheResetDate) {
  MetaContext& meta = contexts.meta();
  UnlockFortuneWheelSystem unlock(contexts);
  unlock.Initialize();
  EXPECT_FALSE(meta.hasFortuneWheel());
  MetaFeatureUnlockExtensions::UnlockMetaFeature(meta, "WheelOfFortune");
  unlock.Execute();
  ASSERT_TRUE(meta.hasFortuneWheel());
  EXPECT_EQ(meta.fortuneWheel().freeCounter, 1);
  EXPECT_EQ(meta.fortuneWheel().rewardedCounter, 2);
  ASSERT_TRUE(meta.fortuneWheel().nextResetDate.has_value());
  // The cron fires each midnight. The clock isn't set before this point, so the date rests on the
  // base fixture starting on 1 January 2026.
  EXPECT_EQ(meta.fortuneWheel().nextResetDate->ToIsoString(), "2026-01-02T00:00:00Z");

  ASSERT_TRUE(FortuneWheelViewModel::Spin(FortuneWheelViewModel::SpinKind::Free).has_value());
  EXPECT_FALSE(FortuneWheelViewModel::Spin(FortuneWheelViewModel::SpinKind::Free).has_value()) << "one free spin";
  // Either slice pays at least 1 gold, so the check holds whichever one the spin lands on.
  EXPECT_GT(CurrencyExtensions::GetCurrency(meta, "gold"), 0) << "paid at the spin's start";

  RefreshFortuneWheelSystem refresh(contexts);
  struct Case {
    double clock;
    int32_t free;
    const char* next;
  };
  // A second before the reset only clears the request; days later one refill.
  for (const Case c : {Case{kFortuneWheelJan1 + 86399, 0, "2026-01-02T00:00:00Z"},
                       Case{kFortuneWheelJan1 + 3.5 * 86400, 1, "2026-01-05T00:00:00Z"}}) {
    SetClock(c.clock);
    meta.fortuneWheelEntity()->isRefreshFortuneWheel(true);
    refresh.Execute();
    EXPECT_FALSE(meta.fortuneWheelEntity()->isRefreshFortuneWheel());
    // By the second case three midnights have passed, yet the counter returns to 1, its configured
    // count, instead of gaining one for each missed day. The new date is the first midnight after
    // noon on 4 January.
    EXPECT_EQ(meta.fortuneWheel().freeCounter, c.free);
    EXPECT_EQ(meta.fortuneWheel().nextResetDate->ToIsoString(), c.next);
  }
}

TEST_F(FortuneWheelTest, APaidSpinAsksFirstAndChecksThePriceOnlyThen) {
  MetaContext& meta = contexts.meta();
  std::optional<int32_t> landed;
  for (int spin = 0; spin < 2; ++spin) FortuneWheelViewModel::SpinPaid([&](int32_t slice) { landed = slice; });
  const auto& asked = UIViews::Popup::ShopConfirmation.Shown();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].costCurrency, "diamond");
  EXPECT_DOUBLE_EQ(asked[0].costAmount, 5);
  EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(meta, "diamond"), 7) << "nothing spent before yes";
  // Both were asked while 7 were held; only the first still finds the price.
  asked[0].purchase();
  EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(meta, "diamond"), 2);
  EXPECT_TRUE(landed.has_value());
  EXPECT_GT(CurrencyExtensions::GetCurrency(meta, "gold"), 0);
  asked[1].purchase();
  EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(meta, "diamond"), 2);
  EXPECT_EQ(UIViews::Popup::Shop.Shown().size(), 1u) << "short of the price: the shop";
  // Thirty full turns are 10800 degrees; this stops 120 short of them, two steps of 360 / 6.
  EXPECT_FLOAT_EQ(FortuneWheelViewModel::SpinAngle(6, 2), -10680);
}

}  // namespace
