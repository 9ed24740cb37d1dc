/*
 * Tests the view models that show production: the main button, product cards, ingredient lines,
 * producer list entries and the tutorial step. A test sets up queues, stock, orders and gold,
 * creates a model and reads its properties. Changes made afterwards reach a live model when the
 * meta event systems execute. Popups are checked through their lists of shown properties, and
 * models built by the helper are collected so that TearDown can destroy them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/island/production/IngredientViewModel.h"
#include "game/island/production/ProducerPopupProperties.h"
#include "game/island/production/ProductViewModel.h"
#include "game/island/production/ProductionIntroTutorialHelper.h"
#include "game/island/production/ProductionViewModel.h"
#include "game/island/production/SimpleProducerViewModel.h"
#include "generated/GameEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/game/world/orders/orders.ecs.h"
#include "platform/engine/GameObject.h"
#include "tests/game/island/production/ProductionFixture.h"
#include "ui/registry/UIViews.h"

namespace {

// The kitchen and a one-slot bakery, both standing.
class ProductionViews : public production_test::ProductionTest {
 protected:
  void SetUp() override {
    ProductionTest::SetUp();
    UIViews::Popup::Production.ClearShown();
    UIViews::Popup::Producer.ClearShown();
    // Built after the base SetUp, which resets the contexts that these systems are made from.
    events = std::make_unique<MetaEventSystems>(contexts);
    kitchen->isEstablished(true);
    bakery = MakeProducer("bakery", {true});
    bakery->isEstablished(true);
  }
  void TearDown() override {
    // Models are destroyed while the event systems and the contexts they may listen to still
    // exist; the base TearDown resets the contexts last.
    for (ViewModelBase* model : made) model->Destroy();
    events.reset();
    UIViews::Popup::Production.ClearShown();
    UIViews::Popup::Producer.ClearShown();
    ProductionTest::TearDown();
  }
  // Creates the model on its own object and records it for TearDown. Initialising it is left to
  // the caller, because the models take different binding values.
  template <class T>
  T* Make() {
    T* model = engine::GameObject::Create("View")->AddComponent<T>();
    made.push_back(model);
    return model;
  }
  ProductionViewModel* Button() {
    auto* model = Make<ProductionViewModel>();
    model->Initialize(BindingValue());
    return model;
  }
  GameEntity* ProductOrder(const production_test::Stock& requirements) {
    GameEntity* order = game().CreateEntity();
    order->AddOrder(requirements);
    // This flag separates product orders from other orders; the cards count requirements only from
    // orders that carry it.
    order->isProductOrder(true);
    return order;
  }

  std::unique_ptr<MetaEventSystems> events;
  MetaEntity* bakery = nullptr;
  std::vector<ViewModelBase*> made;
};

TEST_F(ProductionViews, TheButtonShowsTheCraftNearestToItsEndAndFollowsTheQueues) {
  Queue({{"bread", 10}});                   // 30 s left
  bakery->ReplaceProduce({{"bread", 28}});  // 12 s left
  ProductionViewModel* button = Button();
  EXPECT_TRUE(button->IsProductionAvailable());
  EXPECT_TRUE(button->IsProducing());
  // Heads are compared by time left, not by time spent: bread takes 40 s, so 40 - 28 = 12 in the
  // bakery beats 40 - 10 = 30 in the kitchen.
  EXPECT_EQ(button->ProducerId(), "bakery");
  EXPECT_EQ(button->ProductTimer(), 28);
  EXPECT_EQ(button->ProductDuration(), 40);

  bakery->ReplaceProduce({});
  events->Execute();
  EXPECT_EQ(button->ProducerId(), "kitchen") << "the other head is the only one left";
  EXPECT_EQ(button->ProductTimer(), 10);
  kitchen->ReplaceProduce({});
  events->Execute();
  EXPECT_FALSE(button->IsProducing());
}

TEST_F(ProductionViews, TheButtonOpensProductionOnlyWhileAProducerStands) {
  ProductionViewModel* button = Button();
  button->OpenProductionPopup();
  EXPECT_EQ(UIViews::Popup::Production.Shown().size(), 1u);

  UIViews::Popup::Production.ClearShown();
  kitchen->isEstablished(false);
  bakery->isEstablished(false);
  // No events are executed after the flags are cleared, so a fresh button is made instead of
  // expecting the first one to have noticed.
  ProductionViewModel* dormant = Button();
  EXPECT_FALSE(dormant->IsProductionAvailable());
  dormant->OpenProductionPopup();
  EXPECT_TRUE(UIViews::Popup::Production.Shown().empty());
}

TEST_F(ProductionViews, AnAffordableUpgradeHidesTheFreeSlotMark) {
  // Reaching kitchen level 2 asks for player level 2 in unlockLevelGates; the fixture starts the
  // player at level 1.
  meta().ReplacePlayerLevel(2);
  ProductionViewModel* button = Button();
  EXPECT_FALSE(button->CanUpgradeProducer()) << "no gold";
  EXPECT_TRUE(button->HasEmptyProducerSlot()) << "the kitchen's two slots are free";

  // Exactly the price of the kitchen's next level, so having just enough counts as affordable.
  gold->ReplaceCurrency(100);
  events->Execute();
  EXPECT_TRUE(button->CanUpgradeProducer());
  EXPECT_FALSE(button->HasEmptyProducerSlot()) << "the upgrade comes first";

  // A producer still to build outranks the upgrade.
  MetaEntity* unbuilt = MakeProducer("bakery2", {true});
  // The unbuilt producer costs 50, its first upgradeCosts entry. The configuration is loaded
  // before the gold changes, so it is in place when the button reacts.
  ConfigManager::LoadJsonData(R"({"bakery2": {"ProducerConfig": {"products": ["bread"], "upgradeCosts": [50],
                                   "unlockLevelGates": [1], "slotUnlockProducerLevels": [1]}}})");
  // 120 gold would also cover the kitchen's upgrade at 100, so the upgrade is hidden by the build
  // taking precedence and not by its price. With the upgrade gone, the free slot mark returns.
  gold->ReplaceCurrency(120);
  events->Execute();
  EXPECT_TRUE(button->CanBuildProducer());
  EXPECT_FALSE(button->CanUpgradeProducer());
  EXPECT_TRUE(button->HasEmptyProducerSlot());
  unbuilt->Destroy();
}

TEST_F(ProductionViews, TheReadyMarkFollowsTheFinishedProducts) {
  ProductionViewModel* button = Button();
  EXPECT_FALSE(button->HasReadyToCompleteProduct());
  // The bakery alone has something ready, so the mark has to look beyond the kitchen.
  bakery->ReplaceReadyProducts({{"bread"}});
  events->Execute();
  EXPECT_TRUE(button->HasReadyToCompleteProduct());
}

TEST_F(ProductionViews, ACardCountsWhatOpenProductOrdersStillLack) {
  struct Case {
    const char* name;
    int32_t stored;
    int32_t required;
  };
  ProductOrder({{"juice", 2}});
  ProductOrder({{"juice", 6}, {"bread", 1}});
  GameEntity* plantOrder = game().CreateEntity();
  plantOrder->AddOrder(production_test::Stock{{"juice", 9}});  // no product order: not counted
  // The two product orders ask for 2 + 6 = 8 juice. With 3 stored 5 are lacking, with 8 none, and
  // with 10 the result stops at 0 instead of going to -2. HasOrderProduct stays true throughout
  // because the orders are still open.
  for (const Case& c : {Case{"short", 3, 5}, Case{"exactly", 8, 0}, Case{"more", 10, 0}}) {
    SetStock({{"juice", c.stored}});
    auto* card = Make<ProductViewModel>();
    card->Initialize(std::string("juice"));
    card->SetContent("juice", "kitchen");
    EXPECT_EQ(card->RequiredAmount(), c.required) << c.name;
    EXPECT_EQ(card->IsOrderProduct(), c.required > 0) << c.name;
    EXPECT_TRUE(card->HasOrderProduct()) << c.name;
  }
}

TEST_F(ProductionViews, ACardFollowsTheWarehouseAndTellsWhetherItCanBeCrafted) {
  ProductOrder({{"bread", 4}});
  SetStock({{"wheat", 3}, {"berry", 1}});
  auto* card = Make<ProductViewModel>();
  card->Initialize(std::string("bread"));
  card->SetContent("bread", "kitchen");
  EXPECT_EQ(card->Name(), "Bread");
  EXPECT_EQ(card->ProducerName(), "Kitchen");
  EXPECT_FALSE(card->IsLocked());
  EXPECT_TRUE(card->CanProduce()) << "exactly the recipe's amounts";
  EXPECT_FALSE(card->HasProduct());

  // The order asks for 4 bread and 3 are now stored, so 1 is still required. This time the change
  // reaches the card through the event systems.
  SetStock({{"wheat", 3}, {"berry", 1}, {"bread", 3}});
  events->Execute();
  EXPECT_EQ(card->Amount(), 3);
  EXPECT_TRUE(card->HasProduct());
  EXPECT_EQ(card->RequiredAmount(), 1);

  SetStock({{"wheat", 2}, {"berry", 1}});
  // Setting the content again recalculates the card at once, without running the events.
  card->SetContent("bread", "kitchen");
  EXPECT_FALSE(card->CanProduce()) << "one wheat short";
  // Cake lists no ingredients, so no shortage is involved. Its unlockLevel of 2 is compared with
  // the level of the producer passed to SetContent, and the kitchen is at 1.
  ConfigManager::LoadJsonData(R"({"cake": {"ProductConfig": {"craftTime": 5, "unlockLevel": 2}}})");
  card->SetContent("cake", "kitchen");
  EXPECT_TRUE(card->IsLocked()) << "the kitchen is level 1";
  EXPECT_FALSE(card->CanProduce());
}

TEST_F(ProductionViews, AnIngredientLineComparesTheStockWithTheRecipe) {
  struct Case {
    int32_t stored;
    bool enough;
  };
  for (const Case& c : {Case{0, false}, Case{4, false}, Case{5, true}, Case{9, true}}) {
    // For a count of zero the berry is left out of the warehouse altogether, so the line must
    // treat a missing entry as 0. The comparison is inclusive: 5 stored meets a need of 5.
    SetStock(c.stored > 0 ? production_test::Stock{{"berry", c.stored}} : production_test::Stock{});
    auto* line = Make<IngredientViewModel>();
    line->SetContent("berry", 5);
    EXPECT_EQ(line->CurrentAmount(), c.stored);
    EXPECT_EQ(line->RequiredAmount(), 5);
    EXPECT_EQ(line->HasRequirement(), c.enough) << c.stored;
  }
}

TEST_F(ProductionViews, AListEntryShowsItsProducerAndOpensIt) {
  // Raises the player to the level that the kitchen's next upgrade asks for, so that gold alone
  // decides CanAffordUpgrade below.
  meta().ReplacePlayerLevel(2);
  Queue({{"juice", 4}});
  Ready({"bread"});
  auto* entry = Make<SimpleProducerViewModel>();
  entry->Initialize(BindingValue(std::string("kitchen")));
  EXPECT_EQ(entry->Name(), "Kitchen");
  EXPECT_TRUE(entry->IsProducing());
  EXPECT_TRUE(entry->IsReady());
  // Duration and time come from the head of the queue: juice takes 10 s and 4 have passed. When
  // bread replaces it, the duration becomes 40.
  EXPECT_EQ(entry->ProductionDuration(), 10);
  EXPECT_EQ(entry->CurrentTime(), 4);
  EXPECT_FALSE(entry->CanAffordUpgrade());
  gold->ReplaceCurrency(100);
  events->Execute();
  EXPECT_TRUE(entry->CanAffordUpgrade());
  Queue({{"bread", 1}});
  events->Execute();
  EXPECT_EQ(entry->ProductionDuration(), 40) << "a new head";
  entry->OpenProducerPopup();
  ASSERT_EQ(UIViews::Popup::Producer.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::Producer.Shown().front().configId, "kitchen");
}

TEST_F(ProductionViews, TheIntroductionStepStocksRaspberriesEachTimeItIsEntered) {
  auto* step = engine::GameObject::Create("Step")->AddComponent<ProductionIntroTutorialHelper>();
  step->Enter("intro");
  // Without a configuration entry for the raspberry, entering the step must stock nothing.
  EXPECT_EQ(Stored("pa_raspberry"), 0) << "no raspberry in this configuration";
  ConfigManager::LoadJsonData(R"({"pa_raspberry": {"Info": {"name": "Raspberry"}}})");
  step->Enter("intro");
  step->Enter("intro");
  // Two entries with the raspberry configured end at 200 in total; the earlier entry without it
  // adds nothing.
  EXPECT_EQ(Stored("pa_raspberry"), 200);
}

}  // namespace
