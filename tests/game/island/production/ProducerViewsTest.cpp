/*
 * Checks the producer's view models against a real producer entity, the kitchen: how its slots are
 * laid out, when slots and upgrades can be bought, and what crafting and speeding up do. Calls on
 * a view model change the game state, and the model hears of changes to the producer through
 * MetaEventSystems, so tests run events->Execute() before reading such a change back from it.
 * Popups are checked through the lists of properties they were shown with.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/currencies/CurrencyExtensions.h"
#include "game/island/production/ProducerPopupProperties.h"
#include "game/island/production/ProducerSlotViewModel.h"
#include "game/island/production/ProducerViewModel.h"
#include "game/island/production/ProductionExtensions.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopPopupProperties.h"
#include "generated/MetaEventSystems.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "platform/engine/GameObject.h"
#include "tests/game/island/production/ProductionFixture.h"
#include "ui/registry/UIViews.h"

namespace {

using State = ProducerViewModel::SlotState;

class ProducerViews : public production_test::ProductionTest {
 protected:
  void SetUp() override {
    ProductionTest::SetUp();
    // The popup lists are static and can hold what an earlier test opened. The tests count their
    // entries, so they are emptied here and again in TearDown().
    UIViews::Popup::Producer.ClearShown();
    UIViews::Popup::Shop.ClearShown();
    UIViews::Popup::ShopConfirmation.ClearShown();
    events = std::make_unique<MetaEventSystems>(contexts);
    model = engine::GameObject::Create("Producer")->AddComponent<ProducerViewModel>();
  }
  void TearDown() override {
    // The model goes first because it hears of changes through the event systems, and those go
    // before the base fixture takes down what they were built on.
    model->Destroy();
    events.reset();
    UIViews::Popup::Producer.ClearShown();
    UIViews::Popup::Shop.ClearShown();
    UIViews::Popup::ShopConfirmation.ClearShown();
    ProductionTest::TearDown();
  }
  ProducerSlotViewModel* MakeSlot(const ProducerViewModel::SlotElement& element) {
    auto* slot = engine::GameObject::Create("Slot")->AddComponent<ProducerSlotViewModel>();
    slot->Initialize(std::string("kitchen"));
    // The state is passed as three flags, and Empty is all three false. The caller has to
    // Destroy() the slot it gets.
    slot->SetContent(element.productId, element.slotIndex, element.state == State::Producing,
                     element.state == State::InQueue, element.state == State::Ready, element.productIndex);
    return slot;
  }

  std::unique_ptr<MetaEventSystems> events;
  ProducerViewModel* model = nullptr;
};

TEST_F(ProducerViews, TheQueueThenTheReadyProductsThenEmptySlotsFillTheUsableSlotsFirst) {
  struct Expected {
    int32_t slot;
    const char* product;
    State state;
    int32_t productIndex;
  };
  struct Case {
    const char* name;
    std::vector<bool> bought;
    int32_t level;
    std::vector<Expected> elements;
  };
  // Products are numbered through the queue and on into the ready list, so after two queued ones
  // the ready juice has index 2; an empty slot has -1. In the second case only slots 0 and 2 are
  // usable at level 1, so the third product goes to slot 3, bought but still closed by its level,
  // ahead of the unbought slot 1.
  const std::vector<Case> cases = {
      {"three usable, one unbought",
       {true, true, true, false},
       1,
       {{0, "juice", State::Producing, 0},
        {1, "bread", State::InQueue, 1},
        {2, "juice", State::Ready, 2},
        {3, "", State::Empty, -1}}},
      {"slot 3 bought below its level goes after the usable ones",
       {true, false, true, true},
       1,
       {{0, "juice", State::Producing, 0},
        {2, "bread", State::InQueue, 1},
        {3, "juice", State::Ready, 2},
        {1, "", State::Empty, -1}}},
  };
  for (const Case& c : cases) {
    kitchen->ReplacePurchasedSlots(c.bought);
    kitchen->ReplaceLevel(c.level);
    Queue({{"juice", 3}, {"bread", 0}});
    Ready({"juice"});
    const auto elements = ProducerViewModel::LayoutSlots(*kitchen, *ProductionExtensions::GetProducerConfig("kitchen"));
    ASSERT_EQ(elements.size(), c.elements.size()) << c.name;
    for (size_t i = 0; i < elements.size(); ++i) {
      EXPECT_EQ(elements[i].slotIndex, c.elements[i].slot) << c.name << " " << i;
      EXPECT_EQ(elements[i].productId, c.elements[i].product) << c.name << " " << i;
      EXPECT_EQ(elements[i].state, c.elements[i].state) << c.name << " " << i;
      EXPECT_EQ(elements[i].productIndex, c.elements[i].productIndex) << c.name << " " << i;
    }
  }
}

TEST_F(ProducerViews, SlotsShowTheirProductAndOnlyTheFirstUnboughtOneCanBeChosen) {
  kitchen->ReplacePurchasedSlots({true, true, true, false});
  // Has to be made and checked before ReplaceLevel(3) opens the slot. While locked it does not
  // count as empty, although it holds no product.
  ProducerSlotViewModel* locked = MakeSlot({3, "", State::Empty, -1});
  EXPECT_TRUE(locked->IsLocked()) << "slot 3 waits for level 3";
  EXPECT_FALSE(locked->IsEmpty());
  kitchen->ReplaceLevel(3);
  Queue({{"juice", 3}, {"bread", 0}});
  Ready({"juice"});
  const auto elements = ProducerViewModel::LayoutSlots(*kitchen, *ProductionExtensions::GetProducerConfig("kitchen"));
  ProducerSlotViewModel* producing = MakeSlot(elements[0]);
  EXPECT_TRUE(producing->IsProducing());
  EXPECT_EQ(producing->ProductionTime(), 3);
  EXPECT_EQ(producing->ProductionDuration(), 10);
  ProducerSlotViewModel* waiting = MakeSlot(elements[1]);
  EXPECT_TRUE(waiting->IsInQueue());
  EXPECT_FALSE(waiting->IsEmpty());
  ProducerSlotViewModel* ready = MakeSlot(elements[2]);
  EXPECT_TRUE(ready->IsReadyToCollect());
  ProducerSlotViewModel* empty = MakeSlot(elements[3]);
  EXPECT_TRUE(empty->IsEmpty());
  // Slot 3 is now open by level but still unbought: being empty says nothing about being
  // purchased.
  EXPECT_FALSE(empty->IsPurchased());
  EXPECT_TRUE(empty->CanPurchase());
  EXPECT_EQ(empty->PurchasePrice(), "40");
  empty->OnSelectSlot();
  EXPECT_TRUE(empty->IsSlotSelectedForPurchase());

  kitchen->ReplacePurchasedSlots({true, true, false, false});
  ProducerSlotViewModel* later = MakeSlot({3, "", State::Empty, -1});
  EXPECT_FALSE(later->CanPurchase()) << "slot 2 is still unbought";
  later->OnSelectSlot();
  EXPECT_FALSE(later->IsSlotSelectedForPurchase());
  // The simple version drops the rule that the slots before it must be bought first.
  later->SetSimpleVersion(true);
  EXPECT_TRUE(later->CanPurchase());

  // This slot carries product index 1, so the bread leaves the queue and the running juice stays.
  waiting->CancelProducing();
  EXPECT_EQ(QueueIds(), (std::vector<std::string>{"juice"}));
  EXPECT_EQ(Stored("wheat"), 3);
  for (ProducerSlotViewModel* slot : {locked, producing, waiting, ready, empty, later}) slot->Destroy();
}

TEST_F(ProducerViews, TheUpgradeOfferFollowsTheLevelAndTheLastGateServesBeyondIt) {
  // Level 4 passes the first upgrade gate, 2, and fails the second, 5. The gold covers one
  // upgrade, 150 - 100 = 50, but not the next at 200.
  meta().ReplacePlayerLevel(4);
  gold->ReplaceCurrency(150);
  model->Initialize(std::string("kitchen"));
  EXPECT_EQ(model->Name(), "Kitchen");
  EXPECT_EQ(model->BuildPrice(), "Free");
  EXPECT_EQ(model->UnlockLevel(), 1);
  EXPECT_TRUE(model->IsUpgradeAvailable());
  EXPECT_EQ(model->UpgradeUnlockLevel(), 2);
  EXPECT_TRUE(model->IsUpgradeUnlocked());
  EXPECT_EQ(model->UpgradePrice(), "100");
  EXPECT_TRUE(model->CanAffordUpgrade());
  model->OnUpgrade();
  events->Execute();
  EXPECT_EQ(model->Level(), 2) << "heard from the producer";
  EXPECT_FALSE(model->CanAffordUpgrade()) << "50 gold left for 200";
  EXPECT_FALSE(model->IsUpgradeUnlocked()) << "the gate is level 5";
  // Level 3 is the last and has no upgrade of its own, so UpgradeUnlockLevel() goes on answering
  // with the final gate, 5.
  kitchen->ReplaceLevel(3);
  events->Execute();
  EXPECT_FALSE(model->IsUpgradeAvailable());
  EXPECT_EQ(model->UpgradeUnlockLevel(), 5);
  EXPECT_FALSE(model->CanUpgrade());
}

TEST_F(ProducerViews, TheButtonOpensTheProducerOnlyOnceItStands) {
  model->Initialize(std::string("kitchen"));
  EXPECT_TRUE(model->IsReadyToBuild());
  model->OnButtonClick();
  EXPECT_TRUE(UIViews::Popup::Producer.Shown().empty());
  // Setting the flag stands in for building the kitchen; the event run then tells the model before
  // the next click.
  kitchen->isEstablished(true);
  events->Execute();
  EXPECT_TRUE(model->IsReady()) << "heard from the producer";
  model->OnButtonClick();
  ASSERT_EQ(UIViews::Popup::Producer.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::Producer.Shown().front().configId, "kitchen");
}

TEST_F(ProducerViews, ACraftFromTheViewIsQueuedAndShownAtOnceAndARefusalChangesNothing) {
  model->Initialize(std::string("kitchen"));
  // One juice takes both berries, so the second OnCraft() finds none left and the queue keeps its
  // single entry.
  SetStock({{"berry", 2}});
  model->OnCraft("juice");
  model->OnCraft("juice");
  events->Execute();
  EXPECT_EQ(QueueIds(), (std::vector<std::string>{"juice"}));
  EXPECT_EQ(Stored("berry"), 0);
  EXPECT_TRUE(model->IsProducing()) << "heard from the producer";
  model->OnCraft("bread");
  EXPECT_EQ(QueueIds(), (std::vector<std::string>{"juice"}));
}

TEST_F(ProducerViews, TheRunningCraftShowsItsTimesAndAFirstSpeedUpIsFree) {
  Queue({{"juice", 4}, {"bread", 0}});
  model->Initialize(std::string("kitchen"));
  EXPECT_TRUE(model->IsProducing());
  EXPECT_EQ(model->ProductionTime(), 4);
  EXPECT_EQ(model->ProductionDuration(), 10);
  // No speed-up has been counted yet, which makes this one free. Using it raises
  // productSpeedUpCount to 1, so the next one has a price.
  EXPECT_EQ(model->ProductSpeedUpCost(), "Free");
  EXPECT_TRUE(model->CanAffordProductSpeedUpCost());
  model->OnProductSpeedUp();
  EXPECT_TRUE(UIViews::Popup::ShopConfirmation.Shown().empty()) << "nothing to confirm for free";
  EXPECT_EQ(ReadyIds(), (std::vector<std::string>{"juice"}));
  EXPECT_EQ(meta().stats().data.productSpeedUpCount, 1);
}

TEST_F(ProducerViews, APricedSpeedUpIsConfirmedAndPaidOnlyIfStillAffordable) {
  // Counts the free speed-up as used. Without enough diamonds for the price, the first request
  // below leads to the shop instead of the confirmation.
  SetSpeedUps(1);
  Queue({{"bread", 26}});
  model->Initialize(std::string("kitchen"));
  EXPECT_FALSE(model->CanAffordProductSpeedUpCost());
  model->OnProductSpeedUp();
  ASSERT_EQ(UIViews::Popup::Shop.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::Shop.Shown().front().source, "product_speed_up");

  diamond->ReplaceCurrency(10);
  model->OnProductSpeedUp();
  ASSERT_EQ(UIViews::Popup::ShopConfirmation.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::ShopConfirmation.Shown().front().costAmount, 4);
  // Copied out so that it can be called several times. It checks again on each call: with 3
  // diamonds against a cost of 4 it does nothing, with 10 it pays and leaves 6, and with nothing
  // left in the queue it takes no more.
  const auto purchase = UIViews::Popup::ShopConfirmation.Shown().front().purchase;
  diamond->ReplaceCurrency(3);  // spent elsewhere meanwhile
  purchase();
  EXPECT_EQ(QueueIds(), (std::vector<std::string>{"bread"}));
  EXPECT_EQ(diamond->currency().amount, 3);
  diamond->ReplaceCurrency(10);
  purchase();
  EXPECT_EQ(ReadyIds(), (std::vector<std::string>{"bread"}));
  EXPECT_EQ(diamond->currency().amount, 6);
  purchase();
  EXPECT_EQ(diamond->currency().amount, 6) << "the queue emptied: nothing more to pay";
}

}  // namespace
