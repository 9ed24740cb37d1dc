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
    contexts.meta().SetWarehouse({});
  }
  void TearDown() override {
    UIViews::Popup::SeaCrate.Hide();
    Settle();
    contexts.Reset();
    ScreensTest::TearDown();
  }
  SeaCratePopup* Open() {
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
    return it != plants.end() ? it->second : 0;
  }
  size_t FlightsToTheWarehouse() {
    const auto* flights = UIManager::GetModule<FlyingObjectModule>()->GetFlyingObjectsWithTarget("Warehouse");
    return flights != nullptr ? flights->size() : 0;
  }

  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(SeaCratePopupTest, ShowsWhatTheCrateGaveAndTheAdvertAddsTheSecondShare) {
  SeaCratePopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(TotalText(*popup), "6.5");
  contexts.meta().CreateEntity()->isAdFree(true);
  popup->gameObject()->Find("Box/Buy")->GetComponent<ui::Button>()->Press();
  RunFrames(1);
  EXPECT_EQ(Stored("pa_c"), 5);
  EXPECT_EQ(Stored("pa_d"), 5);
  EXPECT_EQ(Stored("pa_a"), 0) << "the first share went in when the crate opened";
  Settle();
  EXPECT_EQ(TotalText(*popup), "16.5") << "counted up";
  popup->Watch();
  EXPECT_EQ(Stored("pa_c"), 5) << "one grant a showing";

  UIViews::Popup::SeaCrate.Hide();
  RunFrames(1);
  EXPECT_EQ(FlightsToTheWarehouse(), 4u) << "one flight per material, the watched ones too";
}

TEST_F(SeaCratePopupTest, ClosedWithoutTheAdvertOnlyTheFirstShareFlies) {
  SeaCratePopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->watched());
  UIViews::Popup::SeaCrate.Hide();
  RunFrames(1);
  EXPECT_EQ(FlightsToTheWarehouse(), 2u);
  EXPECT_EQ(Stored("pa_c"), 0);
}

}  // namespace
