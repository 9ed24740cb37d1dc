/*
 * Tests the booster NPC from its view model to its widget: buying time, showing what is left and
 * playing the matching clip. The boost lives as remainingTime on a single game component; the test
 * writes it, then runs the event systems so that the listening views and widgets catch up.
 * Purchases go through the view model's AddTime, which either adds a block, opens the shop or
 * hands a purchase callback to the confirmation popup. Popups are observed through the lists of
 * shown properties, which outlive a test and are therefore cleared before and after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/views/ViewController.h"
#include "game/island/production_booster/ProductionBoosterNPCContextUIObject.h"
#include "game/island/production_booster/ProductionBoosterNPCViewController.h"
#include "game/island/production_booster/ProductionBoosterNPCViewModel.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopPopupProperties.h"
#include "generated/GameEventSystems.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneFormat.h"
#include "platform/physics/EntityLink.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "screens/SceneTypes.h"
#include "tests/game/island/production/ProductionFixture.h"
#include "ui/registry/UIViews.h"

namespace {

// The fixture's NPC sells 600 s for 5 diamonds, up to 3600 s.
class BoosterNPC : public production_test::ProductionTest {
 protected:
  void SetUp() override {
    ProductionTest::SetUp();
    UIViews::Popup::Shop.ClearShown();
    UIViews::Popup::ShopConfirmation.ClearShown();
    events = std::make_unique<GameEventSystems>(contexts);
    // The NPC must exist before the model is initialised. It starts with no time left, so the
    // tests begin without a boost.
    npc = game().SetProductionBoosterNPC(0);
    model = engine::GameObject::Create("Booster")->AddComponent<ProductionBoosterNPCViewModel>();
    model->Initialize(BindingValue{});
  }
  void TearDown() override {
    // The model goes first, while the event systems and the contexts it was initialised against
    // still exist; the base TearDown resets the contexts last.
    model->Destroy();
    events.reset();
    UIViews::Popup::Shop.ClearShown();
    UIViews::Popup::ShopConfirmation.ClearShown();
    ProductionTest::TearDown();
  }
  // Replacing the component is not enough for listeners: the change is delivered when the event
  // systems execute, so both steps belong together.
  void SetRemaining(double seconds) {
    npc->ReplaceProductionBoosterNPC(seconds);
    events->Execute();
  }
  double Remaining() { return game().productionBoosterNPC().remainingTime; }

  std::unique_ptr<GameEventSystems> events;
  GameEntity* npc = nullptr;
  ProductionBoosterNPCViewModel* model = nullptr;
};

TEST_F(BoosterNPC, MoreTimeIsOfferedOnlyWhileABlockStaysBelowTheMaximum) {
  struct Case {
    double remaining;
    bool active, more;
  };
  // A further block needs remaining + 600 to stay strictly below 3600. 2999 gives 3599 and is
  // offered, while 3000 gives exactly 3600 and is not. A value below zero counts as no boost, the
  // same as zero.
  for (const Case& c :
       {Case{0, false, true}, Case{2999, true, true}, Case{3000, true, false}, Case{-0.2, false, true}}) {
    SetRemaining(c.remaining);
    EXPECT_EQ(model->IsActive(), c.active) << c.remaining;
    EXPECT_EQ(model->CanPurchaseMore(), c.more) << c.remaining;
  }
  SetRemaining(900);
  // 900 of 3600 s is a quarter of the bar. The time text matches the 3600 s maximum, not the 900 s
  // left.
  EXPECT_FLOAT_EQ(model->TimerNormalized(), 0.25f);
  EXPECT_EQ(model->Time1(), "01:00:00");
}

TEST_F(BoosterNPC, AnAdvertAddsABlockAndSpendsNothing) {
  SetRemaining(250);
  // True selects the advert route: 250 + 600 = 850. The player holds no diamonds here, so a price
  // check on this route would have opened the shop.
  model->AddTime(true);
  EXPECT_EQ(Remaining(), 850);
  EXPECT_EQ(diamond->currency().amount, 0);
  EXPECT_TRUE(UIViews::Popup::Shop.Shown().empty());
}

TEST_F(BoosterNPC, APaidBlockIsConfirmedThenPaidBeforeItIsAdded) {
  model->AddTime(false);
  ASSERT_EQ(UIViews::Popup::Shop.Shown().size(), 1u) << "no diamonds";
  EXPECT_EQ(UIViews::Popup::Shop.Shown().front().source, "build_skip");
  EXPECT_EQ(Remaining(), 0);

  diamond->ReplaceCurrency(7);
  model->AddTime(false);
  ASSERT_EQ(UIViews::Popup::ShopConfirmation.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::ShopConfirmation.Shown().front().costAmount, 5);
  // The callback is copied out of the popup's properties so that the test can run it twice under
  // different balances.
  const auto purchase = UIViews::Popup::ShopConfirmation.Shown().front().purchase;
  EXPECT_EQ(Remaining(), 0) << "nothing before the confirmation";
  diamond->ReplaceCurrency(4);  // spent elsewhere meanwhile
  // The balance is checked again when the callback runs, not just when the popup opens. With 4
  // diamonds against a price of 5 neither the time nor the currency changes; with 7 the block is
  // added and 2 remain.
  purchase();
  EXPECT_EQ(Remaining(), 0);
  EXPECT_EQ(diamond->currency().amount, 4);
  diamond->ReplaceCurrency(7);
  purchase();
  EXPECT_EQ(Remaining(), 600);
  EXPECT_EQ(diamond->currency().amount, 2);

  // With confirmations turned off the same call pays immediately: 5 - 5 leaves 0 diamonds and 600
  // + 600 gives 1200 s. The confirmation list still holds the single entry from before.
  StatsData stats = meta().stats().data;
  stats.disableConfirmationPopup = true;
  meta().ReplaceStats(stats);
  diamond->ReplaceCurrency(5);
  model->AddTime(false);
  EXPECT_EQ(Remaining(), 1200) << "at once without a popup";
  EXPECT_EQ(diamond->currency().amount, 0);
  EXPECT_EQ(UIViews::Popup::ShopConfirmation.Shown().size(), 1u);
}

TEST_F(BoosterNPC, WithoutAnNpcNothingIsSoldOrMade) {
  // The model outlives the NPC here, so AddTime and UpdateTime must cope with a missing component.
  // They must neither charge the 50 diamonds nor create a new NPC component.
  npc->Destroy();
  diamond->ReplaceCurrency(50);
  for (const bool ad : {true, false}) model->AddTime(ad);
  EXPECT_FALSE(game().hasProductionBoosterNPC());
  EXPECT_EQ(diamond->currency().amount, 50);
  model->UpdateTime();
  EXPECT_FALSE(model->IsActive());
}

TEST_F(BoosterNPC, TheNpcPlaysItsBoostClipWhileTimeIsLeftAndTheTooltipWaitsForTheHeroToStop) {
  engine::GameObject* object = engine::GameObject::Create("NPC");
  object->AddComponent<physics::EntityLink>()->Link(npc);
  auto* player = object->AddComponent<engine::Animation>();
  auto* view = object->AddComponent<ProductionBoosterNPCViewController>();
  view->anim = engine::Ref<engine::Animation>(player);
  view->idleClip = "Idle";
  view->boostClip = "Boost";
  view->Link(npc, game());
  view->RegisterListeners(npc);
  view->Show();
  EXPECT_FALSE(view->IsBoostAnimPlaying());
  // Any time above zero counts as boosted, even less than a second, and a value below zero returns
  // the view to idle.
  SetRemaining(0.4);
  EXPECT_TRUE(view->IsBoostAnimPlaying());
  SetRemaining(-0.6);
  EXPECT_FALSE(view->IsBoostAnimPlaying()) << "back to idle once the boost runs out";

  engine::GameObject* widgetObject = engine::GameObject::Create("Widget");
  auto* widget = widgetObject->AddComponent<ProductionBoosterNPCContextUIObject>();
  engine::GameObject* tip = engine::GameObject::Create("Tooltip");
  tip->SetParent(widgetObject, false);
  widget->tooltip = engine::Ref<engine::GameObject>(tip);
  widget->Show(npc);
  EXPECT_FALSE(tip->activeSelf());
  // The component's presence says the hero is near and its flag says the hero has stopped. The
  // tooltip needs both: false keeps it hidden, true opens it, and removing the component closes it
  // again.
  npc->AddHeroNearby(false);
  events->Execute();
  EXPECT_FALSE(widget->IsTooltipActive()) << "the hero is still walking";
  npc->ReplaceHeroNearby(true);
  events->Execute();
  EXPECT_TRUE(widget->IsTooltipActive());
  EXPECT_TRUE(tip->activeSelf());
  npc->RemoveHeroNearby();
  events->Execute();
  EXPECT_FALSE(widget->IsTooltipActive());
  widget->Hide();
  view->Hide();
}

TEST_F(BoosterNPC, TheShippedWidgetShowsTheBoostLeftAndOffersMoreWhileABlockFits) {
  std::string error;
  engine::GameObject* root =
      InstallSceneFiles(engine())->Instantiate("Prefabs/UI/ContextUIs/ProductionBoosterNPCContextUI", nullptr, error);
  ASSERT_NE(root, nullptr) << error;
  auto* widget = root->GetComponent<ProductionBoosterNPCContextUIObject>();
  ASSERT_NE(widget, nullptr);
  engine::GameObject* boost = root->Find("Boost");
  engine::GameObject* buy = root->Find("Tooltip/Buy");
  ASSERT_TRUE(boost && buy);
  widget->Show(npc);
  EXPECT_FALSE(boost->activeSelf()) << "no boost, no bar";
  SetRemaining(900);
  // The event systems deliver the new time, then a frame lets the widget's bindings write it to
  // the bar and to object visibility.
  RunFrames(1);
  EXPECT_TRUE(boost->activeSelf());
  EXPECT_FLOAT_EQ(root->Find("Boost/Bar")->GetComponent<ui::Image>()->fillAmount(), 0.25f);

  npc->AddHeroNearby(true);
  events->Execute();
  ASSERT_TRUE(widget->IsTooltipActive()) << "the hero stopped by";
  RunFrames(1);
  // The fixture's own model reads the same component, so it serves as the reference for the text
  // that the prefab shows.
  EXPECT_EQ(root->Find("Tooltip/Remaining")->GetComponent<ui::Text>()->text(), model->RemainingTime());
  EXPECT_TRUE(buy->activeSelf());
  // 3000 + 600 lands exactly on the 3600 s maximum, which is enough to hide the buy button.
  SetRemaining(3000);
  RunFrames(1);
  EXPECT_FALSE(buy->activeSelf()) << "another block would pass the maximum";
  widget->Hide();
  engine().Destroy(root);
}

}  // namespace
