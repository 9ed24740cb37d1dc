/*
 * Checks how watched adverts lengthen the growth boost, kept as a list of start and end times on
 * the meta context, and when the popup announcing its end appears. The fixture begins each test
 * with an empty record and a clock the tests move by hand. Some tests call the extension functions
 * directly. Others run the system, which must execute once during the boost and again after it to
 * notice the end.
 */
#include <gtest/gtest.h>

#include "game/island/boosters/BoostedSpawnTimePopupProperties.h"
#include "game/island/growth_speed_booster/GrowthSpeedBoosterExtensions.h"
#include "game/island/growth_speed_booster/GrowthSpeedBoosterSystem.h"
#include "game/island/growth_speed_booster/GrowthSpeedBoosterViewModel.h"
#include "generated/game/island/growth_speed_booster/growth_speed_booster.ecs.h"
#include "tests/game/island/IslandFixture.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"

namespace {

constexpr double kAd = 300;
constexpr const char* kPopup = "boosted_spawn_time_popup";

class GrowthSpeedBooster : public island_test::IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    meta().SetGrowthSpeedBooster({});
  }
  // The popup is reached through static state, so it is closed here rather than left open for the
  // next test.
  void TearDown() override {
    UIViews::Popup::BoostedSpawnTime.Hide();
    IslandTest::TearDown();
  }
  void Add() { GrowthSpeedBoosterExtensions::AddGrowthSpeedBooster(meta(), clock.now, kAd); }
  double Remaining(bool* active = nullptr) {
    double remaining = 0;
    const bool on = GrowthSpeedBoosterExtensions::IsGrowthSpeedBoosterActive(meta(), clock.now, remaining);
    if (active != nullptr) *active = on;
    return remaining;
  }

  island_test::FixedClock clock;
};

TEST_F(GrowthSpeedBooster, AdvertsQueueBackToBackWindowsAndCountAsWatched) {
  // Kept apart because the clock moves later in the test, while the windows are measured from
  // here.
  const DateTime start = clock.now;
  for (int i = 0; i < 3; ++i) Add();
  const auto& boosts = meta().growthSpeedBooster().boosts;
  ASSERT_EQ(boosts.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    // Each window begins where the one before ends: 0 to 300, 300 to 600 and 600 to 900 seconds.
    EXPECT_EQ(boosts[i].first, start.AddSeconds(kAd * static_cast<double>(i)));
    EXPECT_EQ(boosts[i].second, start.AddSeconds(kAd * static_cast<double>(i + 1)));
  }
  EXPECT_EQ(Remaining(), 900);
  // 900 s left at 300 s an advert is three adverts, below the 4 passed in.
  EXPECT_EQ(GrowthSpeedBoosterViewModel::QueuedAds(4, kAd, Remaining()), 3);
  // The queue ran out at 900 s, so the new window must not be chained to that old end.
  clock.now = start.AddSeconds(10000);
  Add();
  EXPECT_EQ(meta().growthSpeedBooster().boosts.back().first, clock.now) << "a late advert starts now";
}

TEST_F(GrowthSpeedBooster, AtMostNineteenWindowsAreKeptAndNoRecordMeansNoBoost) {
  for (int i = 0; i < 19; ++i) Add();
  // A copy, since a reference would show the new front after the next Add.
  const auto oldest = meta().growthSpeedBooster().boosts.front();
  Add();
  EXPECT_EQ(meta().growthSpeedBooster().boosts.size(), 19u);
  EXPECT_NE(meta().growthSpeedBooster().boosts.front(), oldest);
  meta().RemoveGrowthSpeedBooster();
  Add();
  // Starts as true so that the false below can only come from the call.
  bool active = true;
  EXPECT_EQ(Remaining(&active), 0);
  EXPECT_FALSE(active);
  EXPECT_FALSE(meta().hasGrowthSpeedBooster()) << "adding time makes no record";
}

TEST_F(GrowthSpeedBooster, TheEndPopupShowsOnlyWhenNothingElseIsOnScreen) {
  struct Case {
    const char* name;
    bool otherPopup;
    bool world;
    bool shown;
  };
  // The clock runs on from case to case, but each case gets its own system, which has seen no
  // earlier boost.
  for (const Case& c : {Case{"nothing in the way", false, true, true}, Case{"a popup open", true, true, false},
                        Case{"no world", false, false, false}}) {
    GrowthSpeedBoosterSystem system(contexts, &clock);
    system.Initialize();
    if (!c.world) game().RemoveWorld();
    if (c.otherPopup) UIViews::Popup::Settings.Show();
    Add();
    // This run sees the boost active. The next one, a second past its end, sees it over.
    system.Execute();
    clock.now = clock.now.AddSeconds(kAd + 1);
    system.Execute();
    EXPECT_EQ(UIPopupShortcutBase::IsActive(kPopup), c.shown) << c.name;
    UIViews::Popup::BoostedSpawnTime.Hide();
    UIViews::Popup::Settings.Hide();
    if (!c.world) game().SetWorld("world");
    system.TearDown();
  }
}

TEST_F(GrowthSpeedBooster, ABoostThatEndedWhileAwayEndsSilently) {
  Add();
  clock.now = clock.now.AddSeconds(kAd + 1);
  GrowthSpeedBoosterSystem system(contexts, &clock);
  // The boost is over before the system starts, so it never sees the change from running to ended.
  system.Initialize();
  system.Execute();
  EXPECT_FALSE(UIPopupShortcutBase::IsActive(kPopup));
}

}  // namespace
