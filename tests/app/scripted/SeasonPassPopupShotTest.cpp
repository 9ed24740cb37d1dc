#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scripted/IslandGameFixture.h"
#include "core/unlocks/MetaFeatureUnlockExtensions.h"
#include "ecs/Contexts.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/shop/funds/funds.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ImageCodec.h"
#include "platform/ui/Text.h"
#include "screens/shop/SeasonPassPopup.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

// A level-4 player on the main island in March 2026: the season starts, the
// side column's season-pass button opens its track, which runs from its end
// to its start the first time, and its premium stage is bought; the pictures stay in the test's working folder.
namespace {

constexpr double kMarch2 = 1772442000;  // 2026-03-02T09:00:00Z

int Brightness(const engine::RgbaImage& image, int x, int y) {
  const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
  return image.pixels[at] + image.pixels[at + 1] + image.pixels[at + 2];
}

class SeasonPassPopupShot : public IslandGameTest {};

TEST_F(SeasonPassPopupShot, TheSideColumnButtonOpensTheSeasonTrack) {
  engine->wallClock().SetManual(kMarch2);
  MetaContext& meta = Contexts::sharedInstance().meta();
  meta.ReplacePlayerLevel(4);
  MetaFeatureUnlockExtensions::UnlockMetaFeature(meta, "SeasonPass");
  Frames(90);  // the season check runs about once a second
  MetaEntity* season = meta.seasonPassEntity();
  ASSERT_NE(season, nullptr) << "no season started";
  season->ReplaceLevel(2);
  season->ReplaceOrderFund(3);
  Frames(10);
  Screenshot("season_pass_side_column.png");

  testing_support::LogCapture log;
  Tap(38, 485);  // the side column's season-pass button, under the island fund
  Frames(40);
  UIPopupLayer* layer = UIManager::GetModule<UIControlModule>()->popupLayer.get();
  ASSERT_TRUE(layer->IsActive("season_pass_popup")) << "the button opened no season pass";
  auto* popup = dynamic_cast<SeasonPassPopup*>(layer->Find("season_pass_popup"));
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsScrollingFromEnd()) << "the first showing runs along the track";
  Screenshot("season_pass_scrolling.png");
  Frames(240);
  EXPECT_FALSE(popup->IsScrollingFromEnd());

  const engine::RgbaImage image = ShotImage("season_pass_popup.png");
  ASSERT_EQ(image.width, 540);
  ASSERT_EQ(image.height, 960);
  // The popup's light box in the middle, the island dimmed beside it.
  EXPECT_GT(Brightness(image, 270, 205), 600);
  EXPECT_LT(Brightness(image, 8, 300), 400);

  // The premium stage's header sells it for the store's price; bought, it opens.
  engine::GameObject* premium = popup->gameObject()->Find("Box/Track/Header/Stages")->GetChild(1);
  ASSERT_TRUE(premium->Find("Buy")->activeSelf());
  // The free stage has no price and asks the store for nothing.
  EXPECT_FALSE(popup->gameObject()->Find("Box/Track/Header/Stages")->GetChild(0)->Find("Buy")->activeSelf());
  EXPECT_EQ(log.Count("Id cannot be null"), 0u) << "a store button was given no product";
  EXPECT_EQ(premium->Find("Buy/Price")->GetComponent<ui::Text>()->text(), "$6.99");
  Tap(416, 285);
  Frames(20);
  AnswerStoreSheet(/*buy=*/true);
  Frames(40);
  EXPECT_EQ(season->fund().unlockedStages, (std::vector<int32_t>{0, 1})) << "the tap bought no premium stage";
  EXPECT_TRUE(premium->Find("Open")->activeSelf());
  Screenshot("season_pass_bought.png");
}

}  // namespace
