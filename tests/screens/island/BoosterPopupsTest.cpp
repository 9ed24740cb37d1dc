/*
 * Opens the booster popups through their registered views and presses their buttons in the built
 * layout. A test shows a popup, lets it settle, fetches its component by the layer id and then
 * looks for the result in the contexts or in whether the popup is still active. The speed boost is
 * the one followed to its end: press, reward, component on the game context, popup closed.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "game/island/boosters/BoostedSpawnTimePopup.h"
#include "game/island/boosters/BoostedSpawnTimePopupProperties.h"
#include "game/island/boosters/BoosterViews.h"
#include "game/island/boosters/SpeedBoosterPopup.h"
#include "game/shop/rewarded_video/RewardedVideoViewModel.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "screens/ScreensFixture.h"
#include "ui/registry/UIViews.h"

namespace {

class BoosterPopupsTest : public ScreensTest {
 protected:
  void TearDown() override {
    ScreensTest::TearDown();
    Contexts::sharedInstance().Reset();
  }
  // A failed ASSERT returns from this function alone, so the test goes on after a missing button.
  // ASSERT also requires the void return type.
  static void Press(engine::GameObject* object) {
    ASSERT_NE(object, nullptr);
    object->GetComponent<ui::Button>()->Press();
  }
  // The path starts below the popup's root. The popup must have been shown before, as the lookup's
  // result is used straight away.
  engine::GameObject* Part(const std::string& popup, const std::string& path) {
    return layer->Find(popup)->gameObject()->Find(path);
  }
};

TEST_F(BoosterPopupsTest, TheSpeedBoostStartsOnlyOnceItsVideoIsWatched) {
  ConfigManager::LoadJsonData(
      R"json({"speed": {"SpeedBoosterConfig": {"speedMultiplier": 1.25, "duration": 120}}})json");
  UIViews::Popup::SpeedBooster.Show();
  Settle();
  auto* popup = Frame<SpeedBoosterPopup>("speed_booster_popup");
  ASSERT_NE(popup, nullptr);
  // The multiplier 1.25 is shown as its gain: (1.25 - 1) * 100 = 25.
  EXPECT_EQ(popup->BoosterAmount(), "+25%");
  Press(Part("speed_booster_popup", "Box/Watch"));
  EXPECT_FALSE(Contexts::sharedInstance().game().hasSpeedBooster()) << "no advert loaded, nothing earned";

  // With this flag the same press earns the boost without a loaded video. The popup is closed and
  // shown again after setting it, so that it opens in the new state.
  MetaEntity* adFree = Contexts::sharedInstance().meta().CreateEntity();
  adFree->isAdFree(true);
  UIViews::Popup::SpeedBooster.Hide();
  Settle();
  UIViews::Popup::SpeedBooster.Show();
  Settle();
  Press(Part("speed_booster_popup", "Box/Watch"));
  Settle();
  ASSERT_TRUE(Contexts::sharedInstance().game().hasSpeedBooster());
  // The full configured duration, as nothing in this test counts it down.
  EXPECT_DOUBLE_EQ(Contexts::sharedInstance().game().speedBooster().remainingTime, 120);
  // The test did not hide it this time: earning the boost closes the popup.
  EXPECT_FALSE(layer->IsActive("speed_booster_popup"));
  adFree->Destroy();
}

TEST_F(BoosterPopupsTest, SeedRainsExplanationClosesOnItsButton) {
  UIViews::Popup::SeedRain.Show();
  Settle();
  ASSERT_NE(Frame<SeedRainPopup>("seed_rain_popup"), nullptr);
  EXPECT_TRUE(layer->IsActive("seed_rain_popup"));
  Press(Part("seed_rain_popup", "Box/Ok"));
  Settle();
  EXPECT_FALSE(layer->IsActive("seed_rain_popup"));
}

TEST_F(BoosterPopupsTest, TheTierOfferShowsItsProductAndTheGrowthBoosterOnlyWhenOpen) {
  UIViews::Popup::BoostedSpawnTime.Show();
  Settle();
  auto* popup = Frame<BoostedSpawnTimePopup>("boosted_spawn_time_popup");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->ProductId(), "dv_iap_boosted_spawn_time");
  // The view is part of the popup even while the booster is closed; it is merely inactive.
  ASSERT_NE(popup->growthSpeedBoosterView.get(), nullptr);
  EXPECT_FALSE(popup->growthSpeedBoosterView->activeSelf()) << "the growth booster is not open";
  EXPECT_NE(Part("boosted_spawn_time_popup", "Box/Growth/Watch")->GetComponent<RewardedVideoViewModel>(), nullptr);
  Press(Part("boosted_spawn_time_popup", "Box/Offer/Buy"));
  EXPECT_FALSE(Contexts::sharedInstance().meta().hasBoostedSpawnTime()) << "the offer sells nothing yet";
}

}  // namespace
