/*
 * Plays through the production popups with one farmhouse: from the HUD button to the production
 * list, on to the producer popup, and there through buying a slot, crafting, collecting and
 * speeding up. The tests press buttons or call the view models, then check both the farmhouse
 * entity and the views built from it. Changes to the entity reach open views through the meta
 * event systems, which Frames runs before it advances the engine. Slot views may be rebuilt after
 * such a change, so the tests fetch them again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ecs/Contexts.h"
#include "framework/utils/Json.h"
#include "framework/utils/lists/ListController.h"
#include "game/core/config/ConfigManager.h"
#include "game/island/production/ProducerSlotViewModel.h"
#include "game/island/production/ProducerViewModel.h"
#include "game/island/production/ProductViewModel.h"
#include "game/island/production/ProductionViewModel.h"
#include "game/island/production/SimpleProducerViewModel.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/game/core/common/common.ecs.h"
#include "generated/game/core/player_level/player_level.ecs.h"
#include "generated/game/island/production/production.ecs.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "screens/ScreensFixture.h"
#include "screens/popups/ProducerPopup.h"
#include "screens/popups/ProductionPopup.h"
#include "support/Currencies.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/panels/UIPanelLayer.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIManager.h"

namespace {

constexpr const char* kFarmhouse = "df_producer_farmhouse";
constexpr const char* kJuice = "df_product_raspberry_juice";
constexpr const char* kBread = "df_product_bread";

// The default content's farmhouse standing at level 3 with three of its four
// slots bought: juice crafting, bread waiting, one juice ready.
class ProductionPopupsTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    engine::Camera::EnsureMain();
    contexts.Reset();
    // The records come before the farmhouse entity, whose id and products refer to them.
    LoadShippedRecords({kFarmhouse, kJuice, kBread});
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
    // The first entry is the one being crafted and the second waits behind it. The 12 on the juice
    // leads to a remaining time that starts with 18 on the HUD.
    farmhouse->AddProduce({{kJuice, 12}, {kBread, 0}});
    farmhouse->AddReadyProducts({{kJuice}});
    // Three slots are usable and exactly filled by two queued products and one ready one; the
    // fourth is left for sale.
    farmhouse->AddPurchasedSlots({true, true, true, false});
    farmhouse->isEstablished(true);
  }
  void TearDown() override {
    // Popups close first because they still show the farmhouse. The event systems were built on
    // the contexts, so they are released before the contexts are reset and the farmhouse pointer
    // goes stale.
    UIViews::Popup::Producer.Hide();
    UIViews::Popup::Production.Hide();
    Settle();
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
  // The event systems run once, before the first frame, so a change made during these frames is
  // not announced until the next call.
  void Frames(int n) {
    events->Execute();
    RunFrames(n);
  }
  // Saved beside the test's data, and where ISLES_SHOTS names, to look at.
  void Screenshot(const std::string& name) {
    const auto file = dataDir() / name;
    std::string error;
    ASSERT_TRUE(engine().SaveScreenshot(file, error)) << error;
    // getenv gives null when the variable is unset, and then no copy is made. Overwriting lets
    // repeated runs reuse the same folder.
    if (const char* shots = std::getenv("ISLES_SHOTS"))
      std::filesystem::copy_file(file, std::filesystem::path(shots) / name,
                                 std::filesystem::copy_options::overwrite_existing);
  }
  // The popup learns which producer to show only from configId, so it is set in the callback that
  // runs before the popup opens.
  ProducerPopup* OpenProducer() {
    UIViews::Popup::Producer.Show([](ProducerPopupProperties& p) { p.configId = kFarmhouse; });
    Settle();
    return Frame<ProducerPopup>("producer_popup");
  }
  // Slots come in hierarchy order, which is their order on the line. The pointers belong to the
  // live popup and must be fetched again once it rebuilds its slots.
  static std::vector<ProducerSlotViewModel*> Slots(const ProducerPopup& popup) {
    std::vector<ProducerSlotViewModel*> slots;
    popup.gameObject()->Find("Box/Slots")->GetComponentsInChildren(slots);
    return slots;
  }

  Contexts& contexts = Contexts::sharedInstance();
  // Held by pointer because it must be created after the contexts are reset in SetUp and destroyed
  // before they are reset in TearDown.
  std::unique_ptr<MetaEventSystems> events;
  // Owned by the meta context; the fixture only borrows it.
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
  // Only the start of the text is compared, so the rest of its format does not matter.
  EXPECT_EQ(button->ProductRemainingTime().rfind("18", 0), 0u) << button->ProductRemainingTime();
  // One juice is ready while another is crafting, so the button reports both states together.
  EXPECT_TRUE(button->HasReadyToCompleteProduct());
  Screenshot("production-hud.png");

  button->button->GetComponent<ui::Button>()->Press();
  Settle();
  auto* popup = Frame<ProductionPopup>("production_popup");
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(layer->IsActive("production_popup"));
  std::vector<SimpleProducerViewModel*> entries;
  popup->gameObject()->GetComponentsInChildren(entries);
  ASSERT_EQ(entries.size(), 1u);
  // The list entry points at the farmhouse entity itself, the only producer in the context.
  EXPECT_EQ(entries[0]->Producer(), farmhouse);
  EXPECT_TRUE(entries[0]->IsReady());
  Screenshot("production-popup.png");

  entries[0]->gameObject()->GetComponent<ui::Button>()->Press();
  Settle();
  EXPECT_TRUE(layer->IsActive("producer_popup"));
}

TEST_F(ProductionPopupsTest, WithoutAStandingProducerTheHudButtonStaysHidden) {
  // The farmhouse keeps its products and slots, so this flag alone is what hides the button.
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
  const std::vector<ProducerSlotViewModel*> slots = Slots(*popup);
  // There is one view for each entry of purchasedSlots, bought or not. The two queued products
  // fill slots 0 and 1, the ready juice comes after them in slot 2, and slot 3 is the unbought
  // one.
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
  EXPECT_EQ(popup->SelectedSlot(), 3);
  EXPECT_TRUE(popup->slotPanel->activeSelf());
  // The fixture starts with 0 diamonds, so the price cannot be met yet.
  EXPECT_FALSE(popup->CanAffordSlot());
  // Calling the purchase directly shows that it checks the balance itself and does not depend on
  // the state of a button.
  popup->OnSlotPurchase();
  EXPECT_EQ(farmhouse->purchasedSlots().list, (std::vector<bool>{true, true, true, false}));
  contexts.meta().ReplaceWarehouse({});
  UIViews::Popup::Shop.ClearShown();
  // 50 diamonds cover the price, so the same call now goes through.
  ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), "diamond")->ReplaceCurrency(50);
  popup->OnSlotPurchase();
  EXPECT_EQ(farmhouse->purchasedSlots().list, (std::vector<bool>{true, true, true, true}));
  EXPECT_FALSE(popup->slotPanel->activeSelf());
}

TEST_F(ProductionPopupsTest, ACraftFromTheCardIsPaidOnceAndNeverOverfillsTheSlots) {
  // With nothing queued or ready, all three bought slots are free and the number of accepted
  // crafts depends on capacity alone.
  farmhouse->ReplaceProduce({});
  farmhouse->ReplaceReadyProducts({});
  // 30 raspberries would pay for ten crafts at 3 each, so it is the slots and not the stock that
  // stop the tapping.
  contexts.meta().ReplaceWarehouse({{"pa_raspberry", 30}});
  ProducerPopup* popup = OpenProducer();
  ASSERT_NE(popup, nullptr);
  std::vector<ProductViewModel*> cards;
  popup->gameObject()->Find("Box/Products")->GetComponentsInChildren(cards);
  ASSERT_FALSE(cards.empty());
  // Pressing the card only selects the product and opens the craft panel; nothing is paid until
  // Craft is pressed.
  cards[0]->gameObject()->GetComponent<ui::Button>()->Press();
  EXPECT_EQ(popup->CraftProductId(), kJuice);
  EXPECT_TRUE(popup->craftPanel->activeSelf());
  EXPECT_TRUE(popup->CanCraft());
  RunFrames(2);
  Screenshot("producer-craft.png");

  // Two taps in one frame, then more than the three usable slots hold.
  ui::Button* craft = popup->craftPanel->Find("Craft")->GetComponent<ui::Button>();
  // No frame runs between the presses, so each one must see the result of the one before without
  // waiting for an event. Of five taps, three fill the slots and two are refused: 30 - 3 * 3 = 21.
  for (int tap = 0; tap < 5; ++tap) craft->Press();
  EXPECT_EQ(farmhouse->produce().products.size(), 3u);
  EXPECT_EQ(contexts.meta().warehouse().plants.find("pa_raspberry")->second, 21) << "three crafts of 3 paid";
  size_t copies = 0;
  // The lookup can return null, hence the test in the condition. Flights with an empty targetId
  // are those heading for a slot, which keeps flights to a named target out of the count.
  if (const auto* list =
          UIManager::GetModule<FlyingObjectModule>()->GetFlyingObjectsWithId("Prefabs/UI/FlyingObjects/BoardObject"))
    for (const auto& flight : *list) copies += !flight->isDestroyed && flight->targetId.empty() ? 1 : 0;
  EXPECT_EQ(copies, 3u) << "each started craft's copy flies from the card to its slot";
  EXPECT_FALSE(popup->CanCraft()) << "the slots are full";
  Frames(2);
  // The popup replaces its slot views when it hears the change; a count of 4 shows that the old
  // ones were not left beside the new.
  EXPECT_EQ(Slots(*popup).size(), 4u) << "rebuilt once heard";
}

// Flights of products: collecting flies each ready one home; a speed-up
// moves every product one slot on and the finished one to the line's end.
TEST_F(ProductionPopupsTest, ProductsFlyHomeWhenCollectedAndOnAlongTheLineAfterASpeedUp) {
  ProducerPopup* popup = OpenProducer();
  ASSERT_NE(popup, nullptr);
  auto* flights = UIManager::GetModule<FlyingObjectModule>();
  ASSERT_NE(flights, nullptr);
  // Counts the flights still in the air to one target. Ended flights can remain in the list, so
  // isDestroyed is checked, and a missing list counts as zero.
  const auto flying = [flights](const std::string& target) {
    size_t n = 0;
    if (const auto* list = flights->GetFlyingObjectsWithId("Prefabs/UI/FlyingObjects/BoardObject"))
      for (const auto& flight : *list)
        if (!flight->isDestroyed && flight->targetId == target) ++n;
    return n;
  };
  popup->producer->OnCollect();
  EXPECT_EQ(flying("Warehouse"), 1u) << "the one ready juice";
  // Runs the event systems so the popup hears of the collection before its slots are fetched;
  // pointers taken earlier might not survive the rebuild.
  Frames(2);

  // The first speed-up is free; the head and the waiting bread move on.
  const std::vector<ProducerSlotViewModel*> slots = Slots(*popup);
  ASSERT_EQ(slots.size(), 4u);
  popup->producer->OnProductSpeedUp();
  // The ready list was emptied by the collection, so this one product is the juice the speed-up
  // has just finished.
  EXPECT_EQ(farmhouse->readyProducts().products.size(), 1u);
  EXPECT_EQ(flying(""), 2u) << "the bread to the first slot, the juice to the second";
  // The entity has already changed, but a slot looks empty while its product is in the air;
  // otherwise the product would show twice.
  EXPECT_TRUE(slots[0]->IsEmpty());
  EXPECT_TRUE(slots[1]->IsEmpty());
  // Long enough for both flights to land. The slots are then fetched again, as the old pointers
  // may belong to replaced views.
  Frames(120);
  EXPECT_EQ(flying(""), 0u);
  const std::vector<ProducerSlotViewModel*> after = Slots(*popup);
  ASSERT_GE(after.size(), 2u);
  // The bread moved from the second slot to the first and started crafting, and the juice went
  // from the head to the first place behind the queue.
  EXPECT_TRUE(after[0]->IsProducing());
  EXPECT_EQ(after[0]->GetProductId(), kBread);
  EXPECT_TRUE(after[1]->IsReadyToCollect());
  EXPECT_EQ(after[1]->GetProductId(), kJuice);
}

}  // namespace
