#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/scripted/IslandGameFixture.h"
#include "ecs/Contexts.h"
#include "ecs/indices/EquippedItemEntityIndex.h"
#include "framework/services/GameServices.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/combat/items/ItemSlotViewModel.h"
#include "game/combat/items/ItemViewModel.h"
#include "game/combat/items/SimpleItemViewModel.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "platform/engine/GameObject.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

// The game started headless from a player's folder past the tutorial, who
// owns the old scythe and a sun hat. Everything is done by taps in the gear
// popup: a card's Equip, the preset buttons. Each preset keeps what it wore
// and the popup's worn slots show it.
namespace {

class GearPresetsPlay : public IslandGameTest {
 protected:
  void PrepareData(const std::filesystem::path& dataDir) override {
    std::ofstream(dataDir / "prefs.json") << R"({"tutorial_disabled": 1})";
  }
  static MetaContext& Meta() { return Contexts::sharedInstance().meta(); }
  UIPopupLayer& Popups() { return *UIManager::GetModule<UIControlModule>()->popupLayer; }
  // Found while shown: a search skips it while it steps aside.
  engine::GameObject* Gear() {
    if (gear_ == nullptr) gear_ = engine->Find("gear_popup");
    return gear_;
  }
  engine::GameObject* Slot(const char* type) { return Gear()->Find(std::string("Box/FarmingSlots/") + type); }

  static MetaEntity* Worn(const char* type) {
    return ContextsExtensions::GetEntityWithEquippedItem(Meta(), type, 0, true);
  }
  // What the slot's cell shows: the worn item, or nothing when it shows empty.
  const MetaEntity* Shown(const char* type) {
    engine::GameObject* slot = Slot(type);
    if (slot == nullptr) return nullptr;
    engine::GameObject* item = slot->Find("Item");
    engine::GameObject* empty = slot->Find("Empty");
    EXPECT_NE(item->activeSelf(), empty->activeSelf()) << type << ": the item or the empty slot, not both";
    if (!item->activeSelf()) return nullptr;
    return item->GetComponent<SimpleItemViewModel>()->Entity();
  }
  // A tap on the card of the unworn item, then on its popup's Equip.
  void PutOn(MetaEntity* item) {
    engine::GameObject* card = nullptr;
    engine::GameObject* content = Gear()->Find("Box/Scroll/Content");
    for (size_t i = 0; i < content->childCount(); ++i) {
      engine::GameObject* cell = content->GetChild(i);
      const auto* model = cell->GetComponent<ItemViewModel>();
      if (cell->activeSelf() && model != nullptr && model->Entity() == item) card = cell;
    }
    ASSERT_NE(card, nullptr) << "the unworn item has its card";
    TapObject(card);
    Frames(30);
    ASSERT_TRUE(Popups().IsActive("item_popup"));
    EXPECT_FALSE(Gear()->activeSelf()) << "the gear popup steps aside for the card's popup";
    TapObject(engine->Find("item_popup")->Find("Box/Item/Buttons/Equip"));
    Frames(30);
    if (Popups().IsActive("item_popup")) {
      TapObject(engine->Find("item_popup")->Find("Box/Close"));
      Frames(30);
    }
    EXPECT_TRUE(Gear()->activeSelf()) << "and comes back when it closes";
  }
  // An item the player owns and does not wear: a new one is put on at once.
  MetaEntity* Owned(const char* configId) {
    MetaEntity* item = ItemExtensions::CreateItem(Meta(), configId, ItemRarity::Common, true);
    if (item->hasEquipItem()) item->RemoveEquipItem();
    Frames(5);
    if (item->hasEquippedItem()) item->RemoveEquippedItem();
    Frames(5);
    return item;
  }
  void OpenGear() {
    UIViews::Popup::Gear.Show();
    Frames(30);
  }
  void Preset(int number) {
    TapObject(Gear()->Find("Box/Preset" + std::to_string(number)));
    Frames(10);
  }
  engine::GameObject* gear_ = nullptr;
};

TEST_F(GearPresetsPlay, EachPresetKeepsWhatItWoreAndTheSlotsShowIt) {
  MetaEntity* scythe = Owned("dv_test_item_tool_1");
  MetaEntity* hat = Owned("dv_item_hat_sun");
  OpenGear();
  ASSERT_TRUE(Popups().IsActive("gear_popup"));
  EXPECT_EQ(Shown("Tool"), nullptr);

  PutOn(scythe);
  EXPECT_EQ(Worn("Tool"), scythe);
  EXPECT_EQ(Shown("Tool"), scythe) << "the worn scythe sits in the tool slot";
  EXPECT_EQ(Shown("Hat"), nullptr);

  Preset(2);
  EXPECT_EQ(Worn("Tool"), nullptr) << "the second preset wears nothing yet";
  EXPECT_EQ(Shown("Tool"), nullptr);
  PutOn(hat);
  EXPECT_EQ(Shown("Hat"), hat);

  Preset(1);
  EXPECT_EQ(Worn("Tool"), scythe) << "the first preset wears its scythe again";
  EXPECT_EQ(Worn("Hat"), nullptr);
  EXPECT_EQ(Shown("Tool"), scythe);
  EXPECT_EQ(Shown("Hat"), nullptr);
  Screenshot("gear_presets_first.png");

  Preset(2);
  EXPECT_EQ(Worn("Tool"), nullptr);
  EXPECT_EQ(Worn("Hat"), hat) << "the second keeps its hat";
  EXPECT_EQ(Shown("Hat"), hat);
  Preset(1);
  EXPECT_EQ(Worn("Tool"), scythe);
  EXPECT_EQ(Shown("Tool"), scythe);

  // And a restart keeps both, for a player past the item lessons (with the
  // tutorial on, a start before them takes the tool off for the lesson).
  GameServices::Tutorial()->CompleteFlows({"items", "items_upgrade"});
  const std::string hatId = hat->uniqueId().id;
  Restart();
  MetaEntity* tool = Worn("Tool");
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->configId().id, "dv_test_item_tool_1");
  EXPECT_EQ(Worn("Hat"), nullptr);
  const MetaEntity* second = ContextsExtensions::GetEntityWithItemPreset(Meta(), 1);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(second->itemPreset().items.size(), 1u);
  EXPECT_EQ(second->itemPreset().items[0].itemUniqueId, hatId) << "the second preset still holds its hat";
}

// With the tutorial off its item lessons never run, so a tool the player
// put on is never taken off for them: it stays worn start after start.
TEST_F(GearPresetsPlay, WithTheTutorialOffTheWornToolStaysOnAcrossRestarts) {
  ASSERT_FALSE(GameServices::Tutorial()->IsFlowCompleted("items"));
  MetaEntity* scythe = Owned("dv_test_item_tool_1");
  OpenGear();
  PutOn(scythe);
  ASSERT_EQ(Worn("Tool"), scythe);
  const std::string id = scythe->uniqueId().id;
  for (int start = 1; start <= 2; ++start) {
    Restart();
    ASSERT_FALSE(GameServices::Tutorial()->IsFlowCompleted("items"));
    const MetaEntity* tool = Worn("Tool");
    ASSERT_NE(tool, nullptr) << "start " << start;
    EXPECT_EQ(tool->uniqueId().id, id) << "start " << start;
  }
}

}  // namespace
