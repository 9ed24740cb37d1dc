/*
 * Checks what the sea-crate view models display and request, by reading their values and calling
 * their actions. Entity changes reach a view model through the generated event systems, so a test
 * runs those after a change and before reading again. A purchase ends as a request component on
 * the building; no system serves it here, so the tests take it off by hand between steps.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "game/island/sea_crates/SeaCrateBuildingViewModel.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopPopupProperties.h"
#include "generated/GameContext.h"
#include "generated/GameEventSystems.h"
#include "generated/MetaContext.h"
#include "generated/MetaEventSystems.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/island/sea_crates/sea_crates.ecs.h"
#include "platform/engine/GameObject.h"
#include "screens/ScreensFixture.h"
#include "support/Currencies.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"

namespace {

// Advert boosts of 300 s, paid ones that only refill, for 3 diamonds.
constexpr const char* kSeaCrateBuildingViewModelSeaCrates = R"json({"sea_crates": {"SeaCrateConfig": {
  "durationPerCrate": 100, "maxCrate": 2, "chancesResetCron": "0 0 * * *", "adChances": 2,
  "adBoostDuration": 300, "paidCost": 3, "paidCostCurrency": "diamond", "paidBoostDuration": -1,
  "boostMultiplier": 1.5}}})json";

class SeaCrateBuildingViewModelTest : public ScreensTest {
 protected:
  // The contexts are one shared instance, so they are emptied before anything is added. The
  // building has to exist before the model is initialised, because the first test reads its values
  // with no event run in between.
  void SetUp() override {
    ScreensTest::SetUp();
    contexts.Reset();
    ConfigManager::LoadJsonData(kSeaCrateBuildingViewModelSeaCrates);
    contexts.meta().SetStats(StatsData{});
    testing_support::MakeCurrency(contexts, "diamond", 0);
    contexts.meta().SetSeaCrateBuilding(25, Now().AddSeconds(3600), 2);
    model = engine::GameObject::Create("Tooltip")->AddComponent<SeaCrateBuildingViewModel>();
    model->Initialize(BindingValue{});
  }
  // The model goes first, while the entities it follows still exist. The popups are closed and
  // settled before the contexts are emptied.
  void TearDown() override {
    model->Destroy();
    UIViews::Popup::Shop.Hide();
    UIViews::Popup::ShopConfirmation.Hide();
    Settle();
    contexts.Reset();
    ScreensTest::TearDown();
  }
  DateTime Now() { return DateTime::FromUnixSeconds(engine().wallClock().Now()); }
  // Checks the kind as well as the presence, so a paid request does not pass for an advert one.
  bool Requested(bool isAd) {
    MetaEntity* building = contexts.meta().seaCrateBuildingEntity();
    return building->hasActivateSeaCrateBoost() && building->activateSeaCrateBoost().isAd == isAd;
  }

  Contexts& contexts = Contexts::sharedInstance();
  SeaCrateBuildingViewModel* model = nullptr;
};

TEST_F(SeaCrateBuildingViewModelTest, ShowsTheCratesTheProductionAndTheBoosts) {
  EXPECT_EQ(model->CurrentCrateAmount(), 0);
  EXPECT_EQ(model->MaxCrateAmount(), 2);
  EXPECT_FALSE(model->IsFull());
  // 25 s of the 100 s a crate takes.
  EXPECT_FLOAT_EQ(model->TimerNormalized(), 0.25f);
  EXPECT_EQ(model->AdChances(), "2");
  EXPECT_TRUE(model->HasAdChance());
  EXPECT_EQ(model->AdBushAmount(), "+300");
  EXPECT_EQ(model->PaidBushAmount(), "Refill?") << "a negative duration";
  // Looks just for the digit, as the text may hold more than the number.
  EXPECT_NE(model->PaidCost().find('3'), std::string::npos);
  EXPECT_EQ(model->BoostAmount(), "150%");
  EXPECT_FALSE(model->TimeToReset().empty());

  // Crates live in the game context and the building in the meta context, so each change below is
  // delivered by its own event system.
  GameEventSystems gameEvents(contexts);
  MetaEventSystems metaEvents(contexts);
  for (int i = 0; i < 2; ++i) contexts.game().CreateEntity()->isSeaCrate(true);
  gameEvents.Execute();
  EXPECT_EQ(model->CurrentCrateAmount(), 2);
  EXPECT_TRUE(model->IsFull());
  contexts.meta().ReplaceSeaCrateBuilding(50, std::nullopt, 0);
  metaEvents.Execute();
  EXPECT_EQ(model->AdChances(), "0");
  EXPECT_FALSE(model->HasAdChance());
  EXPECT_FLOAT_EQ(model->TimerNormalized(), 0.5f);
}

TEST_F(SeaCrateBuildingViewModelTest, APaidBoostAsksForThePriceAndAnAdvertBoostIsRequestedAtOnce) {
  model->PurchaseBoost(true);
  EXPECT_TRUE(Requested(true));
  // Nothing here consumes the request. Left on, it would make the checks that no paid request was
  // made fail.
  contexts.meta().seaCrateBuildingEntity()->RemoveActivateSeaCrateBoost();

  model->PurchaseBoost(false);
  Settle();
  EXPECT_TRUE(UIPopupShortcutBase::IsActive("shop_popup")) << "short of diamonds: the shop";
  EXPECT_FALSE(contexts.meta().seaCrateBuildingEntity()->hasActivateSeaCrateBoost());
  UIViews::Popup::Shop.Hide();
  Settle();

  // Exactly the price, which is enough to be asked for confirmation instead of being sent to the
  // shop.
  CurrencyExtensions::SetCurrency(contexts.meta(), "diamond", 3);
  // Forgets earlier showings, so the count below belongs to this purchase alone.
  UIViews::Popup::ShopConfirmation.ClearShown();
  model->PurchaseBoost(false);
  Settle();
  ASSERT_EQ(UIViews::Popup::ShopConfirmation.Shown().size(), 1u);
  EXPECT_FALSE(contexts.meta().seaCrateBuildingEntity()->hasActivateSeaCrateBoost()) << "not before the player agrees";
  const ShopConfirmationPopupProperties& asked = UIViews::Popup::ShopConfirmation.Shown().front();
  EXPECT_EQ(asked.costAmount, 3);
  EXPECT_EQ(asked.costCurrency, "diamond");
  // The popup carries the purchase as a callback. Calling it plays the player's consent, and the
  // request appears only then.
  asked.purchase();
  EXPECT_TRUE(Requested(false));
  contexts.meta().seaCrateBuildingEntity()->RemoveActivateSeaCrateBoost();

  StatsData stats;
  stats.disableConfirmationPopup = true;
  contexts.meta().ReplaceStats(stats);
  // The balance is still 3, since asking for a boost spends nothing by itself. The price is
  // therefore covered and the request can be made straight away.
  model->PurchaseBoost(false);
  EXPECT_TRUE(Requested(false)) << "no confirmation asked";
}

TEST_F(SeaCrateBuildingViewModelTest, TheBoostViewModelFollowsTheRunningBoost) {
  auto* boost = engine::GameObject::Create("Boost")->AddComponent<SeaCrateBuildingBoostViewModel>();
  boost->Initialize(BindingValue{});
  EXPECT_FALSE(boost->HasBoost());
  MetaEventSystems metaEvents(contexts);
  // 90 s left of 360 s gives the 0.25 read below.
  contexts.meta().seaCrateBuildingEntity()->AddSeaCrateBuildingBoost(90, 360);
  metaEvents.Execute();
  EXPECT_TRUE(boost->HasBoost());
  EXPECT_FLOAT_EQ(boost->TimeNormalized(), 0.25f);
  EXPECT_FALSE(boost->BoostRemainingTime().empty());
  // Removing the component has to reach the view model as an event too, or it would go on showing
  // a boost that has ended.
  contexts.meta().seaCrateBuildingEntity()->RemoveSeaCrateBuildingBoost();
  metaEvents.Execute();
  EXPECT_FALSE(boost->HasBoost());
  boost->Destroy();
}

}  // namespace
