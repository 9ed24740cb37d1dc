/*
 * Runs the season pass popup over a fund of eight levels and two stages, first alone and then with
 * the store behind it. The base fixture builds the season entity by hand, with matching config, so
 * the popup has a current fund to show. It covers the opening scroll, which runs once per season
 * and is remembered in the player's stats, the closing when the season goes, and the purchase of
 * the premium stage. Component changes reach the popup only when the event systems execute, so
 * tests that rely on them create those systems themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/scripting/ScriptFunctionTable.h"
#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "game/shop/funds/FundViewModel.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/shop/funds/funds.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "save/PurchasedProductsExtensions.h"
#include "screens/ScreensFixture.h"
#include "screens/shop/SeasonPassPopup.h"
#include "ui/registry/UIViews.h"

namespace {

// Each level lists one reward per stage: gold at index 0 and diamonds at index 1. The second
// stageIaps entry equals the bundleId of season_2026_premium, which ties stage 1 to that product,
// and the product's content unlocks the same stage. Changing one of these without the others
// breaks the link the purchase test follows.
constexpr const char* kSeasonPopupConfig = R"J({
  "season_2026": {"Info": {"name": "Spring"},
    "FundConfig": {"levels": {
      "1": ["#AddCurrency(\"currency\":\"gold\",\"amount\":1)", "#AddCurrency(\"currency\":\"diamond\",\"amount\":1)"],
      "2": ["#AddCurrency(\"currency\":\"gold\",\"amount\":2)", "#AddCurrency(\"currency\":\"diamond\",\"amount\":2)"],
      "3": ["#AddCurrency(\"currency\":\"gold\",\"amount\":3)", "#AddCurrency(\"currency\":\"diamond\",\"amount\":3)"],
      "4": ["#AddCurrency(\"currency\":\"gold\",\"amount\":4)", "#AddCurrency(\"currency\":\"diamond\",\"amount\":4)"],
      "5": ["#AddCurrency(\"currency\":\"gold\",\"amount\":5)", "#AddCurrency(\"currency\":\"diamond\",\"amount\":5)"],
      "6": ["#AddCurrency(\"currency\":\"gold\",\"amount\":6)", "#AddCurrency(\"currency\":\"diamond\",\"amount\":6)"],
      "7": ["#AddCurrency(\"currency\":\"gold\",\"amount\":7)", "#AddCurrency(\"currency\":\"diamond\",\"amount\":7)"],
      "8": ["#AddCurrency(\"currency\":\"gold\",\"amount\":8)", "#AddCurrency(\"currency\":\"diamond\",\"amount\":8)"]},
      "stageIaps": ["", "isles.season_pass_2026"], "init": "#SeasonPassFund()"},
    "OrderFundConfig": {"requirements": {"1": 2, "2": 2, "3": 2, "4": 2, "5": 2, "6": 2, "7": 2, "8": 2}},
    "SeasonPassConfig": {"startDateEpoch": 1767225600, "endDateEpoch": 1798761599, "bonusRequirement": 5,
      "maxBonus": 3, "bonus": "#AddCurrency(\"currency\":\"diamond\",\"amount\":50)"}},
  "season_2026_premium": {"ShopProductConfig": {"purchaseAmount": 1,
      "content": "#UnlockFundStage(\"fundId\":\"season_2026\",\"stage\":1)"},
    "IAPConfig": {"bundleId": "isles.season_pass_2026", "type": "nonconsumable", "price": 6.99}}
})J";

class SeasonPassPopupTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    contexts.Reset();
    ScriptFunctionTable::RegisterAll();
    ASSERT_TRUE(ConfigManager::LoadJsonData(kSeasonPopupConfig));
    // Empty stats mean no season has been seen yet, which is what makes the first showing run
    // along the track.
    contexts.meta().SetStats(StatsData{});
    season = contexts.meta().CreateEntity();
    // The entity has to carry the config's key, since the popup reports this id as its current
    // fund.
    season->AddUniqueId("season_2026");
    season->AddLevel(5);
    // Only stage 0 is unlocked at the start. The purchase test expects stage 1 to be appended,
    // giving {0, 1}.
    season->AddFund(OrderedMap<int32_t, std::vector<int32_t>>{}, std::vector<int32_t>{0});
    season->AddOrderFund(1);
    // The end moment repeats endDateEpoch from the config, so entity and config agree on when the
    // season is over.
    season->AddSeasonPass(DateTime::FromUnixSeconds(1798761599), 0, 0);
  }
  void TearDown() override {
    UIViews::Popup::SeasonPass.Hide();
    Settle();
    // The handle's record of showings outlives the scene, so it is emptied for the next test.
    UIViews::Popup::SeasonPass.ClearShown();
    contexts.Reset();
    ScreensTest::TearDown();
  }
  SeasonPassPopup* Open() {
    UIViews::Popup::SeasonPass.Show();
    // A few frames are enough to activate the popup while its opening run is still at the very end
    // of the track, where the first test wants to catch it. An inactive popup gives null, which
    // callers assert on.
    RunFrames(3);
    return layer->IsActive("season_pass_popup") ? Frame<SeasonPassPopup>("season_pass_popup") : nullptr;
  }
  void Close() {
    UIViews::Popup::SeasonPass.Hide();
    Settle();
  }
  // A reference into the live stats, so each call sees the current list.
  const std::vector<std::string>& Seen() { return contexts.meta().stats().data.seenSeasonPasses; }

  Contexts& contexts = Contexts::sharedInstance();
  MetaEntity* season = nullptr;
};

TEST_F(SeasonPassPopupTest, TheFirstShowingRunsFromTheEndToTheStartAndLaterOnesOpenOnTheLastLevelReached) {
  SeasonPassPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->CurrentFund(), "season_2026");
  EXPECT_EQ(Seen(), std::vector<std::string>{"season_2026"});
  ui::ScrollRect* scroll = popup->scroll.get();
  ASSERT_NE(scroll, nullptr);
  ui::RectTransform* content = scroll->content.get();
  // One row for each of the eight configured levels; the positions measured below depend on the
  // full track being built.
  ASSERT_EQ(content->gameObject()->GetComponentsInChildren<FundLevelViewModel>(false).size(), 8u) << "a row a level";
  ASSERT_TRUE(popup->IsScrollingFromEnd());
  RunFrames(2);
  EXPECT_FALSE(scroll->vertical) << "the player does not scroll while it runs";
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-3) << "it starts at the end of the track";
  // The run is sampled strictly between 0 and 1, so a jump straight from the end to the start
  // would fail here.
  RunFrames(60);
  const float midway = scroll->verticalNormalizedPosition();
  EXPECT_GT(midway, 0.0f);
  EXPECT_LT(midway, 1.0f);
  RunFrames(200);
  EXPECT_FALSE(popup->IsScrollingFromEnd());
  EXPECT_TRUE(scroll->vertical);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3) << "it ends at the start";

  Close();
  popup = Open();
  ASSERT_NE(popup, nullptr);
  RunFrames(3);
  EXPECT_FALSE(popup->IsScrollingFromEnd()) << "a season runs along its track once";
  // Still one entry: the second showing does not add the season again.
  EXPECT_EQ(Seen().size(), 1u);
  float lastPassed = 0;
  // Rows lie below the content's top, so their y is negative and negating it gives a depth. The
  // largest depth among the passed rows belongs to the last level reached.
  for (FundLevelViewModel* row : content->gameObject()->GetComponentsInChildren<FundLevelViewModel>(false))
    if (row->IsPassed())
      lastPassed = std::max(lastPassed, -ui::RectTransform::Of(*row->gameObject())->anchoredPosition().y);
  const float half = ui::RectTransform::Of(*scroll->gameObject())->rect().height / 2;
  ASSERT_GT(lastPassed, half) << "level 5 lies below the middle of the view";
  // Raising the content by the row's depth less half the view puts the row in the middle. With a
  // depth of 600 and a view 500 high, for example, the content would sit at 600 - 250 = 350.
  EXPECT_NEAR(content->anchoredPosition().y, lastPassed - half, 0.5f) << "the last level reached sits in the middle";
  EXPECT_TRUE(scroll->vertical);
}

TEST_F(SeasonPassPopupTest, TheSeasonEndingWhileItIsOpenClosesIt) {
  // Needed here because removing the component only records the change; Execute is what calls the
  // popup's listener.
  MetaEventSystems events(contexts);
  ASSERT_NE(Open(), nullptr);
  season->RemoveSeasonPass();
  events.Execute();
  Settle();
  EXPECT_FALSE(layer->IsActive("season_pass_popup"));
  EXPECT_FALSE(season->hasAnySeasonPassRemovedListener()) << "closed, it stops listening";
}

// The popup with the game's services, so its buy button reaches the store.
class SeasonPassPurchaseTest : public SeasonPassPopupTest {
 protected:
  void SetUp() override {
    // The base comes first: it resets the contexts and loads the products, and the services must
    // start on that state, not have it wiped beneath them.
    SeasonPassPopupTest::SetUp();
    AppServices::Initialize();
    GameServices::Initialize();
    contexts.meta().SetPurchasedProducts({}, {});
    events = std::make_unique<MetaEventSystems>(contexts);
  }
  void TearDown() override {
    events.reset();
    // The purchase may leave these two layers up, so they are hidden before the services go.
    for (const char* id : {"reward_popup", "shop_purchasing_popup"}) layer->Hide(id);
    Settle();
    GameServices::Destroy();
    AppServices::Destroy();
    SeasonPassPopupTest::TearDown();
  }

  std::unique_ptr<MetaEventSystems> events;
};

TEST_F(SeasonPassPurchaseTest, TheLockedPremiumStageShowsItsPriceAndBuyingItThroughTheStoreOpensIt) {
  RunFrames(2);  // the store's catalogue comes a frame after the start
  SeasonPassPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  Settle();  // taps reach it once it has appeared
  engine::GameObject* stages = popup->gameObject()->Find("Box/Track/Header/Stages");
  ASSERT_NE(stages, nullptr);
  ASSERT_EQ(stages->childCount(), 2u) << "a header a stage";
  engine::GameObject* free = stages->GetChild(0);
  engine::GameObject* premium = stages->GetChild(1);
  EXPECT_TRUE(free->Find("Open")->activeSelf()) << "the free stage is open to everyone";
  EXPECT_FALSE(free->Find("Buy")->activeSelf());
  // The header finds its product from the stage alone, through the link between the fund's
  // stageIaps and the product's bundleId.
  EXPECT_EQ(premium->GetComponent<FundStageViewModel>()->ProductId(), "season_2026_premium");
  ASSERT_TRUE(premium->Find("Buy")->activeSelf());
  EXPECT_FALSE(premium->Find("Open")->activeSelf());
  EXPECT_EQ(premium->Find("Buy/Price")->GetComponent<ui::Text>()->text(), "$6.99") << "the store's price";

  premium->Find("Buy")->GetComponent<ui::Button>()->Press();
  Settle();  // the sheet takes presses once it has appeared
  ASSERT_TRUE(layer->IsActive("store_sheet")) << "the store asks first";
  EXPECT_TRUE(season->fund().unlockedStages == std::vector<int32_t>{0}) << "and sells nothing before Buy";
  layer->Find("store_sheet")->gameObject()->Find("Box/Buy")->GetComponent<ui::Button>()->Press();
  RunFrames(3);
  // The headers are checked right after this with no further frame, so they must refresh inside
  // the listener call itself.
  events->Execute();
  EXPECT_EQ(season->fund().unlockedStages, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(PurchasedProductsExtensions::GetPurchasedProductCount(contexts.meta(), "season_2026_premium"), 1);
  EXPECT_TRUE(premium->Find("Open")->activeSelf()) << "bought, the header says so";
  EXPECT_FALSE(premium->Find("Buy")->activeSelf());
}

}  // namespace
