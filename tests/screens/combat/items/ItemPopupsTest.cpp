/*
 * Exercises the item, equip, salvage and gear popups and the button that opens the tagged items.
 * Items are created unworn in the meta context; being worn is the EquippedItem component, which
 * the tests add by hand, while the popups leave requests such as EquipItem or SalvageItem on an
 * item. An open gear popup learns of worn changes through the meta event systems, so tests that
 * need this execute them and then run a frame. The chosen sort order is kept in the engine's
 * prefs, which outlive the popup, and the fixture deletes it after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "core/config/ConfigManager.h"
#include "core/tutorial/TutorialEvents.h"
#include "ecs/Contexts.h"
#include "ecs/indices/EquippedItemEntityIndex.h"
#include "framework/utils/lists/ListController.h"
#include "game/combat/items/EquipItemPopupProperties.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/combat/items/ItemPopupProperties.h"
#include "game/combat/items/ItemSalvagePopupProperties.h"
#include "game/combat/items/ItemSlotViewModel.h"
#include "game/combat/items/ItemViewModel.h"
#include "game/combat/items/SimpleItemViewModel.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/ScreensFixture.h"
#include "screens/combat/items/EquipItemPopup.h"
#include "screens/combat/items/GearPopup.h"
#include "screens/combat/items/ItemPopup.h"
#include "screens/combat/items/ItemSalvagePopup.h"
#include "screens/combat/items/OpenSTierItemsPopup.h"
#include "screens/hud/CurrencyViewModel.h"
#include "tests/game/tasks/tutorial/TutorialEventRecorder.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/UIHelper.h"

namespace {

// Hats salvage for gold and hat blueprints, which shoes share; "crown" is the
// one s-tier item.
constexpr const char* kItemPopupsConfig = R"({
  "general_items": {"GeneralItemData": {"itemType": {
    "Hat": {"name": "Hats", "rarityData": "chain", "upgradeData": "hat_levels", "blueprintCurrency": "bp"},
    "Shoe": {"name": "Shoes", "rarityData": "chain", "blueprintCurrency": "bp"},
    "Weapon": {"rarityData": "chain", "blueprintCurrency": "weapon_bp"}, "Ring": {"blueprintCurrency": " - "},
    "Skin_Hat": {"rarityData": "chain"},
    "Worker": {"rarityData": "chain"}, "Totem": {"rarityData": "chain"}}}},
  "chain": {"RarityData": {"rarities": {"Common": {"maxLevel": 5, "color": "808080FF", "nextRarity": "Epic"},
                                        "Epic": {"maxLevel": 9, "color": "A040FFFF"}}}},
  "hat_levels": {"ItemUpgradeConfig": {"levels": [{"cost": 10, "currency": "gold", "blueprintAmount": 1},
                                                  {"cost": 20, "currency": "gold", "blueprintAmount": 2}]}},
  "gold": {"CurrencyConfig": {}}, "bp": {"CurrencyConfig": {}}, "weapon_bp": {"CurrencyConfig": {}},
  "cap": {"ItemConfig": {"type": "Hat", "allowDuplicate": true}, "Info": {"name": "Cap"}},
  "crown": {"ItemConfig": {"type": "Hat"}, "Info": {"name": "Crown"}, "Tag": {"tags": "s_tier_item"}},
  "boot": {"ItemConfig": {"type": "Shoe", "allowDuplicate": true}},
  "bow": {"ItemConfig": {"type": "Weapon", "allowDuplicate": true}},
  "feather": {"ItemConfig": {"type": "Skin_Hat", "allowDuplicate": true}},
  "farmhand": {"ItemConfig": {"type": "Worker", "allowDuplicate": true}},
  "idol": {"ItemConfig": {"type": "Totem", "allowDuplicate": true}}
})";

class ItemPopupsTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    contexts.Reset();
    ConfigManager::LoadJsonData(kItemPopupsConfig);
  }
  // Popups close before their records are cleared and the contexts reset, as they still refer to
  // item entities. The stored sort goes too, or the next gear test would not start from the
  // default.
  void TearDown() override {
    for (const char* id : {"item_popup", "equip_item_popup", "item_salvage_popup", "gear_popup"}) layer->Hide(id);
    Settle();
    UIViews::Popup::Item.ClearShown();
    UIViews::Popup::EquipItem.ClearShown();
    UIViews::Popup::ItemSalvage.ClearShown();
    UIViews::Popup::Gear.ClearShown();
    engine().prefs().DeleteKey("gear_popup_sort");
    contexts.meta().GetEntityIndex<EquippedItemEntityIndex>(EquippedItemEntityIndex::Name).SetCanApplyItem(nullptr);
    contexts.Reset();
    ScreensTest::TearDown();
  }
  // ReplaceItem puts the wanted level on the new item. An equip request left by the creation is
  // taken off, so an item starts unworn and a request found later must come from the popup under
  // test.
  MetaEntity* Own(const char* id, ItemRarity rarity, int32_t level = 1) {
    MetaEntity* item = ItemExtensions::CreateItem(contexts.meta(), id, rarity, true);
    item->ReplaceItem(1, level, rarity);
    if (item->hasEquipItem()) item->RemoveEquipItem();
    return item;
  }
  ItemPopup* ShowItem(const std::function<void(ItemPopupProperties&)>& describe) {
    UIViews::Popup::Item.Show(describe);
    Settle();
    return Frame<ItemPopup>("item_popup");
  }
  // Asks for slot 1, so an item worn in slot 0 counts as worn elsewhere and not as this slot's
  // current item.
  EquipItemPopup* ShowEquip(const char* type) {
    UIViews::Popup::EquipItem.Show([type](EquipItemPopupProperties& p) {
      p.type = type;
      p.slotIndex = 1;
    });
    Settle();
    return Frame<EquipItemPopup>("equip_item_popup");
  }

  GearPopup* ShowGear() {
    UIViews::Popup::Gear.Show();
    Settle();
    return Frame<GearPopup>("gear_popup");
  }
  // Closing and settling makes the next ShowGear a fresh opening, which reads the stored sort and
  // goes back to the farming tab.
  void HideGear() {
    layer->Hide("gear_popup");
    Settle();
  }

  Contexts& contexts = Contexts::sharedInstance();
};

// An entity and an id and rarity pair are both given, and the entity wins: the owned Epic cap of
// level 2 shows, not the crown. The owned item has its buttons, and without purchase data the buy
// box is off.
TEST_F(ItemPopupsTest, TheItemPopupShowsTheOwnedItemOverThePair) {
  MetaEntity* cap = Own("cap", ItemRarity::Epic, 2);
  ItemPopup* popup = ShowItem([cap](ItemPopupProperties& p) {
    p.entity = entities::EntityHandle<MetaEntity>(cap);
    p.itemInfo = {"crown", ItemRarity::Common};
  });
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->itemView.get(), nullptr);
  EXPECT_EQ(popup->ItemEntity(), cap);
  EXPECT_EQ(popup->itemView->ID(), "cap");
  EXPECT_EQ(popup->itemView->Level(), 2);
  EXPECT_EQ(popup->gameObject()->Find("Box/Item/Name")->GetComponent<ui::Text>()->text(), "Cap");
  EXPECT_TRUE(popup->gameObject()->Find("Box/Item/Buttons")->activeSelf());
  EXPECT_FALSE(popup->HasPurchase());
  EXPECT_FALSE(popup->gameObject()->Find("Box/Buy")->activeSelf());
}

// bought counts the runs of the callback: 1 after the first Purchase, so opening the popup did not
// run it, and still 1 after a Purchase with no data behind it.
TEST_F(ItemPopupsTest, APurchaseShowsItsPriceAndRunsOnlyWhenBought) {
  int bought = 0;
  ItemPopup* popup = ShowItem([&bought](ItemPopupProperties& p) {
    p.itemInfo = {"crown", ItemRarity::Epic};
    p.purchaseData = ItemPopupProperties::PurchaseData{"gold", 12, [&bought] { ++bought; }};
  });
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->HasPurchase());
  // Copied, so that the later comparison is with the text of the first show.
  const std::string cost = popup->PurchaseCost();
  EXPECT_NE(cost.find("12"), std::string::npos);
  popup->Purchase();
  EXPECT_EQ(bought, 1);
  // Shown again without a purchase: the flag drops, the old price text stays.
  popup = ShowItem([](ItemPopupProperties& p) { p.itemInfo = {"crown", ItemRarity::Epic}; });
  // This flag, not the price text, tells whether there is something to buy.
  EXPECT_FALSE(popup->HasPurchase());
  EXPECT_EQ(popup->PurchaseCost(), cost);
  popup->Purchase();
  EXPECT_EQ(bought, 1);
}

// The crown is the one tagged item, so it makes the single tab, shown at Epic, the top of its
// chain. Nobody owns it here: the popup works from id and rarity alone and shows no buttons.
TEST_F(ItemPopupsTest, TheSTierButtonShowsEveryTaggedItemAsTabs) {
  auto* button = engine::GameObject::Create("STier")->AddComponent<OpenSTierItemsPopup>();
  button->Click();
  Settle();
  ItemPopup* popup = Frame<ItemPopup>("item_popup");
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->gameObject()->activeSelf());
  EXPECT_FALSE(popup->HasButtons());
  EXPECT_EQ(popup->ItemTabs(), std::vector<std::string>{"crown"});
  EXPECT_EQ(popup->ItemInfo(), (std::pair<std::string, ItemRarity>{"crown", ItemRarity::Epic}));
  // The Epic colour of the chain, "A040FFFF", read as red, green, blue and alpha bytes.
  EXPECT_EQ(popup->itemView->RarityColor(), (engine::Color{0xa0, 0x40, 0xff, 0xff}));
  EXPECT_FALSE(popup->gameObject()->Find("Box/Item/Buttons")->activeSelf());
  ASSERT_EQ(popup->tabList->Length(), 1u);

  // The cap exists in the config, so it is refused for not being a tab, not for being unknown.
  popup->SelectTab("cap");
  EXPECT_EQ(popup->itemView->ID(), "crown") << "an id that is no tab changes nothing";

  // The popup is hidden before the second click, so finding it active afterwards could come just
  // from that click. Its object outlives the hiding, which is why the same pointer can be checked.
  button->tag = "nothing_tagged";
  layer->Hide("item_popup");
  Settle();
  button->Click();
  Settle();
  EXPECT_FALSE(popup->gameObject()->activeSelf()) << "nothing to show opens nothing";
}

// The common cap is created before the epic one, so finding the epic first shows a sort and not
// the order of creation. The boot falls out by its type, and the third cap because it is worn in
// slot 0.
TEST_F(ItemPopupsTest, TheEquipPopupListsOnlyUnwornItemsOfTheSlotsTypeRarestFirst) {
  MetaEntity* common = Own("cap", ItemRarity::Common);
  MetaEntity* epic = Own("cap", ItemRarity::Epic);
  Own("boot", ItemRarity::Epic);
  MetaEntity* worn = Own("cap", ItemRarity::Epic);
  worn->AddEquippedItem("Hat", 0);

  EquipItemPopup* popup = ShowEquip("Hat");
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->HasCurrent()) << "slot 1 is empty";
  ASSERT_EQ(popup->UnequippedItems().size(), 2u);
  EXPECT_EQ(popup->UnequippedItems()[0].Get(), epic);
  EXPECT_EQ(popup->UnequippedItems()[1].Get(), common);
  EXPECT_EQ(popup->TypeName(), "Hats");
  // With nothing worn in this slot the scroll area reaches up to -50; with a current item it ends
  // at -300, which leaves 250 units more above the list.
  EXPECT_FLOAT_EQ(popup->scrollRect->GetComponent<ui::RectTransform>()->offsetMax().y, -50);
  ASSERT_EQ(popup->itemList->Length(), 2u);

  // The cell's button puts its item into this slot and closes.
  engine::GameObject* content = popup->gameObject()->Find("Box/Scroll/Content");
  // Looks for the active cell whose card holds the common cap and presses that cell's own button;
  // children that are switched off or have no card are passed over.
  for (size_t i = 0; i < content->childCount(); ++i) {
    engine::GameObject* cell = content->GetChild(i);
    const auto cards = cell->GetComponentsInChildren<ItemViewModel>();
    if (cell->activeSelf() && !cards.empty() && cards.front()->Entity() == common)
      cell->Find("Equip")->GetComponent<ui::Button>()->Press();
  }
  Settle();
  // The press leaves a request naming slot 1; the cap is not worn yet.
  ASSERT_TRUE(common->hasEquipItem());
  EXPECT_EQ(common->equipItem().slotIndex, 1);
  EXPECT_FALSE(popup->gameObject()->activeSelf());

  // Turns the request into a worn item by hand. The epic cap is then the one unworn cap left, as
  // the others sit in slots 0 and 1.
  common->RemoveEquipItem();
  common->AddEquippedItem("Hat", 1);
  popup = ShowEquip("Hat");
  EXPECT_TRUE(popup->HasCurrent());
  EXPECT_EQ(popup->CurrentItem(), common);
  EXPECT_FLOAT_EQ(popup->scrollRect->GetComponent<ui::RectTransform>()->offsetMax().y, -300);
  EXPECT_EQ(popup->UnequippedItems().size(), 1u);
}

// The refund adds up the steps paid to reach the level: level 3 took 10 and 20 gold, so 30, and 1
// and 2 blueprints, so 3. Salvage marks the item and closes the popup.
TEST_F(ItemPopupsTest, SalvageShowsTheRefundAndLeavesItToTheItemSystems) {
  MetaEntity* cap = Own("cap", ItemRarity::Common, 3);
  UIViews::Popup::ItemSalvage.Show(
      [cap](ItemSalvagePopupProperties& p) { p.item = entities::EntityHandle<MetaEntity>(cap); });
  Settle();
  auto* popup = Frame<ItemSalvagePopup>("item_salvage_popup");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GoldAmount(), "30");
  EXPECT_EQ(popup->BlueprintAmount(), "3");
  EXPECT_FALSE(popup->HasBlueprintSprite()) << "the blueprint has no picture";
  popup->Salvage();
  EXPECT_TRUE(cap->isSalvageItem());
  EXPECT_EQ(cap->item().level, 3) << "the popup itself refunds nothing";
  Settle();
  EXPECT_FALSE(popup->gameObject()->activeSelf());
}

// Presses go from Level to Slot to Rarity and back to Level. The name of the order is stored at
// the press, not at closing, so the prefs can be checked while the popup is open.
TEST_F(ItemPopupsTest, TheGearPopupCyclesItsSortOrderAndRemembersIt) {
  GearPopup* popup = ShowGear();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Sort(), GearPopup::SortType::Level) << "nothing stored";
  EXPECT_EQ(popup->SortName(), UIHelper::Translate("ui/gear/by_level"));
  const GearPopup::SortType seen[] = {GearPopup::SortType::Rarity, GearPopup::SortType::Slot,
                                      GearPopup::SortType::Level};
  popup->ChangeSortType();
  EXPECT_EQ(popup->Sort(), GearPopup::SortType::Slot);
  EXPECT_EQ(engine().prefs().GetString("gear_popup_sort"), "Slot");
  popup->ChangeSortType();
  popup->ChangeSortType();
  EXPECT_EQ(popup->Sort(), seen[2]) << "three presses come back";
  EXPECT_EQ(engine().prefs().GetString("gear_popup_sort"), "Level");
  // Written while the popup is still open: hiding must not store its own Level over it, so that
  // the next opening reads Rarity.
  engine().prefs().SetString("gear_popup_sort", "Rarity");
  HideGear();
  EXPECT_EQ(ShowGear()->Sort(), seen[0]);
  engine().prefs().SetString("gear_popup_sort", "Sideways");
  HideGear();
  EXPECT_EQ(ShowGear()->Sort(), GearPopup::SortType::Level) << "an unknown name reads as the default";
}

// The cap is Epic at level 1 and the boot Common at level 4, so sorting by level puts the boot
// first and sorting by rarity the cap. The bow, a Weapon, goes to the dungeon list instead.
TEST_F(ItemPopupsTest, TheGearPopupListsOnlyUnwornGearSortedAndOpensOnFarming) {
  MetaEntity* low = Own("cap", ItemRarity::Epic, 1);
  MetaEntity* high = Own("boot", ItemRarity::Common, 4);
  MetaEntity* bow = Own("bow", ItemRarity::Common, 1);
  for (const char* other : {"feather", "farmhand", "idol"}) Own(other, ItemRarity::Common);
  Own("cap", ItemRarity::Common)->AddEquippedItem("Hat", 0);

  GearPopup* popup = ShowGear();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->CurrentTab(), GearPopup::Tab::Farming);
  ASSERT_EQ(popup->UnequippedFarmingItems().size(), 2u) << "skins, workers, totems and worn gear are not listed";
  EXPECT_EQ(popup->UnequippedFarmingItems()[0].Get(), high) << "by level first";
  EXPECT_EQ(popup->UnequippedFarmingItems()[1].Get(), low);
  ASSERT_EQ(popup->UnequippedDungeonItems().size(), 1u);
  EXPECT_EQ(popup->UnequippedDungeonItems()[0].Get(), bow);
  EXPECT_EQ(popup->itemList->Length(), 2u);
  // There is an unworn bow to tell of, so the lock is what keeps the notification off, not a lack
  // of gear.
  EXPECT_FALSE(popup->HasDungeonNotification()) << "the dungeon is locked";

  // Two presses are needed, as Slot lies between Level and Rarity.
  popup->ChangeSortType();  // Slot
  popup->ChangeSortType();  // Rarity
  EXPECT_EQ(popup->UnequippedFarmingItems()[0].Get(), low);

  {
    // The recorder has a block of its own, so it is gone before the popup is closed and opened
    // again.
    TutorialEventRecorder told(TutorialEvents::GearTabChanged);
    popup->ChangeTab(1);
    const auto tabs = told.Payloads<GearTabChangedTutorialEventData>();
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(tabs[0].tab, 1);
  }
  EXPECT_EQ(popup->itemList->Length(), 1u);
  // The dungeon tab is open at this point, so finding farming after the next opening shows that
  // the tab, unlike the sort, is not remembered.
  HideGear();
  EXPECT_EQ(ShowGear()->CurrentTab(), GearPopup::Tab::Farming) << "whatever was shown last";
}

// An equip event just marks the lists as out of date, and the rebuild waits for the frame. Two
// items put on in one pass therefore cost one rebuild, and later frames with nothing marked cost
// none.
TEST_F(ItemPopupsTest, EquipEventsOfOneFrameRebuildTheGearListsOnce) {
  MetaEntity* cap = Own("cap", ItemRarity::Common);
  MetaEntity* boot = Own("boot", ItemRarity::Common);
  // Built before the items are put on, as the systems have to exist to pick up those changes.
  std::unique_ptr<MetaEventSystems> events = std::make_unique<MetaEventSystems>(contexts);
  GearPopup* popup = ShowGear();
  ASSERT_NE(popup, nullptr);
  const int32_t before = popup->rebuilds();
  cap->AddEquippedItem("Hat", 0);
  boot->AddEquippedItem("Shoe", 0);
  events->Execute();
  EXPECT_EQ(popup->rebuilds(), before) << "only marked";
  RunFrames(1);
  EXPECT_EQ(popup->rebuilds(), before + 1);
  EXPECT_TRUE(popup->UnequippedFarmingItems().empty());
  RunFrames(2);
  EXPECT_EQ(popup->rebuilds(), before + 1);
  HideGear();
  events.reset();
}

// One item is worn on each tab, so the slots and stock of both can be checked first as shown and
// then as hidden, or the other way round.
TEST_F(ItemPopupsTest, TheGearPopupShowsTheShownTabsWornSlotsAndBlueprintStock) {
  MetaEntity* cap = Own("cap", ItemRarity::Epic, 2);
  cap->AddEquippedItem("Hat", 0);
  MetaEntity* bow = Own("bow", ItemRarity::Common);
  bow->AddEquippedItem("Weapon", 0);
  // Seven of the shared blueprint and none for weapons; the empty stock still gets a cell, which
  // reads "0".
  for (const auto& [id, amount] : {std::pair<const char*, double>{"bp", 7}, {"weapon_bp", 0}}) {
    MetaEntity* held = contexts.meta().CreateEntity();
    held->AddUniqueId(id);
    held->AddCurrency(amount);
  }
  GearPopup* popup = ShowGear();
  ASSERT_NE(popup, nullptr);
  // Hat and Shoe both name bp, which is listed once, and the Ring's " - " yields no entry.
  EXPECT_EQ(popup->FarmingBlueprints(), std::vector<std::string>{"bp"}) << "hats and shoes share one stock";
  EXPECT_EQ(popup->DungeonBlueprints(), std::vector<std::string>{"weapon_bp"}) << "a \"-\" names none";

  engine::GameObject* box = popup->gameObject()->Find("Box");
  // Gives the id and amount text of each cell in a list. A hidden list gives nothing, so the same
  // call serves to check that the other tab's stock is out of sight.
  const auto stock = [box](const char* name) {
    std::vector<std::pair<std::string, std::string>> cells;
    engine::GameObject* list = box->Find(name);
    if (!list->activeInHierarchy()) return cells;
    for (const CurrencyViewModel* cell : list->GetComponentsInChildren<CurrencyViewModel>())
      cells.emplace_back(cell->ID(), cell->Amount());
    return cells;
  };
  // The slot's cell shows the worn item, or the empty slot.
  const auto worn = [box](const std::string& path) -> const MetaEntity* {
    engine::GameObject* slot = box->Find(path);
    if (slot == nullptr || !slot->activeInHierarchy()) return nullptr;
    // Null stands for a missing, a hidden and an empty slot alike. For a visible slot, this makes
    // sure that exactly one of its two views is on, since a slot showing both or neither would
    // otherwise go unnoticed.
    EXPECT_NE(slot->Find("Item")->activeSelf(), slot->Find("Empty")->activeSelf()) << path;
    return slot->Find("Item")->activeSelf() ? slot->Find("Item")->GetComponent<SimpleItemViewModel>()->Entity()
                                            : nullptr;
  };
  using Stock = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(stock("FarmingBlueprints"), (Stock{{"bp", "7"}}));
  EXPECT_TRUE(stock("DungeonBlueprints").empty()) << "the other tab's stock is hidden";
  EXPECT_EQ(worn("FarmingSlots/Hat"), cap);
  EXPECT_EQ(worn("FarmingSlots/Shoe"), nullptr);
  // An empty slot still names its type, by the name from general_items.
  EXPECT_EQ(box->Find("FarmingSlots/Shoe/Empty/Name")->GetComponent<ui::Text>()->text(), "Shoes");
  EXPECT_EQ(worn("DungeonSlots/Weapon"), nullptr) << "the dungeon slots wait for their tab";

  popup->ChangeTab(1);
  EXPECT_EQ(stock("DungeonBlueprints"), (Stock{{"weapon_bp", "0"}}));
  EXPECT_TRUE(stock("FarmingBlueprints").empty());
  EXPECT_EQ(worn("DungeonSlots/Weapon"), bow);
  EXPECT_EQ(worn("FarmingSlots/Hat"), nullptr);

  // Taken off, the slot shows empty at the end of the frame.
  popup->ChangeTab(0);
  // The farming tab is open again, so a null below means an empty slot and not a hidden one. The
  // systems exist before the removal so that they see it; Execute marks the popup, and the frame
  // after it rebuilds the slots.
  std::unique_ptr<MetaEventSystems> events = std::make_unique<MetaEventSystems>(contexts);
  cap->RemoveEquippedItem();
  events->Execute();
  RunFrames(1);
  EXPECT_EQ(worn("FarmingSlots/Hat"), nullptr);
  HideGear();
  events.reset();
}

// The tap hands the slot's type and index 0 to the equip popup, where the cap worn in that slot is
// the current item. The gear popup is switched off but not closed, so it comes back with its slot
// filled once the other one hides.
TEST_F(ItemPopupsTest, TheGearPopupStepsAsideWhileAPopupItOpensHasTheFocus) {
  MetaEntity* cap = Own("cap", ItemRarity::Common);
  cap->AddEquippedItem("Hat", 0);
  GearPopup* popup = ShowGear();
  ASSERT_NE(popup, nullptr);
  // Cleared so that the one recorded show can be put down to the tap.
  UIViews::Popup::EquipItem.ClearShown();
  // A tap on the worn hat's slot opens what fits it.
  popup->gameObject()->Find("Box/FarmingSlots/Hat")->GetComponent<ui::Button>()->Press();
  Settle();
  ASSERT_EQ(UIViews::Popup::EquipItem.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::EquipItem.Shown().back().type, "Hat");
  EXPECT_EQ(UIViews::Popup::EquipItem.Shown().back().slotIndex, 0);
  auto* equip = Frame<EquipItemPopup>("equip_item_popup");
  ASSERT_NE(equip, nullptr);
  EXPECT_TRUE(equip->gameObject()->activeSelf());
  EXPECT_EQ(equip->CurrentItem(), cap);
  EXPECT_FALSE(popup->gameObject()->activeSelf()) << "not drawn under the popup over it";

  layer->Hide("equip_item_popup");
  Settle();
  EXPECT_TRUE(popup->gameObject()->activeSelf()) << "back when the focus returns";
  EXPECT_EQ(popup->gameObject()->Find("Box/FarmingSlots/Hat")->GetComponent<ItemSlotViewModel>()->EquippedItem(), cap);
}

// The layout is checked by measuring: long figures must stay on one line, and the top edge of a
// visible card must not lie above the lowest bottom edge of the controls over the list.
TEST_F(ItemPopupsTest, TheGearPopupsFiguresKeepToOneLineAndItsCardsStayBelowItsButtons) {
  // Four caps, of levels 1 to 4, give the loop below cards to measure.
  for (int i = 0; i < 4; ++i) Own("cap", ItemRarity::Common, i + 1);
  GearPopup* popup = ShowGear();
  ASSERT_NE(popup, nullptr);
  engine::GameObject* stage = popup->gameObject()->Find("Box/Stage");
  // The widest each figure reads below its cap.
  for (const auto& [figure, value] : {std::pair<const char*, const char*>{"Damage", "999.99"}, {"Health", "9999.99"}}) {
    auto* text = stage->Find(figure)->GetComponent<ui::Text>();
    text->SetText(std::string(figure) + " " + value);
    EXPECT_EQ(text->lineCount(), 1) << figure;
  }
  // A frame passes before corners are read, so that the layout has been brought up to date.
  RunFrames(1);
  // World corners let objects under different parents be compared on one axis. Index 0 is used as
  // a bottom corner and index 1 as a top one, with y growing upwards.
  const auto corners = [](engine::GameObject* object) {
    std::array<ui::Vec2, 4> c;
    ui::RectTransform::Of(*object)->GetWorldCorners(c.data());
    return c;
  };
  engine::GameObject* box = popup->gameObject()->Find("Box");
  // Starts with the sort button and takes the minimum over three more controls, so cards have to
  // clear whichever of them reaches furthest down.
  float lowest = corners(box->Find("Sort"))[0].y;
  for (const char* button : {"Merge", "FarmingBlueprints", "FarmingSlots"})
    lowest = std::min(lowest, corners(box->Find(button))[0].y);
  engine::GameObject* content = box->Find("Scroll/Content");
  ASSERT_GE(content->childCount(), 4u);
  for (size_t i = 0; i < content->childCount(); ++i) {
    // Children that are switched off are not drawn, so their position does not count.
    if (content->GetChild(i)->activeSelf()) {
      EXPECT_LE(corners(content->GetChild(i))[1].y, lowest) << "card " << i;
    }
  }

  // The S-tier button opens every tagged item, with the gear popup aside.
  box->Find("Stage/STier")->GetComponent<ui::Button>()->Press();
  // Once things have settled the item popup has the focus, and the gear popup steps aside for it
  // just as it does for the equip popup.
  Settle();
  ItemPopup* item = Frame<ItemPopup>("item_popup");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->gameObject()->activeSelf());
  EXPECT_EQ(item->ItemTabs(), std::vector<std::string>{"crown"});
  EXPECT_FALSE(popup->gameObject()->activeSelf());
}

}  // namespace
