/*
 * Runs the production screens on a real UI and entity context and checks what they show against
 * what the entities hold. The base fixture builds one producer in a known state. Each test opens a
 * popup or panel, presses buttons or calls the handlers behind them, and then reads both the view
 * models and the producer entity. A derived fixture adds a second producer for the arrows and the
 * production list. The contexts are one shared instance, so they are reset on both sides of a
 * test, and entity changes reach event listeners only when the event systems are executed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/utils/Json.h"
#include "framework/utils/lists/ListController.h"
#include "game/island/production/ProducerPopupProperties.h"
#include "game/island/production/ProducerSlotViewModel.h"
#include "game/island/production/ProducerViewModel.h"
#include "game/island/production/ProductViewModel.h"
#include "game/island/production/ProductionExtensions.h"
#include "game/island/production/ProductionViewModel.h"
#include "game/shop/shop/ShopPopupProperties.h"
#include "generated/ConfigEntity.h"
#include "generated/ConfigMatcher.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/island/production/production.ecs.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "screens/ScreensFixture.h"
#include "screens/island/ProducerPopup.h"
#include "screens/island/ProductionPopup.h"
#include "support/Currencies.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/overlays/UIHighlighter.h"
#include "ui/panels/UIPanelLayer.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIManager.h"

namespace {

// These ids serve both as keys into the island data and as the unique ids or product ids held by
// the entities, so the same constant must be used on both sides.
constexpr const char* kFarmhouse = "df_producer_farmhouse";
constexpr const char* kJuice = "df_product_raspberry_juice";
constexpr const char* kBread = "df_product_bread";

// The default content's farmhouse standing at level 3 with three of its four
// slots bought: juice crafting, bread waiting, one juice ready.
class ProductionPopupsTest : public ScreensTest {
 protected:
  // Sets the shared state each test starts from. Several expectations lean on these numbers: no
  // gold or diamonds, player level 2, an empty warehouse, two queued products, one ready product
  // and a fourth slot not yet bought. Changing one of them changes results far below, such as the
  // remaining time or the shop opening on a purchase.
  void SetUp() override {
    ScreensTest::SetUp();
    engine::Camera::EnsureMain();
    contexts.Reset();
    LoadShippedRecords({kFarmhouse, kJuice, kBread});
    // The juice is made from this plant, whose record is not among the three ids taken from the
    // island data, so a small one is supplied here.
    ConfigManager::LoadJsonData(R"({"pa_raspberry": {"Info": {"name": "Raspberry", "image": "Plants#pa_raspberry"}}})");
    testing_support::MakeCurrency(contexts, "gold", 0);
    testing_support::MakeCurrency(contexts, "diamond", 0);
    contexts.meta().SetPlayerLevel(2);
    contexts.meta().SetStats(StatsData{});
    contexts.meta().SetWarehouse({});
    events = std::make_unique<MetaEventSystems>(contexts);
    farmhouse = contexts.meta().CreateEntity();
    farmhouse->isProducer(true);
    farmhouse->AddUniqueId(kFarmhouse);
    farmhouse->AddLevel(3);
    // The head of the queue is the product being crafted. Its 12 is what leaves the remaining time
    // of 00:18 that the HUD test expects; the bread behind it is at 0 because it is still waiting.
    farmhouse->AddProduce({{kJuice, 12}, {kBread, 0}});
    farmhouse->AddReadyProducts({{kJuice}});
    // One flag for each slot, by index. Being bought is only half of what makes a slot usable; the
    // producer's level has to unlock it as well.
    farmhouse->AddPurchasedSlots({true, true, true, false});
    farmhouse->isEstablished(true);
  }
  // The popups are closed and settled while the entities still exist. The event systems were built
  // on the contexts, so they are released before the contexts are reset.
  void TearDown() override {
    UIViews::Popup::Producer.Hide();
    UIViews::Popup::Production.Hide();
    Settle();
    // The handles keep what they showed after the scene has gone.
    UIViews::Popup::Producer.ClearShown();
    UIViews::Popup::Production.ClearShown();
    UIViews::Popup::Shop.ClearShown();
    events.reset();
    contexts.Reset();
    ScreensTest::TearDown();
  }
  // Only these records of the shipped island data: the rest asks for the
  // game's script functions.
  void LoadShippedRecords(const std::vector<std::string>& ids) {
    std::ifstream in(engine().resources().root() / "Data/Island.json");
    const Json all = Json::parse(in);
    Json some = Json::object();
    for (const std::string& id : ids) some[id] = all.at(id);
    ASSERT_TRUE(ConfigManager::LoadJsonData(some.dump()));
  }
  // Executes the event systems once, however large n is, and then runs n frames. A test that
  // changes an entity and expects listeners to hear of it uses this rather than RunFrames alone.
  void Frames(int n) {
    events->Execute();
    RunFrames(n);
  }
  // Saved beside the test's data, and where ISLES_SHOTS names, to look at.
  void Screenshot(const std::string& name) {
    const auto file = dataDir() / name;
    std::string error;
    ASSERT_TRUE(engine().SaveScreenshot(file, error)) << error;
    if (const char* shots = std::getenv("ISLES_SHOTS"))
      std::filesystem::copy_file(file, std::filesystem::path(shots) / name,
                                 std::filesystem::copy_options::overwrite_existing);
  }
  // Opens the popup on the farmhouse and lets it settle before handing it back. Callers check the
  // result for null before using it.
  ProducerPopup* OpenProducer() {
    UIViews::Popup::Producer.Show([](ProducerPopupProperties& p) { p.configId = kFarmhouse; });
    Settle();
    return Frame<ProducerPopup>("producer_popup");
  }
  // Gathers the slot view models afresh from the scene, in the order they stand under Box/Slots,
  // so a position in the result is the slot's index.
  static std::vector<ProducerSlotViewModel*> Slots(const ProducerPopup& popup) {
    std::vector<ProducerSlotViewModel*> slots;
    popup.gameObject()->Find("Box/Slots")->GetComponentsInChildren(slots);
    return slots;
  }

  Contexts& contexts = Contexts::sharedInstance();
  std::unique_ptr<MetaEventSystems> events;
  // A plain pointer to an entity that belongs to the context. It must not be used after the entity
  // is destroyed or the contexts are reset.
  MetaEntity* farmhouse = nullptr;
};

TEST_F(ProductionPopupsTest, TheHudButtonShowsTheRunningCraftAndOpensTheProductionList) {
  control->ShowPanel("level_bottom_panel", {});
  Settle();
  auto* button =
      control->panelLayer->Find("level_bottom_panel")->Instance()->GetComponentInChildren<ProductionViewModel>();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->IsProductionAvailable());
  EXPECT_TRUE(button->button->activeSelf());
  EXPECT_TRUE(button->IsProducing());
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves open what follows the seconds.
  EXPECT_EQ(button->ProductRemainingTime().rfind("00:18", 0), 0u) << button->ProductRemainingTime();
  EXPECT_TRUE(button->HasReadyToCompleteProduct());
  Screenshot("production-hud.png");

  button->button->GetComponent<ui::Button>()->Press();
  Settle();
  auto* popup = Frame<ProductionPopup>("production_popup");
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(layer->IsActive("production_popup"));
  std::vector<ProducerViewModel*> entries;
  popup->gameObject()->GetComponentsInChildren(entries);
  // The list follows the configured producers, and the farmhouse is the only one configured here.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]->Producer(), farmhouse);
  EXPECT_TRUE(entries[0]->IsReady());
  EXPECT_TRUE(entries[0]->IsProducing());
  Screenshot("production-popup.png");

  entries[0]->gameObject()->GetComponent<ui::Button>()->Press();
  Settle();
  EXPECT_TRUE(layer->IsActive("producer_popup"));
}

TEST_F(ProductionPopupsTest, WithoutAStandingProducerTheHudButtonStaysHidden) {
  // The entity keeps its level, queue and ready product; only the established flag goes. This
  // shows that the button depends on a standing producer and not on there being something to craft
  // or collect.
  farmhouse->isEstablished(false);
  control->ShowPanel("level_bottom_panel", {});
  Settle();
  auto* button =
      control->panelLayer->Find("level_bottom_panel")->Instance()->GetComponentInChildren<ProductionViewModel>();
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->IsProductionAvailable());
  EXPECT_FALSE(button->button->activeSelf());
}

TEST_F(ProductionPopupsTest, TheProducerPopupShowsTheQueueThenTheReadyProductThenASlotForSale) {
  ProducerPopup* popup = OpenProducer();
  ASSERT_NE(popup, nullptr);
  // Slots fill from the queue first and the ready products after it. Two queued and one ready take
  // indices 0 to 2, which leaves index 3 empty and for sale.
  const std::vector<ProducerSlotViewModel*> slots = Slots(*popup);
  ASSERT_EQ(slots.size(), 4u);
  EXPECT_TRUE(slots[0]->IsProducing());
  EXPECT_EQ(slots[0]->GetProductId(), kJuice);
  EXPECT_TRUE(slots[1]->IsInQueue());
  EXPECT_EQ(slots[1]->GetProductId(), kBread);
  EXPECT_TRUE(slots[2]->IsReadyToCollect());
  EXPECT_EQ(slots[2]->GetProductId(), kJuice);
  EXPECT_TRUE(slots[3]->IsEmpty());
  EXPECT_FALSE(slots[3]->IsPurchased());
  EXPECT_TRUE(slots[3]->CanPurchase());
  std::vector<ProductViewModel*> cards;
  popup->gameObject()->Find("Box/Products")->GetComponentsInChildren(cards);
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(cards[0]->ProductId(), kJuice);
  EXPECT_EQ(cards[1]->ProductId(), kBread);
  Screenshot("producer-popup.png");

  // The slot for sale opens the purchase panel; without diamonds the buy
  // changes nothing, with them the slot is bought and the panel closes.
  slots[3]->gameObject()->Find("Buy")->GetComponent<ui::Button>()->Press();
  EXPECT_EQ(popup->SlotIndex(), 3);
  EXPECT_EQ(popup->SlotPurchasePrice(), "50");
  EXPECT_TRUE(popup->slotPopup->activeSelf());
  EXPECT_FALSE(popup->CanAffordSlotPurchase());
  // The handler is called with 0 diamonds against a price of 50. It is expected to leave the
  // purchase flags alone and ask for the shop, naming where the request came from.
  popup->OnSlotPurchase();
  EXPECT_EQ(farmhouse->purchasedSlots().list, (std::vector<bool>{true, true, true, false}));
  ASSERT_EQ(UIViews::Popup::Shop.Shown().size(), 1u) << "short of diamonds: the shop";
  EXPECT_EQ(UIViews::Popup::Shop.Shown().front().source, "slot_purchase");
  contexts.meta().ReplaceWarehouse({});
  UIViews::Popup::Shop.ClearShown();
  // Exactly the price, so the purchase has to succeed at the boundary and leave 0.
  ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), "diamond")->ReplaceCurrency(50);
  popup->OnSlotPurchase();
  EXPECT_EQ(farmhouse->purchasedSlots().list, (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "diamond"), 0);
  EXPECT_FALSE(popup->slotPopup->activeSelf());
}

TEST_F(ProductionPopupsTest, ACraftFliesToItsSlotIsPaidOnceAndStopsAtTheUsableSlots) {
  // Queue and ready list are emptied so that every product counted below comes from a craft made
  // in this test.
  farmhouse->ReplaceProduce({});
  farmhouse->ReplaceReadyProducts({});
  contexts.meta().ReplaceWarehouse({{"pa_raspberry", 30}});
  ProducerPopup* popup = OpenProducer();
  ASSERT_NE(popup, nullptr);
  std::vector<ProductViewModel*> cards;
  popup->gameObject()->Find("Box/Products")->GetComponentsInChildren(cards);
  ASSERT_FALSE(cards.empty());
  // Goes through the card's button, as a player would. Each successful start closes the panel, so
  // it has to be opened again before the next craft.
  const auto openJuice = [&] {
    cards[0]->gameObject()->GetComponent<ui::Button>()->Press();
    EXPECT_EQ(popup->CraftProductId(), kJuice);
    EXPECT_TRUE(popup->craftPopup->activeSelf());
  };
  openJuice();
  EXPECT_EQ(popup->ProductName(), "Product/df_product_raspberry_juice");
  EXPECT_TRUE(popup->CanCraft());
  EXPECT_TRUE(popup->HasAvailableSlot());
  EXPECT_EQ(popup->ingredientListController->Length(), 1u);
  RunFrames(2);
  Screenshot("producer-craft.png");

  ui::Button* craft = popup->craftPopup->Find("Craft")->GetComponent<ui::Button>();
  craft->Press();
  EXPECT_FALSE(popup->craftPopup->activeSelf()) << "the panel closes on a start";
  // The entity changes at once on the press: the product is queued and 3 of the 30 raspberries are
  // gone. Only the slot's picture waits for the flight.
  EXPECT_EQ(farmhouse->produce().products.size(), 1u);
  EXPECT_EQ(contexts.meta().warehouse().plants.find("pa_raspberry")->second, 27);
  // Flights to a slot have an empty target id, which tells them apart from those bound for a named
  // target such as the warehouse. Destroyed flights may still be in the list and are passed over.
  size_t copies = 0;
  if (const auto* list =
          UIManager::GetModule<FlyingObjectModule>()->GetFlyingObjectsWithId("Prefabs/UI/FlyingObjects/BoardObject"))
    for (const auto& flight : *list) copies += !flight->isDestroyed && flight->targetId.empty() ? 1 : 0;
  EXPECT_EQ(copies, 1u) << "the product flies from its card to its slot";
  EXPECT_TRUE(Slots(*popup)[0]->IsEmpty()) << "the slot shows it once it lands";
  // Long enough for the flight to land, after which the slot takes over showing the product.
  Frames(120);
  EXPECT_TRUE(Slots(*popup)[0]->IsProducing());

  // Level 3 uses three of the four slots.
  for (int i = 0; i < 2; ++i) {
    openJuice();
    popup->craftPopup->Find("Craft")->GetComponent<ui::Button>()->Press();
  }
  EXPECT_EQ(farmhouse->produce().products.size(), 3u);
  openJuice();
  EXPECT_FALSE(popup->CanCraft());
  EXPECT_FALSE(popup->HasAvailableSlot());
  EXPECT_EQ(popup->CraftFailReason(), ProductionExtensions::Translated("UI/production/slots_are_full"));
  // Called directly to show that the start itself refuses, and not just the panel's check. The
  // queue stays at 3 and the raspberries at 21, which is 30 less three payments of 3.
  popup->OnCraft();
  EXPECT_EQ(farmhouse->produce().products.size(), 3u);
  EXPECT_EQ(contexts.meta().warehouse().plants.find("pa_raspberry")->second, 21) << "three crafts of 3 paid";
  EXPECT_TRUE(popup->craftPopup->activeSelf()) << "a refused start keeps the panel";
}

// The craft check in the panel's order: the ingredients, a missing kind
// counting as none, then the usable slots (bought and within the level).
TEST_F(ProductionPopupsTest, TheCraftPanelSaysWhetherAndWhyAProductCannotStart) {
  struct Case {
    const char* name;
    OrderedMap<std::string, int32_t> warehouse;
    int32_t level;
    std::vector<ProduceComponent_Data> queue;
    // The slot answer depends on the order of the check. In the last case both slots usable at
    // level 1 are taken, yet hasSlot is true, because the missing ingredients are found first and
    // only a failure for want of a slot turns it false.
    bool canCraft, hasSlot;
    // Read only when the craft is refused, so the case that can start leaves it empty.
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"no raspberries stored at all", {}, 3, {}, false, true, "UI/production/not_enough_ingredients"},
      {"two of three", {{"pa_raspberry", 2}}, 3, {}, false, true, "UI/production/not_enough_ingredients"},
      {"enough and a slot free", {{"pa_raspberry", 3}}, 3, {{kBread, 0}}, true, true, ""},
      // The third slot is bought but unlocks at level 2.
      {"the bought third slot above the level",
       {{"pa_raspberry", 3}},
       1,
       {{kBread, 0}, {kJuice, 0}},
       false,
       false,
       "UI/production/slots_are_full"},
      {"short and full: the ingredients speak",
       {},
       1,
       {{kBread, 0}, {kJuice, 0}},
       false,
       true,
       "UI/production/not_enough_ingredients"},
  };
  // Ready products take up slots as well, so the fixture's ready juice is removed to let each
  // case's queue alone decide how full the producer is.
  farmhouse->ReplaceReadyProducts({});
  ProducerPopup* popup = OpenProducer();
  ASSERT_NE(popup, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same popup serves every case. Warehouse, level and queue are replaced beneath it and no
    // frame runs before the checks, so the answers must come from the current state once the panel
    // is opened again.
    contexts.meta().ReplaceWarehouse(c.warehouse);
    farmhouse->ReplaceLevel(c.level);
    farmhouse->ReplaceProduce(c.queue);
    popup->OpenCraft(kJuice, nullptr);
    EXPECT_EQ(popup->CanCraft(), c.canCraft);
    EXPECT_EQ(popup->HasAvailableSlot(), c.hasSlot);
    if (!c.canCraft) {
      EXPECT_EQ(popup->CraftFailReason(), ProductionExtensions::Translated(c.reason));
    }
  }
}

TEST_F(ProductionPopupsTest, TheCraftPanelOpensBesideTheCardByItsPlaceInTheRow) {
  ASSERT_TRUE(ConfigManager::LoadJsonData(R"({"df_producer_six": {"ProducerConfig": {"products":
      ["p0", "p1", "p2", "p3", "p4", "p5"], "slotUnlockProducerLevels": [1], "slotPurchaseCosts": [0]}}})"));
  for (const auto& [product, left] : std::vector<std::pair<std::string, bool>>{
           {"p0", true}, {"p1", true}, {"p2", false}, {"p3", false}, {"p4", true}, {"p5", true}, {"other", true}}) {
    SCOPED_TRACE(product);
    const int32_t index = ProducerPopup::GetProductIndex("df_producer_six", product);
    // Cards stand four to a row, and the first two of a row count as left. p5 has index 5, and 5 %
    // 4 is 1, so it is left again in the second row; p3 gives 3 and is right. An unknown product
    // falls back to index 0 and so counts as left.
    EXPECT_EQ(index % 4 < 2, left);
  }
  EXPECT_EQ(ProducerPopup::GetProductIndex("df_producer_six", "p5"), 5);
  EXPECT_EQ(ProducerPopup::GetProductIndex("df_producer_six", "other"), 0) << "an unknown product";

  ProducerPopup* popup = OpenProducer();
  ASSERT_NE(popup, nullptr);
  std::vector<ProductViewModel*> cards;
  popup->gameObject()->Find("Box/Products")->GetComponentsInChildren(cards);
  ASSERT_EQ(cards.size(), 2u);
  cards[1]->gameObject()->GetComponent<ui::Button>()->Press();
  EXPECT_TRUE(popup->IsLeftItem()) << "the bread, second of its row";
  // Compares positions in the scene, so the side is checked where the panel really stands and not
  // only through the flag.
  const float card = cards[1]->gameObject()->position().x;
  EXPECT_GT(popup->craftPopup->position().x, card) << "so the panel opens to its right";
}

// A second producer beside the farmhouse, built or not.
class TwoProducersTest : public ProductionPopupsTest {
 protected:
  void SetUp() override {
    ProductionPopupsTest::SetUp();
    ASSERT_TRUE(ConfigManager::LoadJsonData(R"({"df_producer_mill": {"Info": {"name": "Mill"}, "ProducerConfig": {
        "products": ["df_product_bread"], "upgradeCosts": [0, 100], "unlockLevelGates": [4, 5],
        "slotUnlockProducerLevels": [1], "initialPurchasedSlots": [true], "slotPurchaseCosts": [0]},
        "Prefab": {"path": "Prefabs/Producers/Farmhouse"}}})"));
    // The mill has an entity from the start but is not established, so tests can build it by
    // setting one flag. Its gate of 4 lies above the fixture's player level of 2, which keeps it
    // locked at first.
    mill = contexts.meta().CreateEntity();
    mill->isProducer(true);
    mill->AddUniqueId("df_producer_mill");
    mill->AddLevel(1);
    mill->AddProduce({});
    mill->AddReadyProducts({});
    mill->AddPurchasedSlots({true});
  }
  // Reads the order from the configuration instead of assuming one, so the list tests hold
  // whichever producer comes first.
  std::vector<std::string> ConfigOrder() const {
    std::vector<std::string> ids;
    for (const ConfigEntity* config : ConfigManager::GetConfig(ConfigMatcher::ProducerConfig()))
      ids.push_back(config->uniqueId().id);
    return ids;
  }
  MetaEntity* mill = nullptr;
};

TEST_F(TwoProducersTest, TheArrowsShowWithTwoStandingProducersAndEachReachesTheOther) {
  ProducerPopup* popup = OpenProducer();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->CanShowArrowButtons()) << "the mill is not built";
  EXPECT_FALSE(popup->gameObject()->Find("Box/Arrows")->activeSelf());
  // The popup is closed and opened again after the mill is built, so the arrows are judged on a
  // fresh opening.
  UIViews::Popup::Producer.Hide();
  Settle();

  mill->isEstablished(true);
  popup = OpenProducer();
  EXPECT_TRUE(popup->CanShowArrowButtons());
  EXPECT_TRUE(popup->gameObject()->Find("Box/Arrows")->activeSelf());
  Screenshot("producer-arrows.png");
  popup->gameObject()->Find("Box/Arrows/Right")->GetComponent<ui::Button>()->Press();
  EXPECT_EQ(popup->CurrentProperties()->configId, "df_producer_mill");
  EXPECT_EQ(popup->ProducerView->Producer(), mill);
  // With two producers the arrows wrap round, so right from the mill returns to the farmhouse, and
  // left does the same further down.
  popup->OnRightClick();
  EXPECT_EQ(popup->CurrentProperties()->configId, kFarmhouse) << "round again";
  popup->gameObject()->Find("Box/Arrows/Left")->GetComponent<ui::Button>()->Press();
  EXPECT_EQ(popup->CurrentProperties()->configId, "df_producer_mill");
  popup->OnLeftClick();
  EXPECT_EQ(popup->ProducerView->Producer(), farmhouse);
}

TEST_F(TwoProducersTest, TheProductionListShowsEveryConfiguredProducerLastFirstEvenWithNoneBuilt) {
  const std::vector<std::string> order = ConfigOrder();
  ASSERT_EQ(order.size(), 2u);
  farmhouse->isEstablished(false);
  for (bool built : {false, true}) {
    SCOPED_TRACE(built ? "the farmhouse built" : "nothing built");
    farmhouse->isEstablished(built);
    UIViews::Popup::Production.Show();
    Settle();
    auto* popup = Frame<ProductionPopup>("production_popup");
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->listController->Length(), 2u);
    for (size_t row = 0; row < 2; ++row) {
      engine::GameObject* object = popup->listController->Item(row).SceneObject();
      // Rows run against the configuration order: with two producers, row 0 shows index 1 and row
      // 1 shows index 0. The highlighter id carries the configuration index, not the row.
      const size_t index = order.size() - 1 - row;
      EXPECT_EQ(object->GetComponent<ProducerViewModel>()->Producer()->uniqueId().id, order[index]);
      EXPECT_EQ(object->GetComponent<UIHighlighter>()->ID(), "producer_view_model_" + std::to_string(index));
    }
    UIViews::Popup::Production.Hide();
    Settle();
  }

  // Dormant production: no producer has an entity, the list still shows
  // the configuration's producers.
  farmhouse->Destroy();
  mill->Destroy();
  UIViews::Popup::Production.Show();
  Settle();
  auto* popup = Frame<ProductionPopup>("production_popup");
  ASSERT_EQ(popup->listController->Length(), 2u);
  for (size_t row = 0; row < 2; ++row) {
    const auto* model = popup->listController->Item(row).SceneObject()->GetComponent<ProducerViewModel>();
    EXPECT_EQ(model->ConfigId(), order[order.size() - 1 - row]);
    EXPECT_FALSE(model->Name().empty());
  }
  Screenshot("production-dormant.png");
}

TEST_F(TwoProducersTest, TheProductionListFollowsThePlayerLevelAndTheCurrencies) {
  UIViews::Popup::Production.Show();
  Settle();
  auto* popup = Frame<ProductionPopup>("production_popup");
  ASSERT_NE(popup, nullptr);
  ProducerViewModel* row = nullptr;
  // Finds the mill's row by its entity, since its place depends on the configuration order.
  for (size_t i = 0; i < popup->listController->Length(); ++i)
    if (auto* model = popup->listController->Item(i).SceneObject()->GetComponent<ProducerViewModel>();
        model->Producer() == mill)
      row = model;
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->IsLocked()) << "the mill unlocks at level 4";
  contexts.meta().ReplacePlayerLevel(4);
  // Executes the event systems and then draws one frame, so the open list can take up the new
  // player level without being reopened.
  Frames(1);
  EXPECT_FALSE(row->IsLocked());
  EXPECT_TRUE(row->IsReadyToBuild());
  EXPECT_TRUE(row->CanAffordBuildPrice()) << "free to build";

  // A diamond change refreshes every row too; gone once the popup closes.
  MetaEntity* diamond = ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), "diamond");
  // The listener on the currency entity lives as long as the popup is open. The check after
  // closing guards against one left behind that would call into a popup no longer shown.
  ASSERT_TRUE(diamond->hasCurrencyListener());
  UIViews::Popup::Production.Hide();
  Settle();
  EXPECT_FALSE(diamond->hasCurrencyListener());
}

// Flights of products: collecting flies each ready one home; a speed-up
// moves every product one slot on and the finished one to the line's end.
TEST_F(ProductionPopupsTest, ProductsFlyHomeWhenCollectedAndOnAlongTheLineAfterASpeedUp) {
  ProducerPopup* popup = OpenProducer();
  ASSERT_NE(popup, nullptr);
  auto* flights = UIManager::GetModule<FlyingObjectModule>();
  ASSERT_NE(flights, nullptr);
  // Counts live flights by where they are bound: "Warehouse" for collected products, an empty id
  // for moves between slots. No list for the prefab counts as no flights.
  const auto flying = [flights](const std::string& target) {
    size_t n = 0;
    if (const auto* list = flights->GetFlyingObjectsWithId("Prefabs/UI/FlyingObjects/BoardObject"))
      for (const auto& flight : *list)
        if (!flight->isDestroyed && flight->targetId == target) ++n;
    return n;
  };
  popup->ProducerView->OnCollect();
  EXPECT_EQ(flying("Warehouse"), 1u) << "the one ready juice";
  Frames(2);

  // The first speed-up is free; the head and the waiting bread move on.
  const std::vector<ProducerSlotViewModel*> slots = Slots(*popup);
  ASSERT_EQ(slots.size(), 4u);
  popup->ProducerView->OnProductSpeedUp();
  // The collected juice has already left the ready list, so the single entry here is the juice
  // that the speed-up has just finished.
  EXPECT_EQ(farmhouse->readyProducts().products.size(), 1u);
  EXPECT_EQ(flying(""), 2u) << "the bread to the first slot, the juice to the second";
  // Both slots show nothing while their products are in the air, although the entity already holds
  // the new order.
  EXPECT_TRUE(slots[0]->IsEmpty());
  EXPECT_TRUE(slots[1]->IsEmpty());
  Frames(120);
  EXPECT_EQ(flying(""), 0u);
  // Once the flights land, the line is the bread in slot 0, now the head and being crafted, with
  // the finished juice behind it in slot 1.
  const std::vector<ProducerSlotViewModel*> after = Slots(*popup);
  ASSERT_GE(after.size(), 2u);
  EXPECT_TRUE(after[0]->IsProducing());
  EXPECT_EQ(after[0]->GetProductId(), kBread);
  EXPECT_TRUE(after[1]->IsReadyToCollect());
  EXPECT_EQ(after[1]->GetProductId(), kJuice);
}

}  // namespace
