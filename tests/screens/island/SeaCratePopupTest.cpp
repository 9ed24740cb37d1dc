/*
 * Opens the sea crate popup with two shares of materials and checks what is shown, stored and
 * flown. The fixture fills the first share with 4 and 2.5 and the second with 5 and 5, and Settle
 * separates the steps so that animations are over before the results are read. One test takes the
 * advert and one closes without it, and both read the flights after the popup is hidden. The last
 * test checks the rounding behind the counted total.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/island/sea_crates/SeaCratePopupProperties.h"
#include "generated/MetaEntity.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/island/SeaCratePopup.h"
#include "screens/popups/GainPopupFixture.h"
#include "ui/registry/UIViews.h"

namespace {

class SeaCratePopupTest : public GainPopupTest {
 protected:
  void TearDown() override {
    UIViews::Popup::SeaCrate.Hide();
    Settle();
    GainPopupTest::TearDown();
  }
  SeaCratePopup* Open() {
    UIViews::Popup::SeaCrate.Show([](SeaCratePopupProperties& p) {
      p.materials = {{"pa_a", RewardViewModel::FromAmount(4)}, {"pa_b", RewardViewModel::FromAmount(2.5)}};
      p.rewardedMaterials = {{"pa_c", RewardViewModel::FromAmount(5)}, {"pa_d", RewardViewModel::FromAmount(5)}};
    });
    Settle();
    return Frame<SeaCratePopup>("sea_crate_popup");
  }
  static std::string TotalText(SeaCratePopup& popup) {
    return popup.gameObject()->Find("Box/Price")->GetComponent<ui::Text>()->text();
  }
};

TEST_F(SeaCratePopupTest, TheAdvertAddsTheSecondShareOnceAndBothShareFlyHome) {
  contexts.meta().CreateEntity()->isAdFree(true);  // served at once
  SeaCratePopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(TotalText(*popup), "6.5");
  EXPECT_TRUE(popup->HasStoneHeadOrder());
  engine::GameObject* advert = popup->gameObject()->Find("Box/Buy");
  advert->GetComponent<ui::Button>()->Press();
  // A single frame is enough for the grant, so storage is checked before the total has counted up.
  RunFrames(1);
  EXPECT_TRUE(popup->RewardedWatched());
  EXPECT_FALSE(advert->activeSelf());
  EXPECT_EQ(Stored("pa_c"), 5);
  EXPECT_EQ(Stored("pa_d"), 5);
  EXPECT_EQ(Stored("pa_a"), 0) << "the first share went in when the crate opened";
  Settle();
  EXPECT_EQ(TotalText(*popup), "16") << "6.5 + 10 counted up, shown half to even";
  // Called directly because the advert button is inactive by now; a second grant would leave 10 of
  // pa_c instead of 5.
  popup->RewardedVideo();
  EXPECT_EQ(Stored("pa_c"), 5) << "one grant a showing";

  UIViews::Popup::SeaCrate.Hide();
  Settle();
  // The flights are read after the close, the first share ahead of the second, and the 2.5 of pa_b
  // flies as 2.
  EXPECT_EQ(flights, (std::vector<Flight>{{"UpgradePlant", "pa_a", 4},
                                          {"UpgradePlant", "pa_b", 2},
                                          {"UpgradePlant", "pa_c", 5},
                                          {"UpgradePlant", "pa_d", 5}}));
}

TEST_F(SeaCratePopupTest, ClosedWithoutTheAdvertOnlyTheFirstShareFlies) {
  SeaCratePopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->RewardedWatched());
  UIViews::Popup::SeaCrate.Hide();
  Settle();
  EXPECT_EQ(flights, (std::vector<Flight>{{"UpgradePlant", "pa_a", 4}, {"UpgradePlant", "pa_b", 2}}));
  EXPECT_EQ(Stored("pa_c"), 0);
}

TEST(GainPopupEffects, ACountUpShowsItsValuesRoundedHalfToEven) {
  // 2.5, 3.5, 16.5 and 0.5 are exact in a float, so they are true ties and go to the even
  // neighbour, while 2.49 and 2.51 lie on either side of a tie.
  const std::pair<float, double> cases[] = {{2.5f, 2}, {3.5f, 4}, {2.49f, 2}, {2.51f, 3}, {16.5f, 16}, {0.5f, 0}};
  for (const auto& [value, shown] : cases) EXPECT_EQ(GainPopupEffects::CountUpValue(value), shown) << value;
}

}  // namespace
