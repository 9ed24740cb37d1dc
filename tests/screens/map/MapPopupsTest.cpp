/*
 * Clicks through the instant build popup and the bazaar popup and compares texts, balances and
 * follow-up popups. The fixture loads one small config, gives 100 gold and 50 diamonds and sets a
 * player level above the mill's unlock level. A build goes from the popup's button either straight
 * to payment, to a confirmation, to the shop or nowhere, and the tests tell these apart by the
 * lists that Shown() keeps and by whether the popup is still active. The bazaar tests set the
 * offers in the meta context before opening, since the popup builds its cells from them.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "ecs/Contexts.h"
#include "framework/script/VelkScript.h"
#include "framework/services/AppServices.h"
#include "game/map/map_buildings/MapBuildingInstantPopupProperties.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopPopupProperties.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/map/bazaar/bazaar.ecs.h"
#include "generated/game/map/map_buildings/map_buildings.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/ScreensFixture.h"
#include "screens/map/BazaarPopup.h"
#include "screens/map/MapBuildingInstantPopup.h"
#include "support/Currencies.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/utils/UIHelper.h"

namespace {

// "mill" costs 10 gold and skips at 20 diamonds for its whole 80 s; the
// bazaar sells at 5, 10 and 15 diamonds.
constexpr const char* kMapPopupsConfig = R"json({
  "mill": {"Info": {"name": "Mill"}, "MapBuildingConfig": {"unlockLevel": 2, "buildDuration": 80,
    "buildCost": 10, "buildCostCurrency": "gold", "buildSkipCost": 20, "buildSkipCostCurrency": "diamond"}},
  "bazaar": {"BazaarConfig": {"products": {"0": {"cost": 5}, "1": {"cost": 10}, "2": {"cost": 15}},
    "mysteryRewards": ["#AddCurrency(\"currency\":\"diamond\",\"amount\":25)"]}}
})json";

class MapPopupsTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    contexts.Reset();
    AppServices::Initialize();
    // The bazaar's mystery reward is a script that calls #AddCurrency, so the function has to be
    // registered under that name.
    VelkScript::Registry().AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    ASSERT_TRUE(ConfigManager::LoadJsonData(kMapPopupsConfig));
    testing_support::MakeCurrency(contexts, "gold", 100);
    testing_support::MakeCurrency(contexts, "diamond", 50);
    contexts.meta().SetPlayerLevel(5);
    // The tests write disableConfirmationPopup to these stats and read lastBazaarResetDate from
    // them, so the component must exist.
    contexts.meta().SetStats(StatsData{});
  }
  void TearDown() override {
    // The popups are hidden and settled while services and entities still exist, and those are
    // taken down afterwards.
    UIViews::Popup::MapBuildingInstant.Hide();
    UIViews::Popup::Bazaar.Hide();
    Settle();
    // The shown lists belong to global shortcuts and would otherwise carry their entries into the
    // next test.
    UIViews::Popup::Shop.ClearShown();
    UIViews::Popup::ShopConfirmation.ClearShown();
    AppServices::Destroy();
    contexts.Reset();
    ScreensTest::TearDown();
  }
  GameEntity* Mill() {
    GameEntity* mill = contexts.game().CreateEntity();
    mill->AddConfigId("mill");
    mill->AddUniqueId("b_mill");
    mill->isMapBuilding(true);
    // The mill is set up as ready to build but not started, so a MapBuildingInProgress component
    // on it can only come from the popup.
    mill->isReadyToBuildMapBuilding(true);
    return mill;
  }
  static std::string TextOf(engine::GameObject& frame, const std::string& path) {
    engine::GameObject* object = frame.Find(path);
    // A wrong path gives a text such as "<no Box/Name>", so a failed comparison names the missing
    // object instead of crashing.
    return object != nullptr ? object->GetComponent<ui::Text>()->text() : "<no " + path + ">";
  }
  static void Click(engine::GameObject& frame, const std::string& path) {
    engine::GameObject* object = frame.Find(path);
    // A failed ASSERT leaves only Click, not the test that called it, so the checks after it still
    // run.
    ASSERT_NE(object, nullptr) << path;
    object->GetComponent<ui::Button>()->onClick.Invoke();
  }
  double Currency(const char* id) { return CurrencyExtensions::GetCurrency(contexts.meta(), id); }

  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(MapPopupsTest, TheInstantBuildPopupShowsBothPricesAndPaysThemOnlyWhenBothAreThere) {
  // Built means paid and finished, Asked that a confirmation opened, Shop that the shop opened,
  // and Nothing that the offer just stays.
  enum class Then { Built, Asked, Shop, Nothing };
  struct Case {
    const char* name;
    double gold;
    double diamonds;
    bool confirmationsOff;
    double skipCost;
    Then then;
  };
  // The mill costs 10 gold plus the skip. The first case ends at 90 gold and 30 diamonds, and the
  // second at 90 and 50, as a skip of 0.4 costs nothing. With 19 diamonds the skip of 20 is out of
  // reach and the shop opens, while 5 gold against 10 opens nothing. The two short cases have
  // confirmations off, so no question can hide the result.
  const Case cases[] = {
      {"confirmations off", 100, 50, true, 20, Then::Built},
      {"a skip rounding to 0 needs no question", 100, 50, false, 0.4, Then::Built},
      {"confirmations on", 100, 50, false, 20, Then::Asked},
      {"short of the skip", 100, 19, true, 20, Then::Shop},
      {"short of the build cost", 5, 50, true, 20, Then::Nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // This changes the loaded config itself, so every case sets the skip cost anew before its
    // popup opens.
    ConfigManager::GetConfig("mill")->mapBuildingConfig().buildSkipCost = c.skipCost;
    contexts.meta().stats().data.disableConfirmationPopup = c.confirmationsOff;
    CurrencyExtensions::SetCurrency(contexts.meta(), "gold", c.gold);
    CurrencyExtensions::SetCurrency(contexts.meta(), "diamond", c.diamonds);
    // Both lists are emptied for each case, because the checks below expect exactly one entry or
    // none.
    UIViews::Popup::Shop.ClearShown();
    UIViews::Popup::ShopConfirmation.ClearShown();
    GameEntity* mill = Mill();
    UIViews::Popup::MapBuildingInstant.Show(
        [mill](MapBuildingInstantPopupProperties& p) { p.buildingEntity = entities::EntityHandle<GameEntity>(mill); });
    Settle();
    auto* popup = Frame<MapBuildingInstantPopup>("map_building_instant_popup");
    ASSERT_NE(popup, nullptr);
    engine::GameObject& frame = *popup->gameObject();
    // This matches the popup's rounding for the two skip costs in the table, 0.4 and 20; it is not
    // a general rounding rule.
    const double skip = c.skipCost < 1 ? 0 : c.skipCost;
    EXPECT_EQ(TextOf(frame, "Box/Name"), "Mill");
    EXPECT_EQ(TextOf(frame, "Box/BuildCost"), "Building: " + UIHelper::FormatCurrency("gold", 10));
    EXPECT_EQ(TextOf(frame, "Box/SkipCost"), "Finishing at once: " + UIHelper::FormatCurrency("diamond", skip));
    Click(frame, "Box/Build");
    Settle();
    const bool built = c.then == Then::Built;
    EXPECT_EQ(mill->hasMapBuildingInProgress(), built);
    if (built) {
      // No time left means the build is finished at once. The component exists only after a build,
      // hence the condition.
      EXPECT_EQ(mill->mapBuildingInProgress().remainingTime, 0);
    }
    // Both balances must move together or not at all: being short of one price may not cost the
    // player the other.
    EXPECT_DOUBLE_EQ(Currency("gold"), built ? c.gold - 10 : c.gold) << "nothing is paid before the build";
    EXPECT_DOUBLE_EQ(Currency("diamond"), built ? c.diamonds - skip : c.diamonds);
    EXPECT_EQ(layer->IsActive("map_building_instant_popup"), !built);
    EXPECT_EQ(UIViews::Popup::ShopConfirmation.Shown().size(), c.then == Then::Asked ? 1u : 0u);
    // An ASSERT, because back() below needs the list to hold an entry.
    ASSERT_EQ(UIViews::Popup::Shop.Shown().size(), c.then == Then::Shop ? 1u : 0u);
    if (c.then == Then::Shop) {
      EXPECT_EQ(UIViews::Popup::Shop.Shown().back().source, "build_skip");
    }
    // The popups close before the mill is destroyed, as the open offer refers to it, and the next
    // case creates a mill with the same unique id.
    UIViews::Popup::ShopConfirmation.Hide();
    UIViews::Popup::MapBuildingInstant.Hide();
    Settle();
    mill->Destroy();
  }
}

TEST_F(MapPopupsTest, AConfirmedInstantBuildPaysBothPricesAndACancelledOnePaysNothing) {
  // The cancelled pass comes first, then the confirmed one, each with a new mill and the same
  // starting balances.
  for (const bool confirm : {false, true}) {
    SCOPED_TRACE(confirm ? "confirmed" : "cancelled");
    UIViews::Popup::ShopConfirmation.ClearShown();
    GameEntity* mill = Mill();
    UIViews::Popup::MapBuildingInstant.Show(
        [mill](MapBuildingInstantPopupProperties& p) { p.buildingEntity = entities::EntityHandle<GameEntity>(mill); });
    Settle();
    Click(*Frame<MapBuildingInstantPopup>("map_building_instant_popup")->gameObject(), "Box/Build");
    Settle();
    ASSERT_EQ(UIViews::Popup::ShopConfirmation.Shown().size(), 1u);
    // This is a reference into the shortcut's list, so the list must not be cleared while it is in
    // use.
    const ShopConfirmationPopupProperties& asked = UIViews::Popup::ShopConfirmation.Shown().back();
    EXPECT_EQ(asked.name, UIHelper::Translate("UI/shop_confirmation/title/skip_building"));
    EXPECT_EQ(asked.description, "<color=orange>Mill</color>");
    // The price is a function that is asked when needed, so it is checked for being set before the
    // call.
    ASSERT_TRUE(asked.dynamicCost);
    EXPECT_EQ(asked.dynamicCost(), (std::pair<std::string, double>{"diamond", 20}));
    if (confirm) {
      // Calling purchase() stands for the player's yes; hiding the confirmation stands for the no.
      asked.purchase();
    } else {
      UIViews::Popup::ShopConfirmation.Hide();
    }
    Settle();
    EXPECT_EQ(mill->hasMapBuildingInProgress(), confirm);
    // A yes takes 10 of 100 gold and 20 of 50 diamonds; a no leaves both alone.
    EXPECT_DOUBLE_EQ(Currency("gold"), confirm ? 90 : 100);
    EXPECT_DOUBLE_EQ(Currency("diamond"), confirm ? 30 : 50);
    EXPECT_EQ(layer->IsActive("map_building_instant_popup"), !confirm) << "a cancel leaves the offer open";
    UIViews::Popup::MapBuildingInstant.Hide();
    Settle();
    mill->Destroy();
    // The balances go back to the values from SetUp, so no pass depends on what another one spent.
    CurrencyExtensions::SetCurrency(contexts.meta(), "gold", 100);
    CurrencyExtensions::SetCurrency(contexts.meta(), "diamond", 50);
  }
}

TEST_F(MapPopupsTest, AnInstantBuildOfABuildingGoneClosesAndSpendsNothing) {
  GameEntity* mill = Mill();
  UIViews::Popup::MapBuildingInstant.Show(
      [mill](MapBuildingInstantPopupProperties& p) { p.buildingEntity = entities::EntityHandle<GameEntity>(mill); });
  Settle();
  // The building disappears while its offer is open, so the popup's handle points to an entity
  // that is gone when the button is clicked. Money is not the obstacle here, as 100 gold and 50
  // diamonds cover both prices.
  mill->Destroy();
  Click(*Frame<MapBuildingInstantPopup>("map_building_instant_popup")->gameObject(), "Box/Build");
  Settle();
  EXPECT_FALSE(layer->IsActive("map_building_instant_popup"));
  EXPECT_DOUBLE_EQ(Currency("gold"), 100);
  EXPECT_DOUBLE_EQ(Currency("diamond"), 50);
}

TEST_F(MapPopupsTest, TheBazaarPopupMarksTheDaySeenAndListsTheOffersWithTheirBuyButtons) {
  const DateTime reset = DateTime::FromUnixSeconds(1767312000);
  using Offer = BazaarMapBuildingComponent_Data;
  std::vector<Offer> offers(3);
  // The offers are 100, 200 and 300 gold, so a cell in the wrong place shows the wrong amount.
  for (size_t i = 0; i < offers.size(); ++i) {
    offers[i].id = "gold";
    offers[i].amount = 100.0 * static_cast<double>(i + 1);
  }
  // Only the middle offer is bought, which shows that its cell changes without affecting its
  // neighbours.
  offers[1].isPurchased = true;
  contexts.meta().SetBazaarMapBuilding(reset, offers, 0, false);
  UIViews::Popup::Bazaar.Show();
  Settle();
  // Opening the popup is enough to store the reset date, which must equal the one given with the
  // offers.
  EXPECT_EQ(contexts.meta().stats().data.lastBazaarResetDate, reset);
  auto* popup = Frame<BazaarPopup>("bazaar_popup");
  ASSERT_NE(popup, nullptr);
  engine::GameObject* list = popup->gameObject()->Find("Box/Offers");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->childCount(), 3u);
  // The prices come from the config's products "0", "1" and "2", matched to the offers by index.
  const double prices[] = {5, 10, 15};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    engine::GameObject& cell = *list->GetChild(i);
    EXPECT_EQ(TextOf(cell, "Reward"), UIHelper::FormatCurrency("gold", 100.0 * static_cast<double>(i + 1)));
    EXPECT_EQ(cell.Find("Buy")->activeSelf(), i != 1) << "a bought offer sells nothing more";
    EXPECT_EQ(cell.Find("Bought")->activeSelf(), i == 1);
    if (i != 1) {
      EXPECT_EQ(TextOf(cell, "Buy/Label"), "Buy " + UIHelper::FormatCurrency("diamond", prices[i]));
    }
  }
  // Buying asks first and spends nothing until the player says yes.
  Click(*list->GetChild(2), "Buy");
  // The 50 diamonds would cover the price of 15, so the unchanged balance is due to the pending
  // question.
  EXPECT_EQ(UIViews::Popup::ShopConfirmation.Shown().size(), 1u);
  EXPECT_DOUBLE_EQ(Currency("diamond"), 50);
}

TEST_F(MapPopupsTest, OnceEveryOfferIsBoughtTheMysteryRewardShowsWhatItPays) {
  std::vector<BazaarMapBuildingComponent_Data> offers(2);
  for (auto& offer : offers) {
    offer.id = "gold";
    offer.amount = 100;
    // With no offer left to buy, the popup turns to the mystery reward.
    offer.isPurchased = true;
  }
  contexts.meta().SetBazaarMapBuilding(DateTime::FromUnixSeconds(1767312000), offers, 0, false);
  UIViews::Popup::Bazaar.Show();
  Settle();
  auto* popup = Frame<BazaarPopup>("bazaar_popup");
  ASSERT_NE(popup, nullptr);
  engine::GameObject* mystery = popup->gameObject()->Find("Box/Mystery");
  ASSERT_NE(mystery, nullptr);
  EXPECT_TRUE(mystery->activeInHierarchy());
  auto* cell = mystery->Find("Reward/Cell") ? mystery->Find("Reward/Cell")->GetComponent<RewardViewModel>() : nullptr;
  ASSERT_NE(cell, nullptr);
  // The id and the amount of 25 are read from the config's reward script, not from the bought
  // offers.
  EXPECT_EQ(cell->Id(), "diamond");
  EXPECT_EQ(TextOf(*mystery, "Reward/Cell/Amount"), cell->Amount());
  EXPECT_DOUBLE_EQ(cell->AmountNumber(), 25) << "the preview grants nothing";
  // Had the preview run the script for real, the balance would be 75.
  EXPECT_DOUBLE_EQ(Currency("diamond"), 50);
}

}  // namespace
