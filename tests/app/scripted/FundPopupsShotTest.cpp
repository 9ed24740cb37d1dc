/*
 * Follows one fund through its whole life in a single test: created by the player's level, opened,
 * claimed from, bought into and opened again, with the island pass popup at the end. Each step
 * relies on the state the one before it left, so their order matters. Results are checked both in
 * the fund entity's data and in the objects of the popup, and a few pixels of the pictures confirm
 * that something light was drawn. Popups are hidden between steps so that the next tap meets the
 * intended button.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/scripted/IslandGameFixture.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "game/shop/funds/FundViewModel.h"
#include "game/shop/store/StoreHandlerService.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/shop/funds/funds.ecs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "screens/shop/FundPopups.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

// The game started headless as ./play does, a level-3 player's island fund
// opened from its side-column button, a level claimed and the golden stage
// bought through the store; then the island pass popup.
namespace {

// Sums red, green and blue, skipping the fourth byte of each pixel, so the result runs from 0 to
// 765; above 600 means an average of over 200 per channel. Rows follow each other: in a picture
// 540 wide, (270, 120) starts at byte (120 * 540 + 270) * 4 = 260280. The point must lie inside
// the picture, as nothing checks it here.
int FundBrightness(const engine::RgbaImage& image, int x, int y) {
  const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
  return image.pixels[at] + image.pixels[at + 1] + image.pixels[at + 2];
}

class FundPopupsShot : public IslandGameTest {
 protected:
  // A missing control module counts as not active, so the caller's assertion fails instead of the
  // test crashing.
  bool Active(const char* id) {
    auto* control = UIManager::GetModule<UIControlModule>();
    return control != nullptr && control->popupLayer->IsActive(id);
  }
  // The frames run even when there was nothing to hide, so the wait is the same in either case.
  void Hide(const char* id) {
    if (auto* control = UIManager::GetModule<UIControlModule>()) control->popupLayer->Hide(id);
    Frames(30);
  }
};

TEST_F(FundPopupsShot, TheIslandFundOpensFromItsButtonClaimsALevelAndSellsItsGoldenStage) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  // A level-3 player is past the first harvest's guiding hand.
  GameServices::Tutorial()->SetEnabled(false);
  // Only the level is set; the fund entity looked up below is made by its own trigger during the
  // frames that follow.
  meta.ReplacePlayerLevel(3);
  Frames(60);
  MetaEntity* fund = ContextsExtensions::GetEntityWithUniqueId(meta, "island_fund");
  ASSERT_NE(fund, nullptr) << "the fund's trigger fires at level 3";
  EXPECT_EQ(fund->level().value, 3);
  // The level brings its own news (an event starts); the player closes it first.
  if (auto* control = UIManager::GetModule<UIControlModule>()) control->popupLayer->HideAll();
  Frames(40);
  // Starts before the fund is first opened and lives to the end of the test, so the later count
  // also covers the purchase and the second opening.
  testing_support::LogCapture log;
  TapObject(engine->Find("Fund"));
  Frames(40);
  ASSERT_TRUE(Active("island_fund_popup")) << "the side column's fund button opens it";
  engine::GameObject* stages = engine->Find("island_fund_popup")->Find("Box/Track/Scroll/Content/Stages");
  ASSERT_NE(stages, nullptr);
  // The order of the children matters from here on: child 0 is the free stage and child 1 the
  // golden one.
  ASSERT_EQ(stages->childCount(), 2u);
  // The free stage sells nothing: no price, and no store button asked for a product it has not.
  engine::GameObject* freeStage = stages->GetChild(0);
  EXPECT_FALSE(freeStage->Find("Header/Buy")->activeSelf());
  EXPECT_TRUE(freeStage->Find("Header/Open")->activeSelf());
  EXPECT_EQ(log.Count("Id cannot be null"), 0u) << "a store button was given no product";
  const engine::RgbaImage opened = ShotImage("island_fund_popup.png");
  // The brightness points are fixed for this width, so a picture of another size stops the test
  // before a pixel is read.
  ASSERT_EQ(opened.width, 540);
  EXPECT_GT(FundBrightness(opened, 270, 120), 600) << "the popup's light box";
  // All ten levels show without a scroll: the last one ends inside the viewport.
  engine::GameObject* levels = engine->Find("island_fund_popup")->Find("Box/Track/Scroll/Content/LevelColumn/Levels");
  ASSERT_NE(levels, nullptr);
  ASSERT_EQ(levels->childCount(), 10u);
  EXPECT_GE(ScreenRect(engine->Find("island_fund_popup")->Find("Box/Track/Scroll")).bottom,
            ScreenRect(levels->GetChild(9)).bottom);
  engine::GameObject* golden = stages->GetChild(1);
  EXPECT_TRUE(golden->Find("Header/Buy")->activeSelf());
  EXPECT_FALSE(golden->Find("Header/Open")->activeSelf());

  // The first cell stands for level 1: cells count from 0 while claimed rewards are kept by level
  // number.
  TapObject(stages->GetChild(0)->Find("Cells")->GetChild(0)->Find("Claim"));
  Frames(30);
  ASSERT_TRUE(fund->fund().claimedRewards.contains(1)) << "level 1 of the free stage claimed";
  Hide("reward_popup");

  TapObject(stages->GetChild(1)->Find("Header/Buy"));
  Frames(20);
  // The purchase waits on the store's sheet, so the frames before this let it appear and the
  // longer wait after it lets the sale reach the fund.
  AnswerStoreSheet(/*buy=*/true);
  Frames(90);
  // Stages are recorded by their index from 0, so 1 is the golden stage, the same number as its
  // place among the children.
  const std::vector<int32_t>& unlocked = fund->fund().unlockedStages;
  EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), 1), unlocked.end()) << "the store sold the golden stage";
  EXPECT_TRUE(golden->GetComponent<FundStageViewModel>()->IsUnlocked());
  EXPECT_TRUE(golden->Find("Header/Open")->activeSelf()) << "the golden header follows the purchase";
  EXPECT_FALSE(golden->Find("Header/Buy")->activeSelf());
  EXPECT_FALSE(golden->Find("Lock")->activeSelf()) << "and its cells are no longer dimmed";
  Hide("reward_popup");
  const engine::RgbaImage bought = ShotImage("island_fund_popup_bought.png");
  EXPECT_EQ(bought.height, 960);

  Hide("island_fund_popup");
  TapObject(engine->Find("Fund"));
  Frames(40);
  ASSERT_TRUE(Active("island_fund_popup"));
  // Looked up again instead of keeping the earlier pointer, so the checks read the popup as it is
  // after reopening.
  golden = engine->Find("island_fund_popup")->Find("Box/Track/Scroll/Content/Stages")->GetChild(1);
  EXPECT_TRUE(golden->Find("Header/Open")->activeSelf()) << "opened again, the golden stage stays open";
  EXPECT_FALSE(golden->Find("Lock")->activeSelf());
  EXPECT_EQ(log.Count("Id cannot be null"), 0u) << "opened again, still no store button without a product";
  Hide("island_fund_popup");
  IslandPassPopup::Open();
  Frames(40);
  ASSERT_TRUE(Active("island_pass_popup"));
  // Opening the pass also leaves a mark in the player's stats.
  EXPECT_TRUE(meta.stats().data.sawIslandPass);
  const engine::RgbaImage pass = ShotImage("island_pass_popup.png");
  EXPECT_GT(FundBrightness(pass, 270, 400), 600) << "the pass's light box";
}

}  // namespace
