/*
 * Checks the view models behind item cells: an equipment slot, a merge place, a selection entry
 * with its inner cell, and an effect line. Each test changes item entities in the shared meta
 * context, sends the changes out through MetaEventSystems and reads the models' getters. Timing is
 * part of what is checked: a plain cell and a slot's lock follow as soon as the events execute,
 * while the search for a better item waits for the end of the frame. A destroyed model must let go
 * of its entity.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "ecs/indices/EquippedItemEntityIndex.h"
#include "game/combat/items/ItemEffectViewModel.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/combat/items/ItemMergeSlotViewModel.h"
#include "game/combat/items/ItemSelectionViewModel.h"
#include "game/combat/items/ItemSlotViewModel.h"
#include "game/combat/items/SimpleItemViewModel.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {

// Hats beat each other by level; pets have locked slots.
constexpr const char* kItemCellViewModelsConfig = R"({
  "general_items": {"GeneralItemData": {"itemType": {
    "Hat": {"name": "Hat", "typeSprite": "Types#hat", "rarityData": "chain"},
    "Pet": {"name": "Pet", "typeSprite": " - ", "rarityData": "chain"}}}},
  "chain": {"RarityData": {"rarities": {"Common": {"maxLevel": 5, "nextRarity": "Epic"}, "Epic": {"maxLevel": 5}}}},
  "straw_hat": {"ItemConfig": {"type": "Hat", "allowDuplicate": true,
                               "baseEffect": {"attribute": "SPEED", "modifier": "MUL", "baseValue": 1.1,
                                              "levelModifier": 0.1},
                               "rarityEffects": {"Epic": {"effect": "hat_epic"}}},
                "Info": {"name": "Straw hat", "image": "Items#straw_hat"}},
  "hat_epic": {"Info": {"description": "Shade for the whole crew"}},
  "dog": {"ItemConfig": {"type": "Pet", "allowDuplicate": true}}
})";

class ItemCellViewModelsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ConfigManager::LoadJsonData(kItemCellViewModelsConfig);
    meta().SetPlayerLevel(10);
  }
  void TearDown() override {
    // The event systems were built on the shared contexts, so they go before those contexts are
    // reset, and the engine goes last.
    events.reset();
    Contexts::sharedInstance().Reset();
    EngineTest::TearDown();
  }
  static MetaContext& meta() { return Contexts::sharedInstance().meta(); }
  static MetaEntity* Own(const char* id, int32_t level = 1, ItemRarity rarity = ItemRarity::Common) {
    // The final true forces the grant, so the asked id is kept even when a first tool is
    // configured. Both item records here allow duplicates, so each call yields a new entity;
    // otherwise a second hat would only add a piece to the first.
    MetaEntity* item = ItemExtensions::CreateItem(meta(), id, rarity, true);
    item->ReplaceItem(1, level, rarity);
    // An item whose configuration equips itself carries an equip request from its creation.
    // Dropping it leaves the test in charge of what is worn.
    if (item->hasEquipItem()) item->RemoveEquipItem();
    return item;
  }
  template <class T>
  static T* Make(const char* name) {
    auto* model = engine::GameObject::Create(name)->AddComponent<T>();
    // The tests call Initialize themselves, with the data each case needs.
    model->initializationMode = ViewModelInitializationMode::None;
    return model;
  }
  // One frame: the change events go out, then the frame ends.
  void Frame() {
    // The events mark the slot and the frame's end acts on the mark, so running the frame first
    // would leave these changes waiting for a later one.
    events->Execute();
    RunFrames(1);
  }
  // Built with the fixture object, before SetUp runs, and new for each test. Changes are delivered
  // only when a test calls Execute.
  std::unique_ptr<MetaEventSystems> events = std::make_unique<MetaEventSystems>(Contexts::sharedInstance());
};

TEST_F(ItemCellViewModelsTest, ASlotLooksAgainOnceAtTheEndOfAFrameOfItemChanges) {
  MetaEntity* worn = Own("straw_hat", 2);
  worn->AddEquippedItem("Hat", 0);
  ItemSlotViewModel* slot = Make<ItemSlotViewModel>("Slot");
  slot->Initialize(BindingValue(std::string("Hat")));
  EXPECT_EQ(slot->SlotName(), "Hat");
  EXPECT_EQ(slot->EquippedItem(), worn);
  EXPECT_FALSE(slot->HasBetterThanEquipped());
  // Lets the changes from the setup settle, so that the count taken next belongs to a quiet slot.
  Frame();
  // Later checks compare against this count, not a fixed number, so they do not depend on how many
  // searches the start needed.
  const int32_t before = slot->scans();

  // Three item changes and an equip in one frame.
  MetaEntity* spare = Own("straw_hat", 1);
  spare->ReplaceItem(1, 3, ItemRarity::Common);
  worn->ReplaceItem(1, 2, ItemRarity::Common);
  events->Execute();
  EXPECT_EQ(slot->scans(), before) << "events only mark the slot";
  // The level 3 spare already exists, but the slot still gives its earlier answer until the frame
  // ends.
  EXPECT_FALSE(slot->HasBetterThanEquipped());
  RunFrames(1);
  EXPECT_EQ(slot->scans(), before + 1);
  EXPECT_TRUE(slot->HasBetterThanEquipped()) << "the level 3 spare beats the worn level 2";
  RunFrames(3);
  EXPECT_EQ(slot->scans(), before + 1) << "a quiet frame looks at nothing";

  // The worn hat leaves slot 0 before the spare takes it, so the two are never in the same slot.
  worn->RemoveEquippedItem();
  spare->AddEquippedItem("Hat", 0);
  Frame();
  EXPECT_EQ(slot->EquippedItem(), spare);
  EXPECT_TRUE(slot->IsEquipped());
  // The hat left over is level 2 and the equipped one level 3, so nothing owned beats it now.
  EXPECT_FALSE(slot->HasBetterThanEquipped());
  slot->Destroy();
  EXPECT_EQ(slot->EquippedItem(), nullptr);
}

TEST_F(ItemCellViewModelsTest, APetSlotOpensAtItsLevel) {
  // One level short of the 18 that slot index 3 asks for, so the test sees both sides of the
  // boundary.
  meta().ReplacePlayerLevel(17);
  ItemSlotViewModel* slot = Make<ItemSlotViewModel>("PetSlot");
  slot->itemType = "Pet";
  slot->slotIndex = 3;
  // An empty binding value leaves the type and index set just above in force, unlike the string
  // binding in the test before, which names the type.
  slot->Initialize(BindingValue());
  EXPECT_EQ(slot->UnlockLevel(), 18);
  EXPECT_FALSE(slot->IsUnlocked());
  meta().ReplacePlayerLevel(18);
  events->Execute();
  EXPECT_TRUE(slot->IsUnlocked()) << "at once, not at the frame's end";
  slot->Destroy();
}

TEST_F(ItemCellViewModelsTest, AMergeCellShowsWhatItAsksForThenTheItemPutThere) {
  ItemMergeSlotViewModel* cell = Make<ItemMergeSlotViewModel>("Place");
  // The last argument is the item put in the place. With nullptr the cell is not selected and
  // shows the required id and rarity.
  cell->Initialize(ItemMergeSelectedItemData(ItemMergeSlotViewModel::RequirementType::Same, ItemRarity::Epic,
                                             "straw_hat", 0, nullptr));
  EXPECT_EQ(cell->RequiredId(), "straw_hat");
  EXPECT_EQ(cell->RequiredRarity(), ItemRarity::Epic);
  EXPECT_FALSE(cell->IsSelected());

  MetaEntity* dog = Own("dog", 1, ItemRarity::Epic);
  // The same cell is initialized again without Destroy in between: the new data replaces the old,
  // and the given entity makes it selected.
  cell->Initialize(
      ItemMergeSelectedItemData(ItemMergeSlotViewModel::RequirementType::Any, ItemRarity::Epic, "", 1, dog));
  EXPECT_EQ(cell->RequiredId(), "dog") << "the item put there names the place";
  EXPECT_EQ(cell->RequiredRarity(), ItemRarity::Epic);
  EXPECT_EQ(cell->GetRequirementType(), ItemMergeSlotViewModel::RequirementType::Any);
  EXPECT_TRUE(cell->IsSelected());
  EXPECT_EQ(cell->SelectedEntity(), dog);
  // Letting go drops the entity, and with it the selected state.
  cell->Destroy();
  EXPECT_FALSE(cell->IsSelected());
  EXPECT_EQ(cell->SelectedEntity(), nullptr);
}

TEST_F(ItemCellViewModelsTest, ACellFollowsItsItemAndAnEffectLineReadsItsRarity) {
  MetaEntity* hat = Own("straw_hat", 2);
  ItemSelectionViewModel* entry = Make<ItemSelectionViewModel>("Entry");
  SimpleItemViewModel* cell = Make<SimpleItemViewModel>("Cell");
  // The entry passes its item on to this inner cell, so initializing or destroying the entry also
  // fills or releases the cell.
  entry->itemViewModel = engine::Ref<SimpleItemViewModel>(cell);
  entry->Initialize(*hat, ItemMergeStatus::NotSelectable);
  EXPECT_EQ(entry->CurrentStatus(), ItemMergeStatus::NotSelectable);
  EXPECT_EQ(cell->ID(), "straw_hat");
  EXPECT_EQ(cell->Name(), "Straw hat");
  EXPECT_EQ(cell->Entity(), hat);
  EXPECT_EQ(cell->Level(), 2);
  EXPECT_TRUE(cell->HasType());
  EXPECT_FALSE(cell->CanMerge()) << "computed only with mergeCheck";

  hat->ReplaceItem(1, 4, ItemRarity::Epic);
  hat->AddEquippedItem("Hat", 0);
  // No frame is run here: the cell takes over level, rarity and equipped state while the events
  // execute.
  events->Execute();
  EXPECT_EQ(cell->Level(), 4);
  EXPECT_EQ(cell->Rarity(), ItemRarity::Epic);
  EXPECT_TRUE(cell->IsEquipped());
  entry->Destroy();
  EXPECT_EQ(cell->Entity(), nullptr);
  hat->ReplaceItem(1, 5, ItemRarity::Epic);
  events->Execute();
  EXPECT_EQ(cell->Level(), 4) << "let go: it keeps what it showed";

  // A configuration id alone: the looks, no level.
  cell->Initialize(BindingValue(std::string("dog")));
  EXPECT_EQ(cell->ID(), "dog");
  EXPECT_EQ(cell->Entity(), nullptr);
  // The Pet type's sprite is written " - ", so the spaces around the dash must not count.
  EXPECT_FALSE(cell->HasType()) << "\"-\" names no type picture";

  ItemEffectViewModel* line = Make<ItemEffectViewModel>("Effect");
  // The text is found in two steps: the hat's Epic rarity effect names "hat_epic", and that
  // record's Info holds the description. The false argument is what makes the line locked.
  line->Initialize("straw_hat", false, ItemRarity::Epic);
  EXPECT_EQ(line->Description(), "Shade for the whole crew");
  EXPECT_FALSE(line->IsUnlocked());
  EXPECT_EQ(line->Rarity(), ItemRarity::Epic);
}

}  // namespace
