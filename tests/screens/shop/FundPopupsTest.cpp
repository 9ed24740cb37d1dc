/*
 * Checks the popup that shows a player's island funds and the island pass popup against the real
 * UI layer. Each test creates fund entities in the shared meta context, or none for the pass,
 * shows a popup through its view, settles the UI and then reads the popup and its child objects.
 * The fund's identity is read from two sides, the popup's current id and the entity bound to the
 * track, so that a tab press must move both. Set-up loads one small JSON config, and tear-down
 * hides the popups before the services and contexts they use go away.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/player_level/StatsDataExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/VelkScript.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "game/shop/funds/FundExtensions.h"
#include "game/shop/funds/FundScriptFunctions.h"
#include "game/shop/funds/FundViewModel.h"
#include "game/shop/store/StoreHandlerService.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/ScreensFixture.h"
#include "screens/shop/FundPopups.h"
#include "ui/popups/OfferPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/UIHelper.h"

namespace {

// The first fund has two levels with two rewards each and two stage entries, which give the two
// level rows and two stage columns that the grid test counts. The second fund has a single level
// and stage, and serves as the other tab.
constexpr const char* kFunds = R"J({
  "first": {"Info": {"name": "Fund/island"}, "FundConfig": {"levels": {"1": ["#IslandFund()", "#IslandFund()"], "2": ["#IslandFund()", "#IslandFund()"]},
    "stageIaps": ["", "isles.first_stage"], "init": "#IslandFund()"}},
  "second": {"Info": {"name": "Fund/island_stage_1"}, "FundConfig": {"levels": {"1": ["#IslandFund()"]},
    "stageIaps": [""], "init": "#IslandFund()"}},
  "pass": {"IslandPassConfig": {"duration": 604800}}
})J";

class FundPopupsTest : public ScreensTest {
 protected:
  // The reward function named in the config is registered before the JSON loads. A failed load is
  // fatal here, so gtest skips the test body and still runs the tear-down.
  void SetUp() override {
    ScreensTest::SetUp();
    contexts.Reset();
    AppServices::Initialize();
    GameServices::Initialize();
    VelkScript::AddFunction<IslandFundVSF>("IslandFund");
    ASSERT_TRUE(ConfigManager::LoadJsonData(kFunds));
    contexts.meta().SetStats(StatsDataExtensions::NewStatsData());
  }
  // Popups are hidden and settled while services and entities still exist. The record of shown
  // offers is cleared too, because the pass test starts from an empty one.
  void TearDown() override {
    for (const char* id : {"island_fund_popup", "island_pass_popup", "offer_popup"}) layer->Hide(id);
    Settle();
    UIViews::Popup::Offer.ClearShown();
    GameServices::Destroy();
    AppServices::Destroy();
    contexts.Reset();
    ScreensTest::TearDown();
  }
  // The id must be a key in the config above, and the fund starts at level 1.
  MetaEntity* PlayerFund(const char* id) {
    MetaEntity* fund = FundExtensions::CreateFund(contexts.meta(), id);
    fund->ReplaceLevel(1);
    return fund;
  }
  IslandFundPopup* OpenFunds() {
    UIViews::Popup::IslandFund.Show();
    Settle();
    return Frame<IslandFundPopup>("island_fund_popup");
  }
  // Looks past the popup's own state to the entity the track is bound to. An unbound track gives
  // an empty string, so a comparison with a fund id fails instead of crashing.
  static std::string Shown(IslandFundPopup* popup) {
    auto* track = popup->gameObject()->Find("Box/Track")->GetComponent<FundViewModel>();
    return track->Entity() != nullptr ? track->Entity()->uniqueId().id : std::string();
  }

  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(FundPopupsTest, TwoFundsGetATabEachAndShowTheFirstOneFundNeedsNoTabs) {
  PlayerFund("first");
  PlayerFund("second");
  IslandFundPopup* popup = OpenFunds();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->ActiveFunds(), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(popup->CurrentFund(), "first");
  EXPECT_EQ(Shown(popup), "first");
  engine::GameObject* tabs = popup->gameObject()->Find("Box/Tabs");
  ASSERT_EQ(tabs->childCount(), 2u);
  EXPECT_TRUE(tabs->GetChild(0)->Find("Selected")->activeSelf());
  EXPECT_FALSE(tabs->GetChild(1)->Find("Selected")->activeSelf());
  // Each tab names its own fund, translated, in the state it shows.
  const std::vector<std::string> names{UIHelper::Translate("Fund/island"), UIHelper::Translate("Fund/island_stage_1")};
  // If both names were equal, the label checks below could not tell the tabs apart.
  ASSERT_NE(names[0], names[1]);
  ASSERT_NE(names[0], "Fund/island") << "the term has an English text";
  // Picks whichever state object is active at the time of the call, so the same lambda still reads
  // the visible label after the selection has moved.
  const auto label = [&](size_t tab) {
    engine::GameObject* shown = tabs->GetChild(tab)->Find("Selected");
    if (!shown->activeSelf()) shown = tabs->GetChild(tab)->Find("Unselected");
    return shown->Find("Label")->GetComponent<ui::Text>()->text();
  };
  EXPECT_EQ(label(0), names[0]);
  EXPECT_EQ(label(1), names[1]);

  tabs->GetChild(1)->GetComponent<ui::Button>()->Press();
  EXPECT_EQ(popup->CurrentFund(), "second");
  EXPECT_EQ(Shown(popup), "second");
  EXPECT_TRUE(tabs->GetChild(1)->Find("Selected")->activeSelf());
  EXPECT_FALSE(tabs->GetChild(0)->Find("Selected")->activeSelf());
  EXPECT_EQ(label(0), names[0]) << "the tabs keep their names when the selection moves";
  EXPECT_EQ(label(1), names[1]);
  layer->Hide("island_fund_popup");
  Settle();

  // The fund goes while the popup is hidden, so the next opening has to work out its funds again.
  ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), "second")->Destroy();
  popup = OpenFunds();
  EXPECT_TRUE(popup->ActiveFunds().empty()) << "one fund, no tabs";
  // The tab list is empty although a fund exists, so the current fund can't be taken from that
  // list.
  EXPECT_EQ(popup->CurrentFund(), "first");
  EXPECT_EQ(Shown(popup), "first");
}

TEST_F(FundPopupsTest, TheGridShowsLevelsAndStagesAndALockedStageSellsItsProduct) {
  PlayerFund("first");
  IslandFundPopup* popup = OpenFunds();
  ASSERT_NE(popup, nullptr);
  engine::GameObject* content = popup->gameObject()->Find("Box/Track/Scroll/Content");
  EXPECT_EQ(content->Find("LevelColumn/Levels")->childCount(), 2u);
  engine::GameObject* stages = content->Find("Stages");
  ASSERT_EQ(stages->childCount(), 2u);
  auto* open = stages->GetChild(0)->GetComponent<FundStageViewModel>();
  auto* paid = stages->GetChild(1)->GetComponent<FundStageViewModel>();
  EXPECT_TRUE(open->IsUnlocked());
  EXPECT_FALSE(paid->IsUnlocked());
  EXPECT_EQ(paid->IAPId(), "isles.first_stage");
  EXPECT_FALSE(stages->GetChild(0)->Find("Lock")->activeSelf());
  EXPECT_TRUE(stages->GetChild(1)->Find("Lock")->activeSelf()) << "a locked stage's cells take no taps";
  // One cell per level: two levels give two cells in the stage.
  EXPECT_EQ(stages->GetChild(1)->Find("Cells")->childCount(), 2u);
}

TEST_F(FundPopupsTest, ThePassPopupNotesItWasSeenAndOffersPremiumPlusOnlyAfterThePremiumPass) {
  UIViews::Popup::IslandPass.Show();
  Settle();
  auto* popup = Frame<IslandPassPopup>("island_pass_popup");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(contexts.meta().stats().data.sawIslandPass);
  // Calling the handler directly replaces a real store purchase. The plain pass must leave the
  // offer record empty, and the premium pass after it must add exactly one entry.
  popup->OnPurchaseSucceeded(nullptr, StorePurchaseArgs{"dv_iap_islandpass", "isles.islandpass"});
  Settle();
  EXPECT_TRUE(UIViews::Popup::Offer.Shown().empty()) << "another product";
  popup->OnPurchaseSucceeded(nullptr, StorePurchaseArgs{"premium", "isles.islandpasspremium"});
  Settle();
  ASSERT_EQ(UIViews::Popup::Offer.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::Offer.Shown().front().id, "dv_iap_islandpass_premium_plus");
}

}  // namespace
