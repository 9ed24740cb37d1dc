/*
 * Steps the timed boosters frame by frame with a chosen delta: double order gold, the speed boost
 * with its timer, buff and popup, and the NPC that offers the boost. The boosters live as
 * components in the game context, where grants and popups write them, one system counts them down
 * and the hero's stats show the result. Expected values therefore depend on the order in which the
 * systems execute.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/config/ConfigManager.h"
#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "framework/script/FunctionData.h"
#include "game/island/boosters/ActivateDoubleOrderGoldBoosterVSF.h"
#include "game/island/boosters/DoubleOrderGoldBoosterSystem.h"
#include "game/island/boosters/SpeedBoosterNPCSystem.h"
#include "game/island/boosters/SpeedBoosterPopup.h"
#include "game/island/boosters/SpeedBoosterSystem.h"
#include "game/island/boosters/SpeedBoosterTimerSystem.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "tests/game/island/IslandFixture.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"

namespace {

class TimedBoosters : public island_test::IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    // With a base of 1 the final value is the booster's factor itself, 1 or 2.
    SetStat(HeroStatTypes::ORDER_PRICE_MULTIPLIER, 1);
  }
  void TearDown() override {
    // The popup registry is shared by all tests, so a popup left open would be seen by the next
    // one.
    UIViews::Popup::SpeedBooster.Hide();
    IslandTest::TearDown();
  }
  double OrderPrice() {
    return UnitStatExtensions::GetStatFinalValue(hero->unitStats(), HeroStatTypes::ORDER_PRICE_MULTIPLIER);
  }
  void Grant(double seconds) {
    ActivateDoubleOrderGoldBoosterVSF grant;
    grant.duration = seconds;
    FunctionData data;
    grant.Execute(&data);
  }
};

// The first grant of 300 s loses 60 in a frame, leaving 240. A second grant of 120 raises the
// remaining time to 360 and the total duration to 420. A frame of 360 s then brings the time to
// exactly zero, which ends the booster, and the buff is taken off by the Execute after that.
TEST_F(TimedBoosters, OrderGoldGrantsAddToBothTimesAndTheBuffGoesTheFrameAfterTheEnd) {
  DoubleOrderGoldBoosterSystem system(contexts);
  system.Initialize();
  Grant(300);
  SetDelta(60);
  system.Execute();
  EXPECT_EQ(OrderPrice(), 2) << "the grant is heard in the frame";
  Grant(120);
  EXPECT_EQ(game().orderGoldBooster().duration, 420);
  EXPECT_EQ(game().orderGoldBooster().remainingTime, 360);
  SetDelta(360);
  system.Execute();
  EXPECT_FALSE(game().hasOrderGoldBooster()) << "destroyed at zero";
  EXPECT_EQ(OrderPrice(), 2) << "the buff stays for this frame";
  system.Execute();
  EXPECT_EQ(OrderPrice(), 1);
  system.TearDown();
}

// The text gives the multiplier's part above 1 in percent, so 1.25 reads +25%. Starting a boost
// keeps the longer of the running time and the new one: 30 becomes 120, while 500 stays.
TEST_F(TimedBoosters, TheSpeedPopupShowsTheExtraShareAndTopsARunningBoostUp) {
  struct Case {
    float multiplier;
    const char* text;
  };
  for (const Case& c : {Case{1.25f, "+25%"}, Case{1.5f, "+50%"}, Case{2, "+100%"}})
    EXPECT_EQ(SpeedBoosterPopup::FormatAmount(c.multiplier), c.text);

  SpeedBoosterPopup::StartBoost(game(), 120);
  EXPECT_EQ(game().speedBooster().remainingTime, 120);
  game().ReplaceSpeedBooster(30);
  SpeedBoosterPopup::StartBoost(game(), 120);
  EXPECT_EQ(game().speedBooster().remainingTime, 120) << "a running boost gets a whole one again";
  game().ReplaceSpeedBooster(500);
  SpeedBoosterPopup::StartBoost(game(), 120);
  EXPECT_EQ(game().speedBooster().remainingTime, 500) << "never shortened";
}

TEST_F(TimedBoosters, ASpeedBoostCountsDownKeepsItsBuffAndIsOfferedAgainOnlyOverNothingElse) {
  ConfigManager::LoadJsonData(R"json({"speed": {"SpeedBoosterConfig": {"speedMultiplier": 1.5, "duration": 1}}})json");
  SetStat(HeroStatTypes::SPEED, 2);
  SpeedBoosterTimerSystem timer(contexts);
  SpeedBoosterSystem buff(contexts);
  SetDelta(0.5f);
  for (bool otherPopup : {false, true}) {
    if (otherPopup) UIViews::Popup::Settings.Show();
    SpeedBoosterPopup::StartBoost(game(), 1);
    buff.Execute();
    EXPECT_EQ(UnitStatExtensions::GetStatFinalValue(hero->unitStats(), HeroStatTypes::SPEED), 3);
    // Three frames of 0.5 s make 1.5 s, enough to end the 1 s boost. The buff system has to
    // execute once more before the speed falls from 3 (2 times 1.5) back to 2.
    for (int frame = 0; frame < 3; ++frame) timer.Execute();
    EXPECT_FALSE(game().hasSpeedBooster());
    buff.Execute();
    EXPECT_EQ(UnitStatExtensions::GetStatFinalValue(hero->unitStats(), HeroStatTypes::SPEED), 2);
    EXPECT_EQ(UIPopupShortcutBase::IsActive("speed_booster_popup"), !otherPopup) << otherPopup;
    // Both popups are closed so that the second round starts with only the one it opens itself.
    UIViews::Popup::SpeedBooster.Hide();
    UIViews::Popup::Settings.Hide();
  }
}

// The delta of 0.25 s adds up without rounding: four frames standing still give exactly 1 s, which
// is not enough, and the fifth gives 1.25 s. Standing on for twelve frames, or 3 s, brings no
// second offer; a single walking frame arms the NPC again, and the wait starts from zero.
TEST_F(TimedBoosters, TheNPCOffersOncePerStopAfterMoreThanASecond) {
  GameEntity* heroEntity = game().SetHero(true, engine::Vec2{});
  GameEntity* npc = game().SetSpeedBoosterNPC(0);
  npc->AddPosition({});
  npc->AddUniqueId("speed_npc");
  SpeedBoosterNPCSystem system(contexts);
  SetDelta(0.25f);
  heroEntity->isMoving(true);
  system.Execute();
  heroEntity->isMoving(false);
  npc->AddHeroNearby(true);
  for (int frame = 0; frame < 4; ++frame) system.Execute();
  EXPECT_FALSE(UIPopupShortcutBase::IsActive("speed_booster_popup")) << "1 s is not more than 1 s";
  system.Execute();
  EXPECT_TRUE(UIPopupShortcutBase::IsActive("speed_booster_popup"));
  UIViews::Popup::SpeedBooster.Hide();
  for (int frame = 0; frame < 12; ++frame) system.Execute();
  EXPECT_FALSE(UIPopupShortcutBase::IsActive("speed_booster_popup")) << "not again without walking";
  heroEntity->isMoving(true);
  system.Execute();
  heroEntity->isMoving(false);
  for (int frame = 0; frame < 5; ++frame) system.Execute();
  EXPECT_TRUE(UIPopupShortcutBase::IsActive("speed_booster_popup")) << "walked and stopped again";
}

}  // namespace
