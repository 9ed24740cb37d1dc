/*
 * Checks that the diamonds of a map chest wait in the popup and fly off as it closes, with or
 * without the advert that doubles them. The fixture starts with 3 diamonds and opens the popup
 * with an amount of 5. The popup holds one reward entry for the chest and a second one after the
 * advert, and the tests watch the flights of each entry get their game objects when Hide is
 * called. Balance and econ_earn reports show which of the two amounts is granted here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "game/map/map/MapDiamondChestPopupProperties.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/rewards/rewards.ecs.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "screens/map/MapDiamondChestPopup.h"
#include "screens/popups/GainPopupFixture.h"
#include "support/AnalyticsEvents.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UICameraModule.h"
#include "ui/tooltips/ShowGenericTooltip.h"
#include "ui/utils/UIHelper.h"

namespace {

class MapDiamondChestPopupTest : public GainPopupTest {
 protected:
  void SetUp() override {
    GainPopupTest::SetUp();
    GameServices::Initialize();  // the currency reports
    // The currency config names the sprite, the flying image and its target for diamonds.
    ASSERT_TRUE(ConfigManager::LoadJsonData(R"({"diamond": {"CurrencyConfig": {
        "textSprite": "SpriteAtlases/Currencies#diamond", "floatingImageAsset": "Templates/Flying_diamond",
        "floatingImageTarget": "HUD/diamond"}}})"));
    diamonds = contexts.meta().CreateEntity();
    diamonds->AddUniqueId("diamond");
    diamonds->AddCurrency(3);
    // The flag is global, so TearDown switches it off again for the tests that follow.
    Dbg::isLoggable = true;
  }
  void TearDown() override {
    UIViews::Popup::MapDiamondChest.Hide();
    Settle();
    Dbg::isLoggable = false;
    GameServices::Destroy();
    GainPopupTest::TearDown();
  }
  MapDiamondChestPopup* Open() {
    UIViews::Popup::MapDiamondChest.Show([](MapDiamondChestPopupProperties& p) { p.amount = 5; });
    Settle();
    return Frame<MapDiamondChestPopup>("map_diamond_chest");
  }
  // A flight counts as released once it has a game object. An entry without flights would pass as
  // well, so the tests check for 5 flights beforehand.
  static bool Released(const RewardEntry& entry) {
    for (const auto& flight : entry->flyingObjects)
      if (!flight->gameObject) return false;
    return true;
  }
  // Every flight of the entry after the first starts within 0.3 world units
  // of the first, which starts at the popup.
  static void ExpectSpreadFromThePopup(const RewardEntry& entry, const engine::GameObject& popup) {
    engine::Camera& camera = *UIManager::GetModule<UICameraModule>()->camera;
    const engine::Vec3 origin = ShowGenericTooltip::ViewportPoint(popup);
    // The limit of 0.3 world units is turned into viewport units by projecting a point shifted by
    // 0.3 on both axes and taking its distance from the popup's own point.
    const engine::Vec3 edge = camera.WorldToViewportPoint(popup.position() + engine::Vec3{0.3f, 0.3f, 0});
    const engine::Vec3 reach{std::abs(edge.x - origin.x), std::abs(edge.y - origin.y), 0};
    // This stops the helper before front() is called on an empty list.
    ASSERT_FALSE(entry->flyingObjects.empty());
    EXPECT_EQ(entry->flyingObjects.front()->startViewportPosition, origin);
    for (const auto& flight : entry->flyingObjects) {
      // The factor 1.001 leaves room for float rounding at the very edge of the spread.
      EXPECT_LE(std::abs(flight->startViewportPosition.x - origin.x), reach.x * 1.001f);
      EXPECT_LE(std::abs(flight->startViewportPosition.y - origin.y), reach.y * 1.001f);
    }
  }

  MetaEntity* diamonds = nullptr;
};

TEST_F(MapDiamondChestPopupTest, TheChestsDiamondsWaitPausedAndFlyFromThePopupAsItCloses) {
  MapDiamondChestPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Amount(), UIHelper::FormatCurrency("diamond", 5));
  EXPECT_EQ(popup->gameObject()->Find("Box/Price")->GetComponent<ui::Text>()->text(), popup->Amount());
  // The entry is fetched while the popup is open, because the checks after Hide still read its
  // flights.
  const RewardEntry reward = popup->Reward();
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->flyingObjects.size(), 5u);
  EXPECT_EQ(popup->ExtraReward(), nullptr);
  for (const auto& flight : reward->flyingObjects) EXPECT_FALSE(flight->gameObject) << "paused";

  UIViews::Popup::MapDiamondChest.Hide();
  // There is no Settle after Hide, so the flights must be released during the call itself, while
  // the popup's position can still be read.
  EXPECT_TRUE(Released(reward));
  ExpectSpreadFromThePopup(reward, *popup->gameObject());
  // The balance stays at 3 and no econ_earn is reported, so the flights of the chest's own 5 are
  // only for show.
  EXPECT_EQ(diamonds->currency().amount, 3) << "the chest's own diamonds were given before";
  EXPECT_TRUE(testing_support::AnalyticsEvents(log, "econ_earn").empty());
}

TEST_F(MapDiamondChestPopupTest, TheAdvertGivesTheSameAgainOnceAndItFliesToo) {
  MapDiamondChestPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  engine::GameObject* advert = popup->gameObject()->Find("Box/Double");
  EXPECT_TRUE(advert->activeSelf());
  popup->RewardedVideo();
  // The second call must change nothing: the balance is 3 + 5 = 8 and not 13, and a single report
  // is written.
  popup->RewardedVideo();
  EXPECT_EQ(diamonds->currency().amount, 8);
  EXPECT_FALSE(advert->activeSelf());
  const std::vector<Json> earned = testing_support::AnalyticsEvents(log, "econ_earn");
  ASSERT_EQ(earned.size(), 1u);
  EXPECT_EQ(earned[0]["type"], "map_diamond_chest");
  EXPECT_EQ(earned[0]["item_id"], "");
  EXPECT_EQ(earned[0]["amount"], 5);
  // The shown amount climbs from 5 to 10 over several frames, whereas the balance was already
  // right before this Settle.
  Settle();
  EXPECT_EQ(popup->Amount(), UIHelper::FormatCurrency("diamond", 10)) << "counted up";

  const RewardEntry reward = popup->Reward();
  const RewardEntry extra = popup->ExtraReward();
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->flyingObjects.size(), 5u);
  UIViews::Popup::MapDiamondChest.Hide();
  EXPECT_TRUE(Released(reward));
  EXPECT_TRUE(Released(extra));
  // The extra entry obeys the same spread: its first flight starts exactly at the popup and the
  // others close to it.
  ExpectSpreadFromThePopup(extra, *popup->gameObject());
}

}  // namespace
