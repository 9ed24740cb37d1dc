/*
 * Checks the charged boosters' cycle from ready to active to recharge and back, and the effects of
 * seed rain and the giant. State and timer live in meta components; a system's Execute() advances
 * them by one frame, while activating and skipping go through BoosterExtensions. Many tests write
 * a state and timer directly to start just before the moment of interest, then run the system
 * frame by frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/stats/UnitStatExtensions.h"
#include "game/island/board/BoardGameContextExtensions.h"
#include "game/island/boosters/BoosterExtensions.h"
#include "game/island/boosters/ChargedBooster.h"
#include "game/island/boosters/DoubleSeedSystem.h"
#include "game/island/boosters/GiantBoosterSystem.h"
#include "game/island/boosters/SeedRainSystem.h"
#include "game/world/hero/HeroStatExtensions.h"
#include "generated/GameMatcher.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "platform/entities/Group.h"
#include "screens/events/EventRewardPopupProperties.h"
#include "tests/game/island/IslandFixture.h"
#include "tests/support/Currencies.h"
#include "ui/registry/UIViews.h"

namespace {

// All three unlock at level 1 and run 30 s, then recharge for 40 s at a full skip cost of 6. Four
// seeds a second means one drop every 0.25 s.
constexpr const char* kBoosterRecords = R"json({
  "seed_rain": {"SeedRainConfig": {"unlockLevel": 1, "duration": 30, "rechargeDuration": 40, "rechargeCost": 6,
                                   "seedPerSecond": 4, "tokenId": "token_rain"}},
  "double_seed": {"DoubleSeedConfig": {"unlockLevel": 1, "duration": 30, "rechargeDuration": 40, "rechargeCost": 6,
                                       "tokenId": "token_double"}},
  "giant": {"GiantBoosterConfig": {"unlockLevel": 1, "duration": 30, "rechargeDuration": 40, "rechargeCost": 6,
                                   "tokenId": "token_giant"}}
})json";

constexpr float kFrame = 1.0f / 60;

WorldConfigComponent_Booster Bits(int bits) { return static_cast<WorldConfigComponent_Booster>(bits); }
// All three bits: 1 allows seed rain, 2 double seed and 4 the giant.
constexpr int kAll = 7;

class Boosters : public island_test::IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    ConfigManager::LoadJsonData(kBoosterRecords);
    for (const char* id : {"token_rain", "token_double", "token_giant", "diamond"})
      testing_support::MakeCurrency(contexts, id, 0);
    // Every booster starts ready with no tokens or diamonds and is allowed in this world, so each
    // test changes only what it is about.
    meta().SetSeedRain(0, BoosterState::READY)->isBooster(true);
    meta().SetDoubleSeed(0, BoosterState::READY)->isBooster(true);
    meta().SetGiantBooster(0, BoosterState::READY)->isBooster(true);
    meta().SetEnabledBoosters(Bits(kAll));
    SetDelta(kFrame);
  }
  // Returns a copy of the group's members, so callers may destroy plants while looping over it.
  std::vector<GameEntity*> Plants() {
    std::vector<GameEntity*> plants;
    return game().GetGroup(GameMatcher::Plant()).GetEntities(plants);
  }
  void Fill(int count) {
    for (int i = 0; i < count; ++i) BoardGameContextExtensions::CreatePlant(game(), "pa_b", {0, -1}, false);
  }
  double Currency(const char* id) { return CurrencyExtensions::GetCurrency(meta(), id); }
  void SetCurrency(const char* id, double amount) { CurrencyExtensions::SetCurrency(meta(), id, amount); }

  const ChargedBooster& rain = ChargedBooster::SeedRain();
  const ChargedBooster& giant = ChargedBooster::Giant();
};

TEST_F(Boosters, AnActivationLeavesActiveOnTheFirstFramePastItsDurationKeepingTheOvershoot) {
  DoubleSeedSystem system(contexts);
  meta().ReplaceDoubleSeed(0, BoosterState::ACTIVE);
  int frames = 0;
  // The frame cap keeps a booster that never ends from hanging the test.
  while (meta().doubleSeed().state == BoosterState::ACTIVE && frames < 5000) {
    system.Execute();
    ++frames;
  }
  // 1800 frames of 1/60 s reach 30 only up to float rounding; the first frame
  // strictly past 30 ends it.
  EXPECT_GE(frames, 1800);
  EXPECT_LE(frames, 1801);
  EXPECT_EQ(meta().doubleSeed().state, BoosterState::RECHARGE);
  // What ran past 30 s is carried into the recharge, so the timer starts above 0 but below one
  // frame.
  EXPECT_GT(meta().doubleSeed().timer, 0);
  EXPECT_LT(meta().doubleSeed().timer, kFrame);
  EXPECT_FALSE(meta().doubleSeedEntity()->isBoosterActivated());
}

TEST_F(Boosters, ARechargeFinishedWhileAwayTurnsReadyOnTheFirstFrame) {
  DoubleSeedSystem system(contexts);
  // 500 s is far beyond the 40 s recharge, as after a long absence.
  meta().ReplaceDoubleSeed(500, BoosterState::RECHARGE);
  system.Execute();
  EXPECT_EQ(meta().doubleSeed().state, BoosterState::READY);
  EXPECT_EQ(meta().doubleSeed().timer, 0) << "no overshoot kept";
  system.Execute();
  EXPECT_EQ(meta().doubleSeed().timer, 0) << "a ready booster waits";
}

// Each case breaks one condition: no popup open, the world's bit set, on the main board. An active
// rain then neither advances its timer nor drops a plant, while a recharge under the same
// conditions still gains a frame.
TEST_F(Boosters, SeedRainPausesWithoutItsConditionsButItsRechargeRunsOn) {
  SeedRainSystem system(contexts);
  struct Case {
    const char* name;
    int bits;
    bool mainBoard;
    bool rewardPopup;
  };
  for (const Case& c :
       {Case{"event reward popup open", kAll, true, true}, Case{"world without the bit", kAll & ~1, true, false},
        Case{"off the main board", kAll, false, false}}) {
    meta().ReplaceEnabledBoosters(Bits(c.bits));
    board->isMainBoard(c.mainBoard);
    if (c.rewardPopup) UIViews::Popup::EventReward.Show();
    meta().ReplaceSeedRain(5, BoosterState::ACTIVE);
    system.Execute();
    EXPECT_EQ(meta().seedRain().timer, 5) << c.name;
    EXPECT_TRUE(Plants().empty()) << c.name;
    meta().ReplaceSeedRain(5, BoosterState::RECHARGE);
    system.Execute();
    EXPECT_FLOAT_EQ(meta().seedRain().timer, 5 + kFrame) << c.name;
    // Closed again so that the next case is paused by its own condition alone.
    if (c.rewardPopup) UIViews::Popup::EventReward.Hide();
  }
}

TEST_F(Boosters, TheSkipPriceIsTheShareOfTheRechargeLeftRoundedHalfToEvenAndAtLeastOne) {
  struct Case {
    float cost, recharge, timer, price;
  };
  // Cost times the share of time left: 6 * 30 / 40 = 4.5 rounds to the even 4, and 6 * 10 / 40 =
  // 1.5 to the even 2. With half a second left the price is 0.075, which is raised to 1.
  for (const Case& c : {Case{6, 40, 10, 4}, Case{6, 40, 30, 2}, Case{6, 40, 39.5f, 1}, Case{10, 100, 25, 8},
                        Case{10, 100, 75, 2}, Case{10, 100, 99.9f, 1}})
    EXPECT_EQ(BoosterExtensions::SkipPrice(c.cost, c.recharge, c.timer), c.price) << c.timer;
}

TEST_F(Boosters, ASkipSpendsATokenBeforeDiamondsAndWithoutEnoughChangesNothing) {
  struct Case {
    const char* name;
    double tokens, diamonds;
    bool skipped;
    double tokensLeft, diamondsLeft;
  };
  // The price at 10 of 40 s is 4 diamonds. One token pays for the whole skip and leaves the
  // diamonds alone; without tokens 50 becomes 46, and 3 are too few, so state, timer and both
  // currencies stay as they were.
  for (const Case& c : {Case{"a token first", 2, 50, true, 1, 50}, Case{"diamonds without tokens", 0, 50, true, 0, 46},
                        Case{"too few diamonds", 0, 3, false, 0, 3}}) {
    SetCurrency("token_rain", c.tokens);
    SetCurrency("diamond", c.diamonds);
    meta().ReplaceSeedRain(10, BoosterState::RECHARGE);
    EXPECT_EQ(BoosterExtensions::SkipRecharge(meta(), rain, BoosterExtensions::SkipPrice(6, 40, 10)), c.skipped)
        << c.name;
    EXPECT_EQ(meta().seedRain().state, c.skipped ? BoosterState::ACTIVE : BoosterState::RECHARGE) << c.name;
    EXPECT_EQ(meta().seedRain().timer, c.skipped ? 0 : 10) << c.name;
    EXPECT_EQ(Currency("token_rain"), c.tokensLeft) << c.name;
    EXPECT_EQ(Currency("diamond"), c.diamondsLeft) << c.name;
  }
}

TEST_F(Boosters, TheReadyCountAddsReadyBoostersAndTokensOfAllowedReachedBoosters) {
  meta().ReplaceSeedRain(3, BoosterState::RECHARGE);
  SetCurrency("token_rain", 2);
  SetCurrency("token_giant", 5);
  // Seed rain is recharging but has 2 tokens, and double seed is ready, which makes 3. The giant
  // is ready with 5 tokens, yet its bit is missing, so it adds nothing.
  meta().ReplaceEnabledBoosters(Bits(1 | 2));
  EXPECT_EQ(BoosterExtensions::ReadyBoosterCount(meta()), 3);
  meta().ReplacePlayerLevel(0);
  EXPECT_EQ(BoosterExtensions::ReadyBoosterCount(meta()), 0) << "below every unlock level";
}

TEST_F(Boosters, SeedRainDropsAboutEveryQuarterSecondWhileTheBoardHasRoom) {
  SeedRainSystem system(contexts);
  BoosterExtensions::Activate(meta(), rain);
  std::vector<int> dropFrames;
  // 40 frames are two thirds of a second: room for the drops at about 0.25 and 0.5 s, but not for
  // a third.
  for (int frame = 1; frame <= 40; ++frame) {
    const size_t before = Plants().size();
    system.Execute();
    if (Plants().size() > before) dropFrames.push_back(frame);
  }
  // The first frame past 0.25 s is the 16th, give or take float rounding.
  ASSERT_EQ(dropFrames.size(), 2u);
  EXPECT_NEAR(dropFrames[0], 16, 1);
  EXPECT_NEAR(dropFrames[1] - dropFrames[0], 16, 1);
  for (GameEntity* plant : Plants()) EXPECT_TRUE(plant->isNewPlant());
}

TEST_F(Boosters, SeedRainWaitsAtTheLimitAndDropsTheFrameAfterRoomIsMade) {
  SeedRainSystem system(contexts);
  BoosterExtensions::Activate(meta(), rain);
  // Twelve plants fill the board; the next test's cases, which stop at the same count, rest on
  // this limit too.
  Fill(12);
  // Half a second, so a drop has long been due when room is made. It then falls on the very next
  // frame and does not wait another quarter second.
  for (int frame = 0; frame < 30; ++frame) system.Execute();
  EXPECT_EQ(Plants().size(), 12u);
  Plants().back()->Destroy();
  system.Execute();
  EXPECT_EQ(Plants().size(), 12u) << "one drop at once";
}

TEST_F(Boosters, SeedRainDropsPairsWhileDoubleSeedIsActiveAndTwoSlotsAreFree) {
  struct Case {
    int plants;
    int bits;
    size_t dropped;
  };
  // Double seed off in this world still pairs the drops: only its state counts.
  for (const Case& c : {Case{0, kAll, 2}, Case{10, kAll, 2}, Case{11, kAll, 1}, Case{0, 1, 2}}) {
    for (GameEntity* plant : Plants()) plant->Destroy();
    Fill(c.plants);
    meta().ReplaceEnabledBoosters(Bits(c.bits));
    meta().ReplaceDoubleSeed(0, BoosterState::ACTIVE);
    SeedRainSystem system(contexts);
    BoosterExtensions::Activate(meta(), rain);
    // 16 frames reach just past the first 0.25 s, so exactly one drop has happened.
    for (int frame = 0; frame < 16; ++frame) system.Execute();
    EXPECT_EQ(Plants().size() - static_cast<size_t>(c.plants), c.dropped) << c.plants;
  }
}

TEST_F(Boosters, TheGiantWidensBothRadiiFromItsFirstRunningFrameToItsRechargeFrame) {
  SetStat(HeroStatTypes::HARVEST_RADIUS, 2);
  SetStat(HeroStatTypes::COLLECT_RADIUS, 4);
  GameEntity* heroEntity = game().SetHero(true, engine::Vec2{});
  // Read afresh on each call, from the final values after modifiers.
  auto radii = [this] {
    return std::vector<double>{UnitStatExtensions::GetStatFinalValue(hero->unitStats(), HeroStatTypes::HARVEST_RADIUS),
                               UnitStatExtensions::GetStatFinalValue(hero->unitStats(), HeroStatTypes::COLLECT_RADIUS)};
  };
  GiantBoosterSystem system(contexts);
  BoosterExtensions::Activate(meta(), giant);
  // Activating only changes the state; the radii grow by half, 2 to 3 and 4 to 6, when the system
  // first runs.
  EXPECT_EQ(radii(), (std::vector<double>{2, 4}));
  system.Execute();
  EXPECT_EQ(radii(), (std::vector<double>{3, 6}));
  EXPECT_TRUE(heroEntity->isGiantHero());
  // Rebuilding the stats must not lose the modifier, or the hero would shrink while the giant is
  // still active.
  UnitStatExtensions::ApplyStats(*hero);
  EXPECT_EQ(radii(), (std::vector<double>{3, 6})) << "a stat rebuild keeps the running effect";
  // Without its bit the booster is paused, not ended, so the effect has to stay.
  meta().ReplaceEnabledBoosters(Bits(0));
  system.Execute();
  EXPECT_EQ(radii(), (std::vector<double>{3, 6})) << "a paused activation keeps its effect";
  meta().ReplaceEnabledBoosters(Bits(kAll));
  // One more frame gives 29.99 + 0.0167, just past 30, so this frame ends the activation and must
  // take back both the radii and the hero's flag.
  meta().ReplaceGiantBooster(29.99f, BoosterState::ACTIVE);
  system.Execute();
  EXPECT_EQ(meta().giantBooster().state, BoosterState::RECHARGE);
  EXPECT_EQ(radii(), (std::vector<double>{2, 4}));
  EXPECT_FALSE(heroEntity->isGiantHero());
}

}  // namespace
