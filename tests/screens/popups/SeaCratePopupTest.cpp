/*
 * Checks how the sea crate popup totals, grants and animates its two shares of materials. Open
 * shows a crate with a first share that counts as already given and a second that is granted only
 * for watching the advert. Stored reads the warehouse, and a subscription counts the flights
 * created on closing. The contexts are shared between tests, so they are reset before and after
 * each one.
 */
#include <gtest/gtest.h>

#include "ecs/Contexts.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/ScreensFixture.h"
#include "screens/popups/SeaCratePopup.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIManager.h"

namespace {

class SeaCratePopupTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    contexts.Reset();
    // Stored reads the warehouse component directly, so it must exist even while empty.
    contexts.meta().SetWarehouse({});
  }
  void TearDown() override {
    UIViews::Popup::SeaCrate.Hide();
    Settle();
    contexts.Reset();
    ScreensTest::TearDown();
  }
  SeaCratePopup* Open() {
    // The first share adds up to 4 + 2.5 = 6.5 and the second to 5 + 5 = 10, so the total goes
    // from 6.5 to 16.5 after the advert.
    UIViews::Popup::SeaCrate.Show([](SeaCratePopupProperties& p) {
      p.materials = {{"pa_a", RewardViewModel::FromAmount(4)}, {"pa_b", RewardViewModel::FromAmount(2.5)}};
      p.rewardedMaterials = {{"pa_c", RewardViewModel::FromAmount(5)}, {"pa_d", RewardViewModel::FromAmount(5)}};
    });
    Settle();
    return Frame<SeaCratePopup>("sea_crate_popup");
  }
  std::string TotalText(SeaCratePopup& popup) {
    return popup.gameObject()->Find("Box/Price")->GetComponent<ui::Text>()->text();
  }
  int32_t Stored(const std::string& id) {
    const auto& plants = contexts.meta().warehouse().plants;
    auto it = plants.find(id);
    // A material never stored counts as 0 instead of failing the lookup.
    return it != plants.end() ? it->second : 0;
  }
  // Counts the flights towards the warehouse from now on.
  void CountFlights() {
    UIManager::GetModule<FlyingObjectModule>()->OnFlyingObjectCreated.Subscribe(
        FlyingObjectModule::FlyingObjectEvent::Handler::From(
            [this](FlyingObjectModule*, const FlyingObjectEventArgs& args) {
              if (args.data->targetId == "Warehouse") ++flights;
            }));
  }

  Contexts& contexts = Contexts::sharedInstance();
  int flights = 0;
};

TEST_F(SeaCratePopupTest, ShowsWhatTheCrateGaveAndTheAdvertAddsTheSecondShare) {
  contexts.meta().CreateEntity()->isAdFree(true);  // served at once
  SeaCratePopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(TotalText(*popup), "6.5");
  CountFlights();
  popup->gameObject()->Find("Box/Buy")->GetComponent<ui::Button>()->Press();
  RunFrames(1);
  EXPECT_EQ(Stored("pa_c"), 5);
  EXPECT_EQ(Stored("pa_d"), 5);
  EXPECT_EQ(Stored("pa_a"), 0) << "the first share went in when the crate opened";
  Settle();
  EXPECT_EQ(TotalText(*popup), "16.5") << "counted up";
  // Watching again must not grant twice: pa_c stays at 5 rather than reaching 10.
  popup->Watch();
  EXPECT_EQ(Stored("pa_c"), 5) << "one grant a showing";

  UIViews::Popup::SeaCrate.Hide();
  RunFrames(1);
  // Two materials from each share; without the advert, the next test expects only 2.
  EXPECT_EQ(flights, 4) << "one flight per material, the watched ones too";
}

TEST_F(SeaCratePopupTest, ClosedWithoutTheAdvertOnlyTheFirstShareFlies) {
  SeaCratePopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->watched());
  CountFlights();
  UIViews::Popup::SeaCrate.Hide();
  RunFrames(1);
  EXPECT_EQ(flights, 2);
  EXPECT_EQ(Stored("pa_c"), 0);
}

}  // namespace
