/*
 * Runs the golden bush popup and its small indicator as real UI on the shared contexts. The models
 * read the meta record, the seeds and the game timer, and a change of the record reaches them
 * through the meta event systems. A purchase ends in a boost request on the record's entity; no
 * boost system runs here, so the request stays until the test takes it off.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "game/island/golden_bush/GoldenBushPopup.h"
#include "game/island/golden_bush/GoldenBushViewModel.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopPopupProperties.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEventSystems.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "screens/ScreensFixture.h"
#include "support/Currencies.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"

namespace {

constexpr const char* kGoldenBushViewModelBushes = R"json({"golden_bush": {"GoldenBushConfig": {
  "chancesResetCron": "0 0 * * *", "adChances": 2, "adBoostDuration": 100, "paidCost": 5,
  "paidCostCurrency": "diamond", "paidBoostDuration": -1, "boostMultiplier": 2, "goldenBushResourceMultiplier": 3,
  "levels": [{"level": 1, "duration": 10, "amountPerDuration": 4, "maxAmount": 3}]}}})json";

class GoldenBushViewModelTest : public ScreensTest {
 protected:
  // The shared contexts outlive a test, so they are emptied before anything is set up; a reset
  // later on would drop the record and timer made here.
  void SetUp() override {
    ScreensTest::SetUp();
    contexts.Reset();
    ConfigManager::LoadJsonData(kGoldenBushViewModelBushes);
    contexts.meta().SetPlayerLevel(1);
    contexts.meta().SetStats(StatsData{});
    testing_support::MakeCurrency(contexts, "diamond", 0);
    contexts.meta().SetGoldenBushes(Now().AddSeconds(3600), 2, {});
    contexts.game().SetWorld("dv_world_main");
    contexts.game().SetGoldenBushTimer(2.5);
  }
  // Popups are hidden and given time to close before the contexts are emptied, so no open model is
  // left reading a record that is gone. Hiding covers all three, shown or not.
  void TearDown() override {
    UIViews::Popup::GoldenBush.Hide();
    UIViews::Popup::Shop.Hide();
    UIViews::Popup::ShopConfirmation.Hide();
    Settle();
    contexts.Reset();
    ScreensTest::TearDown();
  }
  DateTime Now() { return DateTime::FromUnixSeconds(engine().wallClock().Now()); }
  // Opening takes a while, hence the Settle before the popup is looked up. The result is null if
  // the popup did not come up, which tests assert before use.
  GoldenBushViewModel* Open() {
    GoldenBushViewModel::OpenPopup();
    Settle();
    auto* popup = Frame<GoldenBushPopup>("golden_bush_popup");
    return popup != nullptr ? popup->gameObject()->GetComponent<GoldenBushViewModel>() : nullptr;
  }
  // False can also mean a request of the other kind; tests that want no request at all look at the
  // component itself.
  bool Requested(bool isAd) {
    MetaEntity* bushes = contexts.meta().goldenBushesEntity();
    return bushes->hasActivateGoldenBushBoost() && bushes->activateGoldenBushBoost().isAd == isAd;
  }

  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(GoldenBushViewModelTest, ThePopupShowsTheSeedsTheCycleAndTheBoosts) {
  contexts.game().CreateEntity()->isGoldenSeed(true);
  GameEntity* harvested = contexts.game().CreateEntity();
  harvested->isGoldenSeed(true);
  harvested->isDestroyed(true);
  GoldenBushViewModel* model = Open();
  ASSERT_NE(model, nullptr);
  EXPECT_TRUE(UIPopupShortcutBase::IsActive("golden_bush_popup"));
  EXPECT_EQ(model->AdChances(), "2");
  EXPECT_TRUE(model->HasAdChance());
  EXPECT_FALSE(model->HasBoost());
  EXPECT_EQ(model->AdBushAmount(), "+100");
  EXPECT_EQ(model->PaidBushAmount(), "Refill?");
  EXPECT_NE(model->PaidCost().find('5'), std::string::npos);
  EXPECT_EQ(model->BoostAmount(), "200%");
  EXPECT_EQ(model->CurrentAmount(), 1) << "a harvested seed no longer counts";
  EXPECT_EQ(model->MaxAmount(), 3);
  EXPECT_FALSE(model->IsFull());
  // The timer stands at 2.5 in a cycle of 10, hence 0.25.
  EXPECT_FLOAT_EQ(model->NormalizedTime(), 0.25f);
  EXPECT_FALSE(model->TimeToReset().empty());

  // Built before the record changes, so that it notices the change; Execute then passes it on to
  // the open popup.
  MetaEventSystems events(contexts);
  contexts.meta().ReplaceGoldenBushes(std::nullopt, 0, {{Now(), Now().AddSeconds(90)}});
  events.Execute();
  EXPECT_EQ(model->AdChances(), "0");
  EXPECT_FALSE(model->HasAdChance());
  EXPECT_TRUE(model->HasBoost());
  EXPECT_EQ(model->BoostRemainingTime(), "01:30");
}

TEST_F(GoldenBushViewModelTest, PaidBoostsAskForThePriceAndAdvertBoostsAreRequestedAtOnce) {
  GoldenBushViewModel* model = Open();
  ASSERT_NE(model, nullptr);
  model->PurchaseBushes(true);
  EXPECT_TRUE(Requested(true));
  // Nothing here consumes the request, and left in place it would spoil the next check that a
  // purchase has made none.
  contexts.meta().goldenBushesEntity()->RemoveActivateGoldenBushBoost();

  model->PurchaseBushes(false);
  Settle();
  EXPECT_TRUE(UIPopupShortcutBase::IsActive("shop_popup")) << "short of diamonds: the shop";
  EXPECT_FALSE(contexts.meta().goldenBushesEntity()->hasActivateGoldenBushBoost());
  UIViews::Popup::Shop.Hide();
  Settle();

  // Exactly the price is enough: 5 against 5 leads to the confirmation, where 0 led to the shop.
  CurrencyExtensions::SetCurrency(contexts.meta(), "diamond", 5);
  UIViews::Popup::ShopConfirmation.ClearShown();
  model->PurchaseBushes(false);
  Settle();
  EXPECT_TRUE(UIPopupShortcutBase::IsActive("shop_confirmation_popup"));
  EXPECT_FALSE(contexts.meta().goldenBushesEntity()->hasActivateGoldenBushBoost()) << "not before the player agrees";
  ASSERT_EQ(UIViews::Popup::ShopConfirmation.Shown().size(), 1u);
  const ShopConfirmationPopupProperties& asked = UIViews::Popup::ShopConfirmation.Shown().front();
  EXPECT_EQ(asked.costAmount, 5);
  EXPECT_EQ(asked.costCurrency, "diamond");
  // This callback commits the purchase: PurchaseBushes itself has left no request while the
  // confirmation is open.
  asked.purchase();
  EXPECT_TRUE(Requested(false));
  contexts.meta().goldenBushesEntity()->RemoveActivateGoldenBushBoost();

  StatsData stats;
  stats.disableConfirmationPopup = true;
  contexts.meta().ReplaceStats(stats);
  model->PurchaseBushes(false);
  EXPECT_TRUE(Requested(false)) << "no confirmation asked";
}

TEST_F(GoldenBushViewModelTest, TheIndicatorFollowsTheLatestWindowUntilItEnds) {
  engine::GameObject* object = engine::GameObject::Create("Indicator");
  auto* indicator = object->AddComponent<SimpleGoldenBushViewModel>();
  RunFrames(1);
  EXPECT_FALSE(indicator->IsActive());
  MetaEventSystems events(contexts);
  contexts.meta().ReplaceGoldenBushes(std::nullopt, 2, {{Now().AddSeconds(-10), Now().AddSeconds(30)}});
  events.Execute();
  RunFrames(1);
  EXPECT_TRUE(indicator->IsActive());
  // The window is 10 + 30 = 40 s long with 30 left: 30 / 40 = 0.75. The tolerance leaves room for
  // time passing in a frame.
  EXPECT_NEAR(indicator->RemainingTimeNormalized(), 0.75, 0.01);
  EXPECT_FALSE(indicator->RemainingTimeFormatted().empty());
  // 31 s is past the end of the window. The record does not change, so no event tells the
  // indicator; it has to notice the end in its own frame.
  engine().wallClock().Advance(31);
  RunFrames(1);
  EXPECT_FALSE(indicator->IsActive());
}

TEST_F(GoldenBushViewModelTest, ThePopupsButtonsBoostByAdvertAndByPrice) {
  GoldenBushViewModel* model = Open();
  ASSERT_NE(model, nullptr);
  engine::GameObject* box = model->gameObject()->Find("Box");
  ASSERT_NE(box, nullptr);
  // The advert button boosts only once its advert was watched: with none
  // loaded a press does nothing; a player without adverts is served at once.
  box->Find("Advert")->GetComponent<ui::Button>()->Press();
  EXPECT_FALSE(Requested(true));
  UIViews::Popup::GoldenBush.Hide();
  Settle();
  contexts.meta().CreateEntity()->isAdFree(true);
  // The popup was closed and opened afresh, so the model and its box are fetched again instead of
  // using the earlier pointers.
  model = Open();
  ASSERT_NE(model, nullptr);
  box = model->gameObject()->Find("Box");
  box->Find("Advert")->GetComponent<ui::Button>()->Press();
  EXPECT_TRUE(Requested(true));
  contexts.meta().goldenBushesEntity()->RemoveActivateGoldenBushBoost();
  // Without this setting the paid press would stop at the confirmation and no request would
  // follow.
  StatsData stats;
  stats.disableConfirmationPopup = true;
  contexts.meta().ReplaceStats(stats);
  CurrencyExtensions::SetCurrency(contexts.meta(), "diamond", 5);
  box->Find("Paid")->GetComponent<ui::Button>()->Press();
  EXPECT_TRUE(Requested(false));
}

}  // namespace
