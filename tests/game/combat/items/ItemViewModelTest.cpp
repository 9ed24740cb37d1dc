/*
 * Checks the view model behind an item card: which texts and flags it derives from an item's
 * config, level, rarity and the player's currencies. The model is bound with Initialize, either to
 * an item entity or, as a preview, to an id and a rarity. Later component changes reach it when
 * the event systems execute, so tests change an entity, run events and read the model again. Its
 * commands do not change the item themselves; they add request components to it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "ecs/indices/EquippedItemEntityIndex.h"
#include "framework/script/VelkScript.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/combat/items/ItemViewModel.h"
#include "game/world/npcs/CreatePetVSF.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {

// Hats level up for gold and hat blueprints; their chain is Common, Epic.
constexpr const char* kItemViewModelConfig = R"json({
  "general_items": {"GeneralItemData": {"itemType": {
    "Hat": {"name": "Hat", "rarityData": "chain", "upgradeData": "hat_levels", "blueprintCurrency": "bp"},
    "Pet": {"rarityData": "chain", "upgradeData": "-"}}}},
  "chain": {"RarityData": {"rarities": {"Common": {"maxLevel": 2, "color": "808080FF", "nextRarity": "Epic"},
                                        "Epic": {"maxLevel": 3, "color": "A040FFFF"}}}},
  "hat_levels": {"ItemUpgradeConfig": {"levels": [{"cost": 100, "currency": "gold", "blueprintAmount": 5},
                                                  {"cost": 200, "currency": "gold", "blueprintAmount": 6}]}},
  "gold": {"CurrencyConfig": {"textSprite": "g"}}, "bp": {"CurrencyConfig": {"textSprite": "b"}},
  "swift": {"ItemConfig": {"type": "Hat", "allowDuplicate": true,
                           "baseEffect": {"attribute": "SPEED", "modifier": "MUL", "baseValue": 1.2,
                                          "levelModifier": 1}},
            "Info": {"name": "Swift hat"}},
  "sturdy": {"ItemConfig": {"type": "Hat", "allowDuplicate": true,
                            "baseEffect": {"attribute": "HEALTH", "modifier": "ADD", "baseValue": 2.5,
                                           "levelModifier": 1},
                            "rarityEffects": {"Epic": {"baseEffectModifier": 2, "effect": "sturdy_epic"},
                                              "Common": {"effect": " - "}}}},
  "sturdy_epic": {"Info": {"description": "Tougher"}},
  "keen": {"ItemConfig": {"type": "Hat", "allowDuplicate": true,
                          "baseEffect": {"attribute": "SPEED", "modifier": "MUL", "baseValue": 1.082,
                                         "levelModifier": 1}}},
  "sharp": {"ItemConfig": {"type": "Hat", "allowDuplicate": true,
                           "baseEffect": {"attribute": "HEALTH", "modifier": "ADD", "baseValue": 12.346,
                                          "levelModifier": 1}}},
  "mighty": {"ItemConfig": {"type": "Hat", "allowDuplicate": true,
                            "baseEffect": {"attribute": "HEALTH", "modifier": "ADD", "baseValue": 1234.5,
                                           "levelModifier": 1}}},
  "dog": {"ItemConfig": {"type": "Pet", "allowDuplicate": true}},
  "fox": {"ItemConfig": {"type": "Pet", "allowDuplicate": true, "passiveEffect": "fox_effect"}},
  "fox_effect": {"ItemEffectConfig": {"effect": "#CreatePet(\"id\":\"pet_fox\")"}},
  "pet_fox": {"PetConfig": {"pickDuration": 1, "range": [2, 3.5], "collectRange": 1}},
  "cub": {"ItemConfig": {"type": "Pet", "allowDuplicate": true, "passiveEffect": "cub_effect"}},
  "cub_effect": {"ItemEffectConfig": {"effect": "#CreatePet(\"id\":\"pet_cub\")"}},
  "pet_cub": {"PetConfig": {"pickDuration": 1, "range": [1.5], "collectRange": 1}}
})json";

// Runs on the engine fixture because the model is a component on a game object. Each test has one
// model, which it may bind several times.
class ItemViewModelTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The pet configs hold their effect as a "#CreatePet(...)" script, so the function has to be
    // registered under that name for the card to read the pet from it.
    VelkScript::AddFunction<CreatePetVSF>("CreatePet");
    ConfigManager::LoadJsonData(kItemViewModelConfig);
    model = engine::GameObject::Create("Card")->AddComponent<ItemViewModel>();
  }
  void TearDown() override {
    // Takes things down in the reverse order of use: the model while its item and the event
    // systems still exist, then the event systems, then the contexts they were built on, and the
    // engine last.
    model->Destroy();
    events.reset();
    meta().GetEntityIndex<EquippedItemEntityIndex>(EquippedItemEntityIndex::Name).SetCanApplyItem(nullptr);
    Contexts::sharedInstance().Reset();
    EngineTest::TearDown();
  }
  static MetaContext& meta() { return Contexts::sharedInstance().meta(); }
  static MetaEntity* Own(const char* id, int32_t level = 1) {
    MetaEntity* item = ItemExtensions::CreateItem(meta(), id, ItemRarity::Common, true);
    item->ReplaceItem(1, level, ItemRarity::Common);
    // A pending equip request is not overwritten by the card, so one left over from creation would
    // hide what Equip does in a test.
    if (item->hasEquipItem()) item->RemoveEquipItem();
    return item;
  }
  // The first call for a currency creates its entity; later calls replace the component, which is
  // the change that the event systems pass on to the model.
  static void Hold(const char* currency, double amount) {
    MetaEntity* entity = ContextsExtensions::GetEntityWithUniqueId(meta(), currency);
    if (entity == nullptr) {
      entity = meta().CreateEntity();
      entity->AddUniqueId(currency);
      entity->AddCurrency(amount);
    } else {
      entity->ReplaceCurrency(amount);
    }
  }
  ItemViewModel* model = nullptr;
  std::unique_ptr<MetaEventSystems> events = std::make_unique<MetaEventSystems>(Contexts::sharedInstance());
};

// A MUL effect reads as its distance from 1, so 1.2 gives 20% and 1.082 gives 8.2%. An ADD effect
// is shown as the amount with a plus sign: 12.346 rounds to 12.35, and 1234.5 stays written out.
TEST_F(ItemViewModelTest, TheBaseEffectReadsAsAPercentageOrAnAddition) {
  struct Case {
    const char* id;
    const char* value;
    const char* term;
  };
  // Rounded to two decimals, never cut or shortened with a letter.
  for (const Case& c :
       {Case{"swift", "20%", "ItemEffects/name/speed"}, Case{"sturdy", "+2.5", "ItemEffects/name/health"},
        Case{"keen", "8.2%", "ItemEffects/name/speed"}, Case{"sharp", "+12.35", "ItemEffects/name/health"},
        Case{"mighty", "+1234.5", "ItemEffects/name/health"}}) {
    // The same model is bound again for each row, so no value of the previous item may remain.
    model->Initialize(*Own(c.id));
    EXPECT_EQ(model->BaseEffectValue(), c.value) << c.id;
    EXPECT_EQ(model->BaseEffectAttribute(), c.term) << "the term itself without a translation";
  }
}

TEST_F(ItemViewModelTest, WhatThePlayerLacksOfThePriceShowsInTheWarningColour) {
  struct Case {
    double gold, blueprints;
    const char* text;
  };
  MetaEntity* hat = Own("swift");
  for (const Case& c :
       {Case{40, 3, R"(<sprite name="g"> <color=#db1f1f>40</color>/100 <sprite name="b"> <color=#db1f1f>3</color>/5)"},
        Case{100, 5, R"(<sprite name="g"> 100/100 <sprite name="b"> 5/5)"}}) {
    // The balances are set before Initialize, which builds the price text, so no event pass is
    // needed. The hat is at level 1 and its next step costs 100 gold and 5 blueprints.
    Hold("gold", c.gold);
    Hold("bp", c.blueprints);
    model->Initialize(*hat);
    EXPECT_EQ(model->UpgradeCost(), c.text);
    // Looking at the gold is enough here because both currencies are short in the first row and
    // both suffice in the second.
    EXPECT_EQ(model->CanUpgrade(), c.gold >= 100);
  }
}

// The Upgrade button stays in sight while the price is short, saying what
// is missing; it goes only at the top level.
TEST_F(ItemViewModelTest, AnUnpaidUpgradeSaysWhatIsShort) {
  MetaEntity* hat = Own("swift");
  Hold("gold", 40);
  Hold("bp", 50);
  model->Initialize(*hat);
  EXPECT_TRUE(model->IsUpgradeBlocked());
  EXPECT_EQ(model->UpgradeBlockedReason(), "UI/item/upgrade_needs") << "the term itself without a translation";
  Hold("gold", 100);
  events->Execute();
  EXPECT_FALSE(model->IsUpgradeBlocked()) << "a currency change clears it";
  EXPECT_TRUE(model->UpgradeBlockedReason().empty());
  // Gold still covers the price of 100, but one blueprint is less than the five needed, so either
  // currency alone can block the upgrade.
  Hold("bp", 1);
  events->Execute();
  EXPECT_TRUE(model->IsUpgradeBlocked()) << "the blueprints are short now";
  // Level 2 is the Common limit in this config, so there is no further price to be short of.
  hat->ReplaceItem(1, 2, ItemRarity::Common);
  events->Execute();
  EXPECT_TRUE(model->IsMaxedOut());
  EXPECT_FALSE(model->IsUpgradeBlocked()) << "nothing left to pay for";
  EXPECT_EQ(model->BlueprintSource(), "UI/item/blueprint_source") << "hats level up with blueprints";
  model->Initialize(*Own("dog"));
  EXPECT_TRUE(model->BlueprintSource().empty());
}

TEST_F(ItemViewModelTest, AtTheTopLevelThePriceKeepsItsText) {
  Hold("gold", 500);
  Hold("bp", 50);
  MetaEntity* hat = Own("swift");
  model->Initialize(*hat);
  // Kept as a copy to compare with after the level change.
  const std::string first = model->UpgradeCost();
  ASSERT_FALSE(first.empty());
  hat->ReplaceItem(1, 2, ItemRarity::Common);
  events->Execute();
  EXPECT_EQ(model->Level(), 2);
  EXPECT_TRUE(model->IsMaxedOut());
  EXPECT_TRUE(model->CanSalvage());
  // Reaching the top through an event leaves the last price text as it was. Binding again, even to
  // the same item, starts from an empty text, and at the top level no price is filled in.
  EXPECT_EQ(model->UpgradeCost(), first);
  model->Initialize(*hat);
  EXPECT_TRUE(model->UpgradeCost().empty()) << "only a new item clears it";
}

TEST_F(ItemViewModelTest, APreviewShowsTheRaritysColourWithoutLevelsOrPrice) {
  // A preview has an id and a rarity but no entity, so there is no level to show or pay for,
  // although the Hat type itself has a level table.
  model->Initialize("sturdy", ItemRarity::Epic);
  EXPECT_EQ(model->ID(), "sturdy");
  EXPECT_EQ(model->RarityColor(), (engine::Color{0xa0, 0x40, 0xff, 0xff}));
  EXPECT_FALSE(model->HasLevels());
  EXPECT_TRUE(model->UpgradeCost().empty());
  // The base value 2.5 times the Epic factor 2.
  EXPECT_EQ(model->BaseEffectValue(), "+5") << "the Epic factor at level 1";
  // Sturdy lists effects for both rarities, but the Common one is " - ", which counts as no effect
  // despite the spaces around the dash.
  ASSERT_EQ(model->RarityEffects().size(), 1u) << "an empty or \"-\" effect is skipped";
  EXPECT_EQ(model->RarityEffects()[0], (ItemViewModel::RarityEffect{"sturdy", true, ItemRarity::Epic}));
  EXPECT_EQ(model->Entity(), nullptr);

  model->Initialize("sturdy", ItemRarity::Common);
  EXPECT_FALSE(std::get<1>(model->RarityEffects()[0])) << "locked below its rarity";
  // Both rarities are listed whichever one is shown. Common has no baseEffectModifier, so its
  // value stays at 2.5.
  EXPECT_EQ(model->BaseEffectsPerRarityText(),
            "<color=#808080FF>Common</color> +2.5\n<color=#A040FFFF>Epic</color> +5");
}

TEST_F(ItemViewModelTest, AnEquippedPetFollowsItsEquipment) {
  MetaEntity* dog = Own("dog");
  model->Initialize(*dog);
  EXPECT_FALSE(model->IsPetOrMountAndEquipped());
  // The component is set on the entity directly, so the card learns of it through the event pass
  // and not through its own Equip command.
  dog->AddEquippedItem("Pet", 0);
  events->Execute();
  EXPECT_TRUE(model->IsEquipped());
  EXPECT_TRUE(model->IsPetOrMountAndEquipped());
  dog->RemoveEquippedItem();
  events->Execute();
  EXPECT_FALSE(model->IsPetOrMountAndEquipped());
}

// A pet has no stat of its own: its card shows the reach of the pet it
// brings, which grows with the rarity, and brings no pet while doing so.
TEST_F(ItemViewModelTest, APetShowsItsPetsReachAtItsRarity) {
  MetaEntity* fox = Own("fox");
  model->Initialize(*fox);
  EXPECT_EQ(model->BaseEffectAttribute(), "ItemEffects/name/pet_range");
  EXPECT_EQ(model->BaseEffectValue(), "2");
  // The range list [2, 3.5] follows the order of the rarity chain: Common is first and reads 2,
  // Epic is second and reads 3.5.
  fox->ReplaceItem(1, 1, ItemRarity::Epic);
  events->Execute();
  EXPECT_EQ(model->BaseEffectValue(), "3.5");
  EXPECT_EQ(model->BaseEffectsPerRarityText(), "<color=#808080FF>Common</color> 2\n<color=#A040FFFF>Epic</color> 3.5");
  // The reach comes from a script whose purpose is to create a pet, so the game context is checked
  // to be still empty after the card has read it.
  EXPECT_EQ(Contexts::sharedInstance().game().count(), 0u) << "no pet was made";

  // A reach table shorter than the chain leaves the missing rarity out.
  model->Initialize("cub", ItemRarity::Epic);
  // The cub's range has the single entry 1.5, which belongs to Common. At Epic there is no value,
  // so the attribute name is left empty as well.
  EXPECT_TRUE(model->BaseEffectAttribute().empty());
  EXPECT_TRUE(model->BaseEffectValue().empty());
  EXPECT_EQ(model->BaseEffectsPerRarityText(), "<color=#808080FF>Common</color> 1.5");

  // A pet item without a passive effect shows no line at all.
  model->Initialize(*Own("dog"));
  EXPECT_TRUE(model->BaseEffectValue().empty());
  EXPECT_TRUE(model->BaseEffectsPerRarityText().empty());
}

// No item system runs in this test, so the requests stay on the hat and can be inspected.
TEST_F(ItemViewModelTest, CommandsAskTheItemSystemsOnce) {
  Hold("gold", 500);
  Hold("bp", 50);
  MetaEntity* hat = Own("swift");
  model->Initialize(*hat);
  model->Upgrade();
  model->UpgradeMax();
  ASSERT_TRUE(hat->hasUpgradeItem());
  // Upgrade asked for a single level first, and UpgradeMax must not turn that request into a climb
  // to the maximum. Equip works the same way: slot 2 from the first call survives the second call
  // without a slot.
  EXPECT_FALSE(hat->upgradeItem().max) << "the pending request stays";
  model->Equip(2);
  model->Equip();
  EXPECT_EQ(hat->equipItem().slotIndex, 2);
  model->UnEquip();
  EXPECT_TRUE(hat->isUnEquipItem());
}

TEST_F(ItemViewModelTest, AnItemWithoutConfigurationStaysCleared) {
  MetaEntity* odd = meta().CreateEntity();
  // The entity has a level and a rarity, but without a config id the card cannot tell which item
  // it is. It keeps neither the values nor the entity, so Upgrade has nowhere to put a request.
  odd->AddItem(1, 3, ItemRarity::Epic);  // no ConfigId
  model->Initialize(*odd);
  EXPECT_TRUE(model->ID().empty());
  EXPECT_EQ(model->Level(), 0);
  EXPECT_EQ(model->Entity(), nullptr);
  model->Upgrade();
  EXPECT_FALSE(odd->hasUpgradeItem());
}

TEST_F(ItemViewModelTest, AnItemDestroyedUnderTheCardIsForgotten) {
  MetaEntity* hat = Own("swift");
  model->Initialize(*hat);
  // No event pass follows, so the model has to notice by itself that its item is gone before Equip
  // or Destroy touches it.
  hat->Destroy();
  model->Equip();
  model->Destroy();
  EXPECT_TRUE(model->ID().empty());
}

}  // namespace
