/*
 * Opens the pets, my-pets, skins and gear popups over entities in the shared contexts and checks
 * what they show as items and stats change. The fixture loads a small item config, makes items
 * from it and opens a popup through its shortcut. A case that changes an entity while a popup is
 * open runs the event systems before reading the popup, because that is how the change reaches the
 * popup's listeners. Where the expectation concerns scene objects, a frame or more is often run as
 * well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/config/ConfigManager.h"
#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "framework/utils/lists/ListController.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/combat/items/SimpleItemViewModel.h"
#include "game/world/hero/HeroSkinController.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "screens/ScreensFixture.h"
#include "screens/combat/items/GearPopup.h"
#include "screens/combat/items/MyPetsPopup.h"
#include "screens/combat/items/PetsPopup.h"
#include "screens/combat/items/SkinsPopup.h"
#include "ui/registry/UIViews.h"

namespace {

// Pets merge two of the same; "stone" is a mount without a figure.
constexpr const char* kPetsAndSkinsPopupsConfig = R"json({
  "general_items": {"GeneralItemData": {"itemType": {
    "Pet": {"rarityData": "pairs"}, "Mount": {"rarityData": "pairs"}, "Skin_Hat": {"rarityData": "pairs"},
    "Skin_Tool": {"rarityData": "pairs"}, "Skin_Shirt": {"rarityData": "pairs"}, "Tool": {"rarityData": "pairs"}}}},
  "pairs": {"RarityData": {"rarities": {
    "Common": {"maxLevel": 5, "color": "808080FF", "requiredItems": "Same/Common/1", "nextRarity": "Rare"},
    "Rare": {"maxLevel": 5, "color": "3070FFFF", "requiredItems": "Same/Rare/1", "nextRarity": "Epic"},
    "Epic": {"maxLevel": 5, "color": "A040FFFF"}}}},
  "dog": {"ItemConfig": {"type": "Pet", "canMerge": true, "allowDuplicate": true, "uiPrefab": "Prefabs/UI/Pets/Dog"}},
  "pony": {"ItemConfig": {"type": "Mount", "allowDuplicate": true, "uiPrefab": "Prefabs/UI/Mounts/Pony"}},
  "stone": {"ItemConfig": {"type": "Mount", "allowDuplicate": true, "uiPrefab": ""}},
  "red_cap": {"ItemConfig": {"type": "Skin_Hat", "allowDuplicate": true, "uiPrefab": "Prefabs/UI/Skins/RedCap"}},
  "straw_hat": {"ItemConfig": {"type": "Skin_Hat", "allowDuplicate": true, "uiPrefab": "Prefabs/UI/Skins/StrawHat"}},
  "hoe": {"ItemConfig": {"type": "Skin_Tool", "allowDuplicate": true, "uiPrefab": "Prefabs/UI/Skins/GoldenHoe"}},
  "apron": {"ItemConfig": {"type": "Skin_Shirt", "allowDuplicate": true}},
  "rake": {"ItemConfig": {"type": "Tool", "allowDuplicate": true}}
})json";

class PetsAndSkinsPopupsTest : public ScreensTest {
 protected:
  // The contexts are a shared singleton, so leftovers of an earlier test are dropped first. The
  // event systems are built after that reset, on the emptied contexts.
  void SetUp() override {
    ScreensTest::SetUp();
    contexts.Reset();
    ConfigManager::LoadJsonData(kPetsAndSkinsPopupsConfig);
    events = std::make_unique<MetaEventSystems>(contexts);
  }
  void TearDown() override {
    // The popups go first, while the contexts and event systems they listen to still exist. The
    // mounts popup is in the list because the gear popup can open it.
    for (const char* id : {"pets_popup", "my_pets_popup", "skins_popup", "gear_popup", "mounts_popup"}) layer->Hide(id);
    Settle();
    // The shortcuts outlive the test, so the popups they have recorded as shown are cleared here
    // and do not carry over into the next one.
    for (auto* shortcut : {&UIViews::Popup::Pets, &UIViews::Popup::MyPets, &UIViews::Popup::Skins,
                           &UIViews::Popup::Mounts, &UIViews::Popup::Gear})
      shortcut->ClearShown();
    events.reset();
    contexts.Reset();
    ScreensTest::TearDown();
  }
  // Makes an item of a config id that starts out unworn. The contexts keep the entity, so the
  // returned pointer holds until the test destroys it or the contexts are reset.
  MetaEntity* Own(const char* id, ItemRarity rarity = ItemRarity::Common) {
    MetaEntity* item = ItemExtensions::CreateItem(contexts.meta(), id, rarity, true);
    // EquipItem and EquippedItem are two components. Removing the first leaves the wearing to the
    // test, which adds the second with a type and a slot number.
    if (item->hasEquipItem()) item->RemoveEquipItem();
    return item;
  }
  // T has to be the class behind the popup id. The lookup comes after Settle, when the popup has
  // had its frames to open, and callers assert on the result before using it.
  template <class T>
  T* Open(UIPopupShortcut<UIPopupProperties>& shortcut, const char* id) {
    shortcut.Show();
    Settle();
    return Frame<T>(id);
  }

  // A popup is not handed any contexts by these tests, so both sides have to meet on the shared
  // instance.
  Contexts& contexts = Contexts::sharedInstance();
  std::unique_ptr<MetaEventSystems> events;
};

TEST_F(PetsAndSkinsPopupsTest, ThePetsPopupFollowsThePetsAndTheBoardLimit) {
  MetaEntity* hero = contexts.meta().CreateEntity();
  hero->AddUnitStats({});
  hero->isHeroStats(true);
  // The fraction is cut, not rounded: 30.7 has to read as 30 below, where rounding would give 31.
  UnitStatExtensions::SetBaseValue(hero->unitStats(), HeroStatTypes::BOARD_LIMIT, 30.7);

  auto* popup = Open<PetsPopup>(UIViews::Popup::Pets, "pets_popup");
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->HasUnequippedPets()) << "no pets";
  EXPECT_FALSE(popup->CanMerge());
  EXPECT_EQ(popup->BoardLimitBase(), 30);
  EXPECT_EQ(popup->BoardLimitFinal(), 30);

  // The dogs arrive while the popup is open, so the flags can turn true only by following the new
  // entities.
  MetaEntity* pet = Own("dog");
  MetaEntity* pair = Own("dog");
  events->Execute();
  EXPECT_TRUE(popup->HasUnequippedPets());
  EXPECT_TRUE(popup->CanMerge()) << "a pair of dogs";
  pair->Destroy();
  events->Execute();
  EXPECT_TRUE(popup->HasUnequippedPets());
  EXPECT_FALSE(popup->CanMerge());
  // The last pet goes: both flags drop through the removal.
  pet->Destroy();
  events->Execute();
  EXPECT_FALSE(popup->HasUnequippedPets());
  EXPECT_FALSE(popup->CanMerge());

  // The new stats are put in through ReplaceUnitStats, so that the entity announces the change to
  // the open popup. Before the popup was opened, setting the value in place was enough.
  UnitStatsComponent stats = hero->unitStats();
  UnitStatExtensions::SetBaseValue(stats, HeroStatTypes::BOARD_LIMIT, 40);
  // The buff counts towards the final limit but not the base: 40 + 5.5 = 45.5, cut to 45, while
  // the base stays 40.
  UnitStatExtensions::AddBuff(stats, HeroStatTypes::BOARD_LIMIT, UnitStatData_Buff{StatModifierType::ADD, "", 5.5},
                              "pet");
  hero->ReplaceUnitStats(stats.dict);
  events->Execute();
  EXPECT_EQ(popup->BoardLimitBase(), 40);
  EXPECT_EQ(popup->BoardLimitFinal(), 45);

  layer->Hide("pets_popup");
  Settle();
  // A listener left on the hero would tie later stat changes to a popup that has closed.
  EXPECT_FALSE(hero->hasMetaUnitStatsListener()) << "the listener goes with the popup";
}

TEST_F(PetsAndSkinsPopupsTest, ThePetSlotsShowTheWornPetAndOpenAtTheirLevel) {
  // Level 8 lies between the two thresholds, so one slot is open and the other locked in the same
  // view.
  contexts.meta().ReplacePlayerLevel(8);
  MetaEntity* dog = Own("dog");
  auto* popup = Open<PetsPopup>(UIViews::Popup::Pets, "pets_popup");
  ASSERT_NE(popup, nullptr);
  const auto part = [popup](const std::string& path) { return popup->gameObject()->Find("Box/" + path); };
  ASSERT_NE(part("Slot0/Lock"), nullptr);
  // Slot 1 opens at 6, slot 0 at 9.
  EXPECT_TRUE(part("Slot0/Lock")->activeSelf());
  EXPECT_FALSE(part("Slot1/Lock")->activeSelf());
  EXPECT_TRUE(part("Slot1/Empty")->activeSelf());
  EXPECT_FALSE(part("Slot1/Item")->activeSelf());

  // The second argument is the slot: the dog has to appear in Slot1 and leave Slot0 without an
  // item.
  dog->AddEquippedItem("Pet", 1);
  events->Execute();
  RunFrames(1);
  ASSERT_TRUE(part("Slot1/Item")->activeSelf()) << "the worn dog shows";
  EXPECT_FALSE(part("Slot1/Empty")->activeSelf());
  EXPECT_EQ(part("Slot1/Item")->GetComponent<SimpleItemViewModel>()->Entity(), dog);
  EXPECT_FALSE(part("Slot0/Item")->activeSelf());

  // The threshold itself counts: slot 0 opens on reaching 9, not after passing it.
  contexts.meta().ReplacePlayerLevel(9);
  events->Execute();
  RunFrames(1);
  EXPECT_FALSE(part("Slot0/Lock")->activeSelf()) << "level 9 opens slot 0";

  dog->RemoveEquippedItem();
  events->Execute();
  RunFrames(1);
  EXPECT_FALSE(part("Slot1/Item")->activeSelf());
  EXPECT_TRUE(part("Slot1/Empty")->activeSelf());
}

TEST_F(PetsAndSkinsPopupsTest, MyPetsListsWornPetsTooRarestFirst) {
  // Created as common, epic, rare, the dogs match the expected epic, rare, common neither in
  // creation order nor in its reverse, so the list must really sort by rarity.
  MetaEntity* common = Own("dog", ItemRarity::Common);
  MetaEntity* epic = Own("dog", ItemRarity::Epic);
  // Being worn must not drop the epic dog from the list.
  epic->AddEquippedItem("Pet", 0);
  MetaEntity* rare = Own("dog", ItemRarity::Rare);
  // A mount, which the list of pets has to leave out: the count below stays at 3.
  Own("pony");
  auto* popup = Open<MyPetsPopup>(UIViews::Popup::MyPets, "my_pets_popup");
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->Pets().size(), 3u);
  EXPECT_EQ(popup->Pets()[0].Get(), epic);
  EXPECT_EQ(popup->Pets()[1].Get(), rare);
  EXPECT_EQ(popup->Pets()[2].Get(), common);
  EXPECT_EQ(popup->itemList->Length(), 3u);
}

TEST_F(PetsAndSkinsPopupsTest, TheSkinsPopupListsTypesOfTwoSkinsAndSeesEverySkin) {
  MetaEntity* cap = Own("red_cap");
  MetaEntity* straw = Own("straw_hat");
  // The hoe and the apron are the single skins of their types, so they get no heading or row, yet
  // opening the popup has to clear their new mark too.
  MetaEntity* hoe = Own("hoe");
  MetaEntity* apron = Own("apron");
  cap->AddEquippedItem("Skin_Hat", 0);
  for (MetaEntity* skin : {cap, straw, hoe, apron}) skin->isNewItem(true);
  // Confirms that the marks count before opening, so that the false after it is the popup's doing.
  ASSERT_TRUE(ItemExtensions::HasNewSkin(contexts.meta()));

  auto* popup = Open<SkinsPopup>(UIViews::Popup::Skins, "skins_popup");
  ASSERT_NE(popup, nullptr);
  // Only the hats come in twos: a heading, then each hat.
  ASSERT_EQ(popup->Skins().size(), 3u);
  EXPECT_EQ(popup->Skins()[0].templateIndex, SkinsPopup::kHeading);
  EXPECT_EQ(popup->Skins()[0].type, "Skin_Hat");
  EXPECT_EQ(popup->Skins()[1].item.Get(), cap);
  EXPECT_EQ(popup->Skins()[2].item.Get(), straw);
  EXPECT_EQ(popup->itemList->Length(), 3u);
  for (MetaEntity* skin : {cap, straw, hoe, apron}) EXPECT_FALSE(skin->isNewItem());
  EXPECT_FALSE(ItemExtensions::HasNewSkin(contexts.meta()));
  // The hero beside the list wears the cap.
  const auto& shown = popup->skinController->currentSkins();
  // Asserted first because at() throws on a missing key.
  ASSERT_TRUE(shown.count("Skin_Hat"));
  EXPECT_NE(shown.at("Skin_Hat").go.get(), nullptr);
}

TEST_F(PetsAndSkinsPopupsTest, TheGearPopupSeatsTheHeroOnTheWornMountAndShowsThePet) {
  MetaEntity* pony = Own("pony");
  MetaEntity* stone = Own("stone");
  MetaEntity* dog = Own("dog");
  // The pet is worn before the popup opens and the mounts afterwards, which covers both the first
  // fill and the later updates.
  dog->AddEquippedItem("Pet", 0);
  auto* popup = Open<GearPopup>(UIViews::Popup::Gear, "gear_popup");
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->heroContainer.get(), nullptr);
  const auto heroAt = [popup] { return popup->heroContainer->anchoredPosition(); };
  EXPECT_EQ(popup->mountFigure(), nullptr);
  EXPECT_EQ(heroAt(), popup->heroPositionWithoutMount);
  ASSERT_NE(popup->petFigure(), nullptr);
  EXPECT_EQ(popup->petFigure()->parent(), popup->petContainer.get());

  pony->AddEquippedItem("Mount", 0);
  events->Execute();
  // A worn mount has two effects that go together: its figure appears in the mount container and
  // the hero moves to the mounted position.
  ASSERT_NE(popup->mountFigure(), nullptr);
  EXPECT_EQ(popup->mountFigure()->parent(), popup->mountContainer.get());
  EXPECT_EQ(heroAt(), popup->heroPositionWithMount);

  pony->RemoveEquippedItem();
  events->Execute();
  // Gives the destroyed figure a frame to leave its parent before the children are counted.
  RunFrames(1);
  EXPECT_EQ(popup->mountFigure(), nullptr) << "unequipping destroys the figure";
  EXPECT_EQ(popup->mountContainer->childCount(), 0u);
  EXPECT_EQ(heroAt(), popup->heroPositionWithoutMount);

  // A mount without a figure for screens shows none.
  stone->AddEquippedItem("Mount", 0);
  events->Execute();
  // The hero's seat follows the figure and not the worn item: a mount is equipped here, yet he
  // stays at the position without one.
  EXPECT_EQ(popup->mountFigure(), nullptr);
  EXPECT_EQ(heroAt(), popup->heroPositionWithoutMount);
}

TEST_F(PetsAndSkinsPopupsTest, TheGearPopupShowsTheDungeonHerosStatsAndOpensTheCollections) {
  MetaEntity* hero = contexts.meta().CreateEntity();
  hero->AddUnitStats({});
  // This mark picks the entity whose stats the gear popup reads; the pets popup case marks its
  // hero with isHeroStats instead.
  hero->isDungeonHeroStats(true);
  UnitStatExtensions::SetBaseValue(hero->unitStats(), HeroStatTypes::DAMAGE, 12.5);
  UnitStatExtensions::SetBaseValue(hero->unitStats(), HeroStatTypes::HEALTH, 150);
  auto* popup = Open<GearPopup>(UIViews::Popup::Gear, "gear_popup");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Damage(), "12.5");
  EXPECT_EQ(popup->Health(), "150");

  // Pairs a member function of the popup with the id of the popup it should open, so one loop
  // covers all three.
  struct Case {
    void (GearPopup::*open)();
    const char* id;
  };
  for (const Case& c : {Case{&GearPopup::OpenSkinsPopup, "skins_popup"}, Case{&GearPopup::OpenPetsPopup, "pets_popup"},
                        Case{&GearPopup::OpenMountsPopup, "mounts_popup"}}) {
    (popup->*c.open)();
    Settle();
    EXPECT_TRUE(layer->IsActive(c.id)) << c.id;
    layer->Hide(c.id);
    Settle();
  }
}

TEST_F(PetsAndSkinsPopupsTest, FocusOnCategoryScrollsToAShownHeadingOnly) {
  // A dozen cards, more than a screenful, and a heading among them.
  for (int i = 0; i < 12; ++i) Own("rake");
  auto* popup = Open<GearPopup>(UIViews::Popup::Gear, "gear_popup");
  ASSERT_NE(popup, nullptr);
  ui::RectTransform* content = popup->scrollRect->content.get();
  ASSERT_NE(content, nullptr);
  auto* heading = engine::GameObject::Create("Heading", content->gameObject())->AddComponent<ui::RectTransform>();
  // Both anchors sit at the top left of the content, so the heading's y runs from 0 at the top to
  // negative values further down.
  heading->SetAnchorMin({0, 1});
  heading->SetAnchorMax({0, 1});
  heading->SetSizeDelta({100, 40});
  heading->gameObject()->SetActive(false);
  RunFrames(1);
  popup->FocusOnCategory(engine::Ref<ui::RectTransform>(heading));
  RunFrames(20);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0) << "a hidden heading does nothing";

  heading->gameObject()->SetActive(true);
  // Above the second row of cards.
  heading->SetAnchoredPosition({50, -210});
  RunFrames(1);
  // The heading's top edge, half its height above its position: -210 + 20 = -190, so the content
  // has to scroll to 190.
  const float h = heading->anchoredPosition().y + heading->rect().height / 2;
  const ui::RectTransform* view = ui::RectTransform::Of(*popup->scrollRect->gameObject());
  // The furthest the content can scroll before its lower end meets the lower edge of the view.
  const float room = content->rect().height - view->rect().height;
  // Makes sure the end stop plays no part here, so the next expectation tests the plain scroll.
  ASSERT_LT(-h, room) << "the heading is not in the last screenful";
  popup->FocusOnCategory(engine::Ref<ui::RectTransform>(heading));
  RunFrames(20);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, -h) << "the heading at the top";
  // Past the last screenful the content stops at its end.
  heading->SetAnchoredPosition({50, 40 - content->rect().height});
  RunFrames(1);
  // The top edge is now at 40 - H + 20 = 60 - H for a content height H. Scrolling there would take
  // H - 60, which is past the end as long as the view is taller than 60.
  const float last = heading->anchoredPosition().y + heading->rect().height / 2;
  const float end = content->rect().height - view->rect().height;
  ASSERT_GT(-last, end);
  popup->FocusOnCategory(engine::Ref<ui::RectTransform>(heading));
  RunFrames(20);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, end);
  // Nothing is expected of a null heading except that the call returns.
  popup->FocusOnCategory(nullptr);
  // The test put this heading into the popup's content, so it takes it out again before the popup
  // is torn down.
  heading->gameObject()->engine().Destroy(heading->gameObject());
}

}  // namespace
