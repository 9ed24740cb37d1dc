/*
 * Opens the land crate popup with two materials and checks that they are given only once the
 * rewarded advert counts as watched. One test presses the button with no advert loaded, the other
 * as an ad-free player, and both compare the callback count, the stored amounts and the recorded
 * flights.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/world/land_crates/LandCratePopupProperties.h"
#include "generated/MetaEntity.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/popups/GainPopupFixture.h"
#include "screens/world/LandCratePopup.h"
#include "ui/registry/UIViews.h"

namespace {

class LandCratePopupTest : public GainPopupTest {
 protected:
  // The collect callback captures this fixture, so what the handle keeps is cleared before the
  // fixture goes.
  void TearDown() override {
    UIViews::Popup::LandCrate.Hide();
    Settle();
    UIViews::Popup::LandCrate.ClearShown();  // the handle keeps what it showed
    GainPopupTest::TearDown();
  }
  LandCratePopup* Open() {
    UIViews::Popup::LandCrate.Show([this](LandCratePopupProperties& p) {
      p.rewardedMaterials = {{"pa_a", RewardViewModel::FromAmount(4)}, {"pa_b", RewardViewModel::FromAmount(2.5)}};
      p.onCollect = [this] { ++collected; };
    });
    Settle();
    return Frame<LandCratePopup>("land_crate_popup");
  }
  void PressWatch(LandCratePopup& popup) {
    popup.gameObject()->Find("Box/Buy")->GetComponent<ui::Button>()->Press();
    Settle();
  }

  // Counts the calls of onCollect, so a second call would show as well as a lacking one.
  int collected = 0;
};

TEST_F(LandCratePopupTest, ClosedWithoutTheAdvertTheCrateGivesNothing) {
  LandCratePopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  // The price text is the sum of both amounts, 4 + 2.5, with the fraction kept.
  EXPECT_EQ(popup->gameObject()->Find("Box/Price")->GetComponent<ui::Text>()->text(), "6.5");
  PressWatch(*popup);
  EXPECT_EQ(collected, 0) << "no advert loaded: nothing to watch";
  EXPECT_FALSE(popup->RewardedWatched());
  UIViews::Popup::LandCrate.Hide();
  Settle();
  EXPECT_EQ(collected, 0);
  EXPECT_EQ(Stored("pa_a"), 0);
  EXPECT_TRUE(flights.empty());
}

TEST_F(LandCratePopupTest, TheWatchedAdvertTakesTheCrateClosesAndFliesItsContent) {
  contexts.meta().CreateEntity()->isAdFree(true);  // a player without adverts is served at once
  LandCratePopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  PressWatch(*popup);
  EXPECT_EQ(collected, 1);
  EXPECT_TRUE(popup->RewardedWatched());
  EXPECT_FALSE(layer->IsActive("land_crate_popup"));
  // The stored amounts drop the fraction: 2.5 of pa_b arrives as 2, and its flight carries 2 as
  // well.
  EXPECT_EQ(Stored("pa_a"), 4);
  EXPECT_EQ(Stored("pa_b"), 2) << "whole units";
  EXPECT_EQ(flights, (std::vector<Flight>{{"UpgradePlant", "pa_a", 4}, {"UpgradePlant", "pa_b", 2}}));
}

}  // namespace
