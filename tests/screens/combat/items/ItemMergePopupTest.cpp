/*
 * Checks item merging: the merge popup's pick, recipe slots, type filter and merge-all, and the
 * popups that show the outcome. Two rarity chains in the config decide the recipes, items are
 * created straight in the meta context, and the popup is opened with the types it may list. The
 * first SelectItem sets the item to raise and later ones fill its slots; a merge then leaves an
 * UpgradeItemRarity request on the raised item, which is what the tests look for. The contexts and
 * the records of shown popups are shared between tests, so they are cleared at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/tutorial/TutorialEvents.h"
#include "ecs/Contexts.h"
#include "framework/utils/lists/ListController.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/combat/items/ItemMergeAnimationPopupProperties.h"
#include "game/combat/items/ItemMergeSlotViewModel.h"
#include "game/combat/items/ItemSelectionViewModel.h"
#include "game/combat/items/MergeAllAnimationPopupProperties.h"
#include "game/combat/items/MergeAllResultPopupProperties.h"
#include "game/combat/items/SimpleItemViewModel.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "platform/engine/Camera.h"
#include "platform/entities/Group.h"
#include "screens/ScreensFixture.h"
#include "screens/combat/items/ItemMergeAnimationPopup.h"
#include "screens/combat/items/ItemMergePopup.h"
#include "screens/combat/items/ItemMergePopupProperties.h"
#include "screens/combat/items/MergeAllAnimationPopup.h"
#include "screens/combat/items/MergeAllResultPopup.h"
#include "screens/combat/items/UIItemFilter.h"
#include "ui/registry/UIViews.h"

namespace {

// Tools merge two of the same and one of their type; pets two of the same.
// Epic is the top of both chains.
constexpr const char* kItemMergePopupConfig = R"json({
  "general_items": {"GeneralItemData": {"itemType": {
    "Tool": {"rarityData": "tool_rarities"}, "Hat": {"rarityData": "tool_rarities"},
    "Pet": {"rarityData": "pet_rarities"}}}},
  "tool_rarities": {"RarityData": {"rarities": {
    "Common": {"maxLevel": 5, "requiredItems": "Same/Common/2, Any/Common/1", "nextRarity": "Rare"},
    "Rare": {"maxLevel": 5, "requiredItems": "Same/Rare/2, Any/Rare/1", "nextRarity": "Epic"},
    "Epic": {"maxLevel": 5}}}},
  "pet_rarities": {"RarityData": {"rarities": {
    "Common": {"maxLevel": 5, "requiredItems": "Same/Common/2", "nextRarity": "Rare"},
    "Rare": {"maxLevel": 5, "requiredItems": "Same/Rare/2", "nextRarity": "Epic"},
    "Epic": {"maxLevel": 5}}}},
  "rake": {"ItemConfig": {"type": "Tool", "canMerge": true, "allowDuplicate": true}},
  "hoe": {"ItemConfig": {"type": "Tool", "canMerge": true, "allowDuplicate": true}},
  "golden_rake": {"ItemConfig": {"type": "Tool", "canMerge": false, "allowDuplicate": true}},
  "straw_hat": {"ItemConfig": {"type": "Hat", "canMerge": true, "allowDuplicate": true}},
  "dog": {"ItemConfig": {"type": "Pet", "canMerge": true, "allowDuplicate": true},
          "Info": {"image": "Pets#dog"}},
  "cat": {"ItemConfig": {"type": "Pet", "canMerge": true}, "Info": {"image": "Pets#worker"}},
  "owl": {"ItemConfig": {"type": "Pet", "canMerge": true}, "Info": {"image": "Pets#worker_special"}}
})json";

using Status = ItemMergePopup::Status;

class ItemMergePopupTest : public ScreensTest {
 public:
  // Public because a TEST_F body belongs to a derived class, and C++ does not let that class form
  // &ItemMergePopupTest::OnPick for a protected member of its base.
  void OnPick(const std::string&, const TutorialEventData&) { ++picks; }

 protected:
  // The Epic rake made at the end is destroyed at once, so no list or group of a test holds a
  // stray tool.
  void SetUp() override {
    ScreensTest::SetUp();
    engine::Camera::EnsureMain();
    contexts.Reset();
    ConfigManager::LoadJsonData(kItemMergePopupConfig);
    contexts.meta().SetPlayerLevel(10);
    // The first tool is owned, so grants give what they name.
    ItemExtensions::CreateItem(contexts.meta(), "rake", ItemRarity::Epic, true)->Destroy();
  }
  void TearDown() override {
    // The popup closes before the contexts are reset, since its lists refer to item entities.
    UIViews::Popup::ItemMerge.Hide();
    Settle();
    UIViews::Popup::ItemMerge.ClearShown();
    contexts.Reset();
    ScreensTest::TearDown();
  }
  MetaEntity* Own(const std::string& id, ItemRarity rarity = ItemRarity::Common) {
    return ItemExtensions::CreateItem(contexts.meta(), id, rarity, true);
  }
  ItemMergePopup* Open(std::vector<std::string> types) {
    // The callback captures the parameter by reference, so it has to run before Open returns.
    UIViews::Popup::ItemMerge.Show([&types](ItemMergePopupProperties& p) { p.types = types; });
    Settle();
    return Frame<ItemMergePopup>("item_merge_popup");
  }
  // Keeps the list's order and drops the status. Plain pointers let items be compared by identity,
  // which matters as several rakes share id and rarity.
  static std::vector<const MetaEntity*> Listed(const ItemMergePopup& popup) {
    std::vector<const MetaEntity*> items;
    for (const auto& [item, status] : popup.AvailableItems()) items.push_back(item.Get());
    return items;
  }
  static bool Lists(const ItemMergePopup& popup, const MetaEntity* item) {
    for (const MetaEntity* listed : Listed(popup))
      if (listed == item) return true;
    return false;
  }

  Contexts& contexts = Contexts::sharedInstance();
  int picks = 0;
};

// The Tool recipe at Common, "Same/Common/2, Any/Common/1", makes three slots besides the picked
// item. An item is selectable when the first empty slot accepts it, so the hoe has to wait until
// both Same slots hold rakes.
TEST_F(ItemMergePopupTest, TheRecipesSlotsFillInOrderAndAnyTakesOtherItemsOfTheType) {
  MetaEntity* rake = Own("rake");
  MetaEntity* rake2 = Own("rake");
  MetaEntity* rake3 = Own("rake");
  MetaEntity* rake4 = Own("rake");
  MetaEntity* hoe = Own("hoe");
  MetaEntity* golden = Own("golden_rake");
  MetaEntity* hat = Own("straw_hat");
  // Shirt, Backpack, Gloves and Boots have no entry in the config; such types are accepted and
  // simply list nothing.
  const std::vector<std::string> farming = {"Tool", "Hat", "Shirt", "Backpack", "Gloves", "Boots"};
  ItemMergePopup* popup = Open(farming);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsFilterShown()) << "the farming set offers the type filter";
  EXPECT_EQ(popup->RarityUpgradeStats(), ItemMergePopup::kSelectTerm);
  EXPECT_FALSE(Lists(*popup, golden)) << "not mergeable: not listed without a pick";
  EXPECT_TRUE(Lists(*popup, hat));

  // Counts from here on: the rake, rake2, rake3 and the hoe make the 4 picks checked below, and
  // the tap on rake4 adds none because no slot is empty.
  TutorialEvents::ItemSelectedToMerge.AddListener({this, &ItemMergePopupTest::OnPick});
  popup->SelectItem(rake);
  EXPECT_TRUE(popup->IsSelected());
  EXPECT_FALSE(popup->IsFilterShown());
  EXPECT_EQ(popup->NextRarity(), ItemRarity::Rare);
  ASSERT_EQ(popup->SelectedItems().size(), 3u);
  EXPECT_EQ(popup->SelectedItems()[0].id, "rake");
  EXPECT_EQ(popup->SelectedItems()[2].id, "") << "an Any slot names no id";
  EXPECT_TRUE(Lists(*popup, golden)) << "a pick lists its whole type";
  EXPECT_FALSE(Lists(*popup, hat));
  EXPECT_EQ(popup->StatusOf(rake), Status::Selected);
  EXPECT_EQ(popup->StatusOf(hoe), Status::NotSelectable) << "a Same slot comes first";

  popup->SelectItem(rake2);
  popup->SelectItem(rake3);
  EXPECT_EQ(popup->StatusOf(hoe), Status::Selectable) << "now the Any slot is the first empty one";
  EXPECT_EQ(popup->StatusOf(rake4), Status::Selectable);
  EXPECT_FALSE(popup->CanMerge());
  popup->SelectItem(hoe);
  EXPECT_EQ(popup->SelectedItems()[2].e.Get(), hoe);
  EXPECT_TRUE(popup->CanMerge());
  EXPECT_EQ(popup->StatusOf(rake4), Status::NotSelectable) << "every slot is filled";
  popup->SelectItem(rake4);  // nothing happens
  EXPECT_EQ(picks, 4);

  // Tapping a material that sits in a slot takes it out. The others keep their places instead of
  // moving up, so slot 0 is empty while 1 and 2 stay filled.
  popup->SelectItem(rake2);  // empties its slot only
  EXPECT_EQ(popup->SelectedItems()[0].e.Get(), nullptr);
  EXPECT_EQ(popup->SelectedItems()[1].e.Get(), rake3);
  EXPECT_EQ(popup->SelectedItems()[2].e.Get(), hoe);
  EXPECT_FALSE(popup->CanMerge());
  popup->SelectItem(rake);  // drops the pick and every slot
  EXPECT_FALSE(popup->IsSelected());
  EXPECT_TRUE(popup->SelectedItems().empty());
  EXPECT_EQ(picks, 4) << "emptying and dropping are no picks";
  // The event is global and holds a pointer to this fixture, so the same pair has to be removed
  // before the test object is destroyed.
  TutorialEvents::ItemSelectedToMerge.RemoveListener({this, &ItemMergePopupTest::OnPick});

  // A full recipe puts one request on the picked item.
  popup->SelectItem(rake);
  // The rakes go in before the hoe: offered earlier, the hoe would be turned away by the Same
  // slots and the recipe would stay one short.
  for (MetaEntity* material : {rake2, rake3, hoe}) popup->SelectItem(material);
  popup->Merge();
  ASSERT_TRUE(rake->hasUpgradeItemRarity());
  // The three materials, not counting the picked rake. isAll tells this request from those made by
  // MergeAll.
  EXPECT_EQ(rake->upgradeItemRarity().selectedItems.size(), 3u);
  EXPECT_FALSE(rake->upgradeItemRarity().isAll);
  EXPECT_FALSE(popup->IsSelected());
}

// Merge-all works on three equal items: one is raised and the other two are its materials, which
// fits the Pet recipe of two Same. Five dogs make one triple with two left over, and the Epic ones
// have no next rarity.
TEST_F(ItemMergePopupTest, MergeAllRaisesTriplesUpToRareAndOnlyWhereTwoMaterialsMakeTheRecipe) {
  MetaEntity* dogs[5];
  for (MetaEntity*& dog : dogs) dog = Own("dog");
  // This dog is worn but lies outside the front triple of dogs 0 to 2, so it has no say in which
  // is raised. With no worn dog inside the triple, that is the last one, dogs[2].
  dogs[3]->AddEquippedItem("Pet", 0);
  MetaEntity* epicDogs[3];
  for (MetaEntity*& dog : epicDogs) dog = Own("dog", ItemRarity::Epic);
  ItemMergePopup* popup = Open({"Pet"});
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->IsFilterShown()) << "one type: no filter";
  EXPECT_TRUE(popup->CanMergeAll());
  popup->MergeAll();
  // The first triple is taken from the front of the group; the second
  // would need a sixth dog.
  ASSERT_TRUE(dogs[2]->hasUpgradeItemRarity());
  EXPECT_TRUE(dogs[2]->upgradeItemRarity().isAll);
  EXPECT_EQ(dogs[2]->upgradeItemRarity().selectedItems.size(), 2u);
  for (MetaEntity* dog : {dogs[0], dogs[1], dogs[3], dogs[4]}) EXPECT_FALSE(dog->hasUpgradeItemRarity());
  for (MetaEntity* dog : epicDogs) EXPECT_FALSE(dog->hasUpgradeItemRarity()) << "past Rare";

  // With an equipped dog in the triple, the equipped one is raised.
  dogs[2]->RemoveUpgradeItemRarity();
  // The worn mark moves from dogs[3] to dogs[1], into the front triple. The request on dogs[2] had
  // to come off by hand first, or the check that it is not raised this time would meet the old
  // one.
  dogs[3]->RemoveEquippedItem();
  dogs[1]->AddEquippedItem("Pet", 0);
  popup->MergeAll();
  EXPECT_TRUE(dogs[1]->hasUpgradeItemRarity());
  EXPECT_FALSE(dogs[2]->hasUpgradeItemRarity());

  // Tools take three materials: a triple counts but is never merged.
  UIViews::Popup::ItemMerge.Hide();
  Settle();
  MetaEntity* rakes[3];
  for (MetaEntity*& rake : rakes) rake = Own("rake");
  popup = Open({"Tool"});
  EXPECT_TRUE(popup->CanMergeAll());
  // The two spare items of a triple are compared with the recipe here, and a Common tool needs 2 +
  // 1 = 3 materials, so the three rakes stay as they are although CanMergeAll counted them.
  popup->MergeAll();
  for (MetaEntity* rake : rakes) EXPECT_FALSE(rake->hasUpgradeItemRarity());
}

// 93 dogs would give 31 triples, but the limit counts items, not triples, and starts with the
// third item of the group: 2 + 30 = 32 are taken. 32 / 3 makes 10 triples with two dogs over,
// which matches the ten requests.
TEST_F(ItemMergePopupTest, MergeAllTakesAtMostThirtyTriples) {
  for (int i = 0; i < 31 * 3; ++i) Own("dog");
  const std::vector<std::vector<MetaEntity*>> groups = ItemMergePopup::GetItemGroups({"Pet"}, 30);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].size(), 32u) << "the walk stops once 30 items beyond the first two were taken";
  ItemMergePopup* popup = Open({"Pet"});
  popup->MergeAll();
  int requests = 0;
  for (MetaEntity* dog : contexts.meta().GetGroup(MetaMatcher::UpgradeItemRarity()).GetEntities<MetaEntity>()) {
    (void)dog;
    ++requests;
  }
  EXPECT_EQ(requests, 10);
}

// Places in the row are numbered from 1 to 6. With three results, place 4 repeats 1, place 5
// repeats 2 and place 6 repeats 3, while PictureCount still gives the three real ones.
TEST_F(ItemMergePopupTest, TheMergeAllAnimationRepeatsFewerThanSixResultsRoundTheRow) {
  UIViews::Popup::MergeAllAnimation.Show([](MergeAllAnimationPopupProperties& p) { p.result = {"dog", "cat", "owl"}; });
  Settle();
  auto* popup = Frame<MergeAllAnimationPopup>("merge_all_animation_popup");
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->PictureCount(), 3u);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_NE(popup->Item(n), nullptr) << n;
    EXPECT_EQ(popup->Item(n + 3), popup->Item(n)) << n;
  }
  // Rules out a row in which each place shows the same picture, which the comparisons above would
  // accept.
  EXPECT_NE(popup->Item(1), popup->Item(2));
  EXPECT_TRUE(layer->IsActive("merge_all_animation_popup"));
  UIViews::Popup::MergeAllAnimation.Hide();
  Settle();
  // Nothing raised: it closes as soon as it is shown.
  UIViews::Popup::MergeAllAnimation.Show([](MergeAllAnimationPopupProperties& p) { p.result.clear(); });
  Settle();
  EXPECT_FALSE(layer->IsActive("merge_all_animation_popup"));
  UIViews::Popup::MergeAllAnimation.ClearShown();
}

// The cells, the filter and the slot list follow the popup's state. Two rakes, a hoe and a hat
// give four cells, the Hat filter leaves one, and picking an item hides the filter and brings up
// the recipe's three slots.
TEST_F(ItemMergePopupTest, TheCellsFollowTheListAndTheFilterHidesWhileAnItemIsPicked) {
  MetaEntity* rake = Own("rake");
  Own("rake");
  Own("hoe");
  Own("straw_hat");
  ItemMergePopup* popup = Open({"Tool", "Hat", "Shirt", "Backpack", "Gloves", "Boots"});
  ASSERT_NE(popup, nullptr);
  UIItemFilter* filter = popup->filter.get();
  ListController* cells = popup->itemList.get();
  ASSERT_NE(filter, nullptr);
  ASSERT_NE(cells, nullptr);
  EXPECT_TRUE(filter->gameObject()->activeSelf());
  EXPECT_EQ(filter->CurrentFilter(), nullptr) << "opens on every type";
  EXPECT_EQ(cells->Length(), popup->AvailableItems().size());
  EXPECT_EQ(cells->Length(), 4u);

  filter->TogglePopup();
  EXPECT_TRUE(filter->IsOpen());
  // The arrow is flipped by a negative y scale while the filter is open and goes back to 1 when a
  // choice closes it.
  EXPECT_EQ(filter->arrow->localScale().y, -1);
  // Cleared so that the count below covers the sprite lookups of SetFilter alone.
  log.Clear();
  filter->SetFilter("Hat");
  EXPECT_EQ(log.Count("[SpriteLoader]"), 0u) << "a type with no sprite looks none up";
  EXPECT_FALSE(filter->IsOpen());
  EXPECT_EQ(filter->arrow->localScale().y, 1);
  ASSERT_EQ(popup->AvailableItems().size(), 1u) << "the control tells the popup";
  EXPECT_EQ(cells->Length(), 1u);
  // Back to all types, since with Hat chosen the rake would have no cell to tap.
  filter->SetFilter("All");

  // A tap on a cell picks its item; the recipe's places show.
  ItemSelectionViewModel* first = nullptr;
  // Cells are matched by entity, not by id, as two of them show a rake.
  for (ItemSelectionViewModel* entry : cells->gameObject()->GetComponentsInChildren<ItemSelectionViewModel>())
    if (entry->itemViewModel->Entity() == rake) first = entry;
  ASSERT_NE(first, nullptr);
  // The overload for a cell's view model leads to the same pick as the one for an entity, which is
  // used below to drop it again.
  popup->SelectItem(first->itemViewModel.get());
  EXPECT_EQ(popup->CurrentItem(), rake);
  EXPECT_FALSE(filter->gameObject()->activeSelf()) << "hidden while picked";
  ListController* places = popup->slotList.get();
  ASSERT_NE(places, nullptr);
  EXPECT_EQ(places->Length(), 3u);
  EXPECT_EQ(first->CurrentStatus(), Status::Selected);
  EXPECT_EQ(popup->currentView->Entity(), rake);
  popup->SelectItem(rake);
  EXPECT_TRUE(filter->gameObject()->activeSelf());
  EXPECT_EQ(places->Length(), 0u);

  UIViews::Popup::ItemMerge.Hide();
  Settle();
  // The filter was visible when the popup closed, so opening with one type has to hide it again.
  popup = Open({"Pet"});
  EXPECT_FALSE(popup->filter->gameObject()->activeSelf()) << "one type: no filter";
}

// The two selectedItems are the materials, which the popup sums up as "+2"; the rarity name comes
// from newItemData.
TEST_F(ItemMergePopupTest, TheMergeAnimationHoldsItsCloseButtonUntilTheAnimationEnds) {
  UIViews::Popup::ItemMergeAnimation.Show([](ItemMergeAnimationPopupProperties& p) {
    p.oldItemData = {"dog", ItemRarity::Common};
    p.newItemData = {"dog", ItemRarity::Rare};
    p.selectedItems = {{"dog", ItemRarity::Common}, {"dog", ItemRarity::Common}};
    p.upgradedText = "Dog";
  });
  // Looked up without Settle, which could run past the animation and miss the held button. The
  // loop below goes frame by frame and stops at the first waiting one; its limit of 30 keeps it
  // from running on if the wait does not come.
  auto* popup = Frame<ItemMergeAnimationPopup>("item_merge_animation_popup");
  ASSERT_NE(popup, nullptr);
  // Once it is visible the button waits.
  for (int frame = 0; frame < 30 && !popup->IsWaiting(); ++frame) RunFrames(1);
  EXPECT_NE(popup->NewItemSprite(), nullptr);
  EXPECT_EQ(popup->NewRarityName(), "Rare");
  EXPECT_EQ(popup->MaterialsText(), "+2");
  EXPECT_TRUE(popup->IsWaiting());
  EXPECT_FALSE(popup->close->activeSelf());
  // Sixty frames outlast the animation, after which the popup brings the button back by itself.
  RunFrames(60);
  EXPECT_FALSE(popup->IsWaiting());
  EXPECT_TRUE(popup->close->activeSelf());
  UIViews::Popup::ItemMergeAnimation.Hide();
  Settle();
  UIViews::Popup::ItemMergeAnimation.ClearShown();

  // The result popup takes handles to entities, not id and rarity pairs as the animation does, so
  // a real Rare dog is needed.
  MetaEntity* dog = Own("dog", ItemRarity::Rare);
  UIViews::Popup::MergeAllResult.Show(
      [dog](MergeAllResultPopupProperties& p) { p.result = {entities::EntityHandle(dog)}; });
  Settle();
  auto* result = Frame<MergeAllResultPopup>("merge_all_result_popup");
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->ResultCount(), 1);
  ASSERT_EQ(result->itemList->Length(), 1u);
  UIViews::Popup::MergeAllResult.Hide();
  Settle();
  UIViews::Popup::MergeAllResult.ClearShown();
}

}  // namespace
