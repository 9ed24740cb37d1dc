/*
 * Tests how equipped items turn into running effects and stop again. EquipItemSystem turns an
 * equip request into an equipped slot, and ApplyItemEffectsSystem then runs the effects of the
 * item, its rarities and its set. Effect entities are found by a unique id built from the item or
 * set, which also keeps repeated runs from piling up copies. Ended effects and pets are only
 * flagged, so tests sweep them by hand before expecting the same one again. Stat changes take
 * another way, through the stats system to the hero's unit stats.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/config/ConfigManager.h"
#include "core/stats/ModifyStatVelkScriptFunction.h"
#include "core/stats/UnitStatExtensions.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/PrintVelkScriptFunction.h"
#include "framework/script/VelkScript.h"
#include "game/combat/item_effects/ApplyItemEffectsSystem.h"
#include "game/combat/item_effects/ChanceVelkScriptFunction.h"
#include "game/combat/item_effects/ConditionItemTriggerVelkScriptFunction.h"
#include "game/combat/item_effects/ItemEffectSystems.h"
#include "game/combat/items/EquipItemSystem.h"
#include "game/combat/items/ItemExtensions.h"
#include "generated/EffectContext.h"
#include "generated/EffectEntity.h"
#include "generated/EffectMatcher.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/game/world/npcs/npcs.ecs.h"
#include "platform/entities/Group.h"
#include "tests/game/world/npcs/NpcFixture.h"

namespace {

// A pet item "cat_item" whose passive effect makes the pet "pet_cat".
class ApplyItemEffects : public npc_test::NpcTest {
 protected:
  // The systems go before the world they work on, so the base TearDown comes last.
  // effects.TearDown also runs after tests that never called Initialize, so it must cope with
  // that.
  void TearDown() override {
    equip.Deactivate();
    effects.TearDown();
    NpcTest::TearDown();
  }
  // A pet that was taken away stays in the group with its destroyed flag until CleanUp, so flagged
  // ones are skipped.
  std::vector<GameEntity*> Companions() {
    std::vector<GameEntity*> live;
    for (GameEntity* e : game().GetGroup(GameMatcher::GeneratedByItem()).GetEntities<GameEntity>())
      if (!e->isDestroyed()) live.push_back(e);
    return live;
  }
  void CleanUp() {
    // Two passes, as destroying an entity while walking its group would change that group.
    std::vector<GameEntity*> gone;
    for (GameEntity* e : game().GetGroup(GameMatcher::Destroyed()).GetEntities<GameEntity>()) gone.push_back(e);
    for (GameEntity* e : gone) e->Destroy();
  }

  // Initialize is left to each test or derived fixture, so that configs and script functions can
  // be set up first.
  EquipItemSystem equip{contexts};
  ApplyItemEffectsSystem effects{contexts};
};

// Owning an item does nothing; the effect starts when it is equipped. The pet carries the item's
// unique id, which ties it to this very item and not just to its kind.
TEST_F(ApplyItemEffects, AnEquippedPetItemMakesItsPetUntilItIsUnequipped) {
  effects.Initialize();
  MetaEntity* cat = Item("cat-1", "cat_item");
  effects.Execute();
  EXPECT_TRUE(Companions().empty());  // owned, not equipped

  cat->AddEquippedItem("Pet", 0);
  effects.Execute();
  ASSERT_EQ(Companions().size(), 1u);
  GameEntity* pet = Companions().front();
  EXPECT_EQ(pet->generatedByItem().itemId, "cat-1");
  EXPECT_EQ(pet->configId().id, "pet_cat");
  // A changed item runs the effect again, which makes no second pet.
  cat->ReplaceItem(2, 1, ItemRarity::Common);
  effects.Execute();
  EXPECT_EQ(Companions().size(), 1u);

  cat->RemoveEquippedItem();
  effects.Execute();
  EXPECT_TRUE(Companions().empty());
  // The pet is flagged but not yet swept, so the pointer can still be read.
  EXPECT_TRUE(pet->isDestroyed());
}

// Three things govern a pet besides its item: the global switch, the item types a world disables,
// and entering a level, which makes the effects be worked out again.
TEST_F(ApplyItemEffects, SwitchingItemsOffTakesPetsAwayAndEnteringALevelBringsThemBack) {
  effects.Initialize();
  Item("cat-1", "cat_item")->AddEquippedItem("Pet", 0);
  effects.Execute();
  ASSERT_EQ(Companions().size(), 1u);

  meta().isDisableItems(true);
  effects.Execute();
  EXPECT_TRUE(Companions().empty());
  // Sweeps the flagged pet so that the next one is made with the old one really gone.
  CleanUp();
  meta().isDisableItems(false);
  effects.Execute();
  EXPECT_EQ(Companions().size(), 1u);

  // A world that switches pets off keeps none, a level entered again remakes it.
  ConfigManager::LoadJsonData(R"({"no_pets": {"WorldConfig": {"disabledItemTypes": "Pet"}}})");
  game().ReplaceWorld("no_pets");
  GameEntity* state = game().CreateEntity();
  state->isLevelGameState(true);
  state->isOnEnteringGameState(true);
  effects.Execute();
  EXPECT_TRUE(Companions().empty());
  CleanUp();
  game().ReplaceWorld("dv_world_main");
  // The flag is still set from the first entry. Dropping and raising it makes a new entry for the
  // system to notice.
  state->isOnEnteringGameState(false);
  state->isOnEnteringGameState(true);
  effects.Execute();
  EXPECT_EQ(Companions().size(), 1u);
}

// EquipItem is a request holding the wanted slot index. The system consumes it and writes
// EquippedItem with the slot's type and index, taking that component from whoever held the slot.
TEST_F(ApplyItemEffects, EquippingTakesTheSlotFromItsHolder) {
  meta().ReplacePlayerLevel(9);  // pet slot 0 opens at level 9
  MetaEntity* first = Item("cat-1", "cat_item");
  MetaEntity* second = Item("cat-2", "cat_item");
  first->AddEquipItem(0);
  equip.Execute();
  EXPECT_FALSE(first->hasEquipItem());
  ASSERT_TRUE(first->hasEquippedItem());
  EXPECT_EQ(first->equippedItem().slotId, "Pet");
  second->AddEquipItem(0);
  equip.Execute();
  EXPECT_FALSE(first->hasEquippedItem());
  EXPECT_EQ(second->equippedItem().slotIndex, 0);
  // Moving to another slot of its type frees the old one.
  second->AddEquipItem(1);
  equip.Execute();
  EXPECT_EQ(second->equippedItem().slotIndex, 1);
  // Slot 0 is free again because the second cat moved to slot 1, so this time nobody is displaced.
  first->AddEquipItem(0);
  equip.Execute();
  EXPECT_TRUE(first->hasEquippedItem());
  EXPECT_TRUE(second->hasEquippedItem());
}

// An effect that makes an effect entity, as the harvest effects do.
class MakeEffect final : public AbstractVelkScriptFunction {
 public:
  // The entity comes back bare, with neither a unique id nor an item reference. The tests find
  // both on it afterwards, so they are added by the system that runs the effect. It is created in
  // the shared contexts, where the tests then look for it.
  ScriptValue Execute(FunctionData*) const override {
    return ScriptValue(static_cast<entities::Entity*>(Contexts::sharedInstance().effect().CreateEntity()));
  }
};

// A passive effect uses the item's unique id as its key, so running it again for a changed item
// leaves a single entity.
TEST_F(ApplyItemEffects, APassiveEffectEntityIsKeyedByItsItemAndEndsWhenTheItemIsUnequipped) {
  VelkScript::AddFunction<MakeEffect>("MakeEffect");
  ConfigManager::LoadJsonData(R"json({"charm": {"ItemConfig": {"type": "Ring", "passiveEffect": "charm_effect"}},
                                      "charm_effect": {"ItemEffectConfig": {"effect": "#MakeEffect()"}}})json");
  effects.Initialize();
  MetaEntity* charm = Item("charm-1", "charm");
  charm->AddEquippedItem("Ring", 0);
  effects.Execute();
  EffectEntity* made = ContextsExtensions::GetEntityWithUniqueId(contexts.effect(), "charm-1");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->itemEffect().itemUid, "charm-1");
  charm->ReplaceItem(1, 2, ItemRarity::Common);
  effects.Execute();
  EXPECT_EQ(contexts.effect().count(), 1u);  // the key holds it to one

  charm->RemoveEquippedItem();
  effects.Execute();
  // Ending sets a flag and leaves the entity in place, so the pointer is still good here.
  EXPECT_TRUE(made->isEffectDeactivated());
}

// A condition a test switches.
class TestCondition final : public ConditionItemTriggerVelkScriptFunction {
 public:
  // Static because the script creates its own instance, which a test can't reach. The value
  // outlasts a test, so it must be set before each use.
  static inline bool holds = false;

 protected:
  bool IsConditionMet(FunctionData*) const override { return holds; }
};

// A ring type whose chain is Common, Rare, Epic, with an effect entity per
// rarity, a stat change at Rare, a passive effect and a two-piece set.
class ItemEffects : public ApplyItemEffects {
 protected:
  void SetUp() override {
    ApplyItemEffects::SetUp();
    VelkScript::AddFunction<MakeEffect>("MakeEffect");
    VelkScript::AddFunction<TestCondition>("TestCondition");
    VelkScript::AddFunction<ModifyStatVelkScriptFunction>("ModifyStat");
    VelkScript::AddFunction<PrintVelkScriptFunction>("Print");
    // The fixture's item data knows only pets; a second load would keep it.
    ConfigManager::GetConfig("general_items")->RemoveGeneralItemData();
    // "ring" and "band" together form the set "pair". A ring at Rare has reached Common and Rare,
    // so it runs "make" for Common, the stat change "reach" for Rare and "make" once more as its
    // passive effect: two entities and one stat change. "gated" and "printed" differ only in their
    // trigger, a condition in one and a plain function in the other.
    ConfigManager::LoadJsonData(R"json({
      "general_items": {"GeneralItemData": {"itemType": {"Pet": {"rarityData": "chain"}, "Ring": {"rarityData": "rings"}}}},
      "rings": {"RarityData": {"rarities": {"Common": {"maxLevel": 1, "nextRarity": "Rare"},
                                            "Rare": {"maxLevel": 1, "nextRarity": "Epic"}, "Epic": {"maxLevel": 1}}}},
      "ring": {"ItemConfig": {"type": "Ring", "passiveEffect": "make",
                              "rarityEffects": {"Common": {"effect": "make"}, "Rare": {"effect": "reach"},
                                                "Epic": {"effect": "make"}}},
               "ItemSet": {"setId": "pair"}},
      "band": {"ItemConfig": {"type": "Ring"}, "ItemSet": {"setId": "pair"}},
      "pair": {"ItemSetConfig": {"effectId": "make"}},
      "make": {"ItemEffectConfig": {"effect": "#MakeEffect()"}},
      "reach": {"ItemEffectConfig": {"effect": "#ModifyStat(\"stat\":\"HARVEST_RADIUS\",\"type\":\"ADD\",\"amount\":0.5)"}},
      "gated": {"ItemEffectConfig": {"trigger": "#TestCondition()", "effect": "#MakeEffect()"}},
      "printed": {"ItemEffectConfig": {"trigger": "#Print(\"text\":\"x\")", "effect": "#MakeEffect()"}}
    })json");
    // A base of 1 makes the changes easy to read: 1.5 with the ring's added 0.5, 2 when doubled.
    SetStat(HeroStatTypes::HARVEST_RADIUS, 1);
    effects.Initialize();
  }
  void TearDown() override {
    stats.TearDown();
    ApplyItemEffects::TearDown();
  }
  // Null means not running, whether the effect was never made or has been deactivated. A
  // deactivated entity keeps its key until EndFrame, so the lookup alone would not tell.
  EffectEntity* Effect(const std::string& key) {
    EffectEntity* e = ContextsExtensions::GetEntityWithUniqueId(contexts.effect(), key);
    return e != nullptr && !e->isEffectDeactivated() ? e : nullptr;
  }
  // The effect context's cleanup.
  void EndFrame() {
    // Tests call this before an effect is expected to return, because the old entity holds the
    // unique id until it is destroyed.
    std::vector<EffectEntity*> gone;
    for (EffectEntity* e : contexts.effect().GetGroup(EffectMatcher::EffectDeactivated()).GetEntities<EffectEntity>())
      gone.push_back(e);
    for (EffectEntity* e : gone) e->Destroy();
  }
  // The value after all modifiers, so it shows what the stats system has applied.
  double Reach() { return UnitStatExtensions::GetStatFinalValue(hero->unitStats(), HeroStatTypes::HARVEST_RADIUS); }

  ApplyEquippedItemEffectStatsSystem stats{contexts};
};

// Keys are the item's id plus "_" and the rarity, as in "r1_Common", while the passive effect uses
// "r1" alone. Lower rarities keep running when a higher one is reached.
TEST_F(ItemEffects, EveryReachedRarityKeepsItsEffectAndAStatChangeBecomesAStatNotAnEntity) {
  MetaEntity* ring = Item("r1", "ring", 1, ItemRarity::Rare);
  ring->AddEquippedItem("Ring", 0);
  effects.Execute();
  stats.Execute();
  EXPECT_NE(Effect("r1_Common"), nullptr);
  EXPECT_EQ(Effect("r1_Rare"), nullptr) << "the stat change makes no entity";
  EXPECT_EQ(Effect("r1_Epic"), nullptr) << "not reached yet";
  EXPECT_NE(Effect("r1"), nullptr) << "the passive effect";
  // The base of 1 plus the 0.5 of "reach". The buff's key joins the rarity key and the effect id,
  // "r1_Rare" and "reach".
  EXPECT_DOUBLE_EQ(Reach(), 1.5);
  EXPECT_TRUE(UnitStatExtensions::HasBuff(hero->unitStats(), "r1_Rarereach"));

  // A merge to Epic adds the Epic effect and keeps the others as they are.
  EffectEntity* common = Effect("r1_Common");
  // The count and the unchanged pointer together show that the merge added one entity and remade
  // none.
  const size_t before = contexts.effect().count();
  ring->ReplaceItem(1, 1, ItemRarity::Epic);
  effects.Execute();
  EXPECT_EQ(Effect("r1_Common"), common);
  EXPECT_NE(Effect("r1_Epic"), nullptr);
  EXPECT_EQ(contexts.effect().count(), before + 1);
  EXPECT_EQ(Effect("r1_Epic")->itemEffect().itemUid, "r1");

  ring->RemoveEquippedItem();
  effects.Execute();
  stats.Execute();
  EXPECT_EQ(Effect("r1_Common"), nullptr);
  EXPECT_EQ(Effect("r1_Epic"), nullptr);
  EXPECT_DOUBLE_EQ(Reach(), 1);
}

// The effect belongs to the set and not to a member, so both its key and its item id are the set's
// id. With one of two members equipped the count is 1 and nothing runs.
TEST_F(ItemEffects, ASetEffectRunsWhileEveryMemberIsEquippedAndAgainOnceItIsWhole) {
  MetaEntity* ring = Item("r1", "ring");
  MetaEntity* band = Item("b1", "band");
  ring->AddEquippedItem("Ring", 0);
  effects.Execute();
  EXPECT_EQ(Effect("pair"), nullptr);
  EXPECT_EQ(ItemExtensions::IsSetComplete("pair").current, 1);
  band->AddEquippedItem("Ring", 1);
  effects.Execute();
  ASSERT_NE(Effect("pair"), nullptr);
  EXPECT_EQ(Effect("pair")->itemEffect().itemUid, "pair");
  const ItemExtensions::SetCompletion set = ItemExtensions::IsSetComplete("pair");
  EXPECT_TRUE(set.complete);
  EXPECT_EQ(set.required, 2);

  band->RemoveEquippedItem();
  effects.Execute();
  EXPECT_EQ(Effect("pair"), nullptr);
  EXPECT_NE(Effect("r1"), nullptr) << "the ring's own effects stay";
  // Frees the key "pair", so the completed set can make its effect again.
  EndFrame();
  band->AddEquippedItem("Ring", 1);
  effects.Execute();
  EXPECT_NE(Effect("pair"), nullptr);
}

// The global switch ends the passive and the rarity effect of an item that stays equipped, and
// both return without it being equipped again.
TEST_F(ItemEffects, SwitchingItemsOffEndsTheirEffectsAndSwitchingOnBringsThemBack) {
  Item("r1", "ring")->AddEquippedItem("Ring", 0);
  effects.Execute();
  ASSERT_NE(Effect("r1"), nullptr);
  meta().isDisableItems(true);
  effects.Execute();
  EXPECT_EQ(Effect("r1"), nullptr);
  EXPECT_EQ(Effect("r1_Common"), nullptr);
  EndFrame();
  meta().isDisableItems(false);
  effects.Execute();
  EXPECT_NE(Effect("r1"), nullptr);
  EXPECT_NE(Effect("r1_Common"), nullptr);
}

// Four cases: no trigger runs regardless of the condition, a condition trigger follows its value,
// and a trigger that is not a condition never lets the effect run, even while the condition holds.
TEST_F(ItemEffects, OnlyAConditionTriggerThatHoldsLetsAnEffectRun) {
  struct Case {
    const char* effect;
    bool holds;
    bool runs;
  };
  for (const Case c : {Case{"make", false, true}, Case{"gated", false, false}, Case{"gated", true, true},
                       Case{"printed", true, false}}) {
    const std::string id = std::string("charm_") + c.effect;
    ConfigManager::LoadJsonData("{\"" + id + R"(": {"ItemConfig": {"type": "Ring", "passiveEffect": ")" + c.effect +
                                "\"}}}");
    TestCondition::holds = c.holds;
    MetaEntity* charm = Item("c1", id);
    charm->AddEquippedItem("Ring", 0);
    effects.Execute();
    EXPECT_EQ(Effect("c1") != nullptr, c.runs) << c.effect << " " << c.holds;
    // Every case uses the item id "c1". Destroying the item, running the system and sweeping frees
    // that key for the next case.
    charm->Destroy();
    effects.Execute();
    EndFrame();
  }
}

// The timer only flags the effect at the end of its time. The stat follows whether the entity
// exists, so the doubled value lasts until the entity is swept and the stat system has run once
// more.
TEST_F(ItemEffects, ATimedEffectEndsInTheFrameItsTimeIsUpAndTheStatsFollowNextFrame) {
  TimedEffectSystem timer{contexts};
  TempStatModifyEffectSystem temp{contexts};
  EffectEntity* boost = contexts.effect().CreateEntity();
  boost->AddTempStatModifyEffect(HeroStatTypes::HARVEST_RADIUS, StatModifierType::MUL, 2);
  // Elapsed time 0 of a duration of 2, so two steps of 1 s bring it to its end.
  boost->AddTimedEffect(0, 2);
  SetDelta(1);
  timer.Execute();
  temp.Execute();
  // The base of 1 multiplied by 2.
  EXPECT_DOUBLE_EQ(Reach(), 2);
  timer.Execute();  // 2 s have passed
  EXPECT_TRUE(boost->isEffectDeactivated());
  temp.Execute();
  EXPECT_DOUBLE_EQ(Reach(), 2) << "until the entity is gone";
  EndFrame();
  temp.Execute();
  EXPECT_DOUBLE_EQ(Reach(), 1);
}

// Chances of 2, 0 and -1 lie at or beyond the ends of the range, so the outcome is certain without
// a fixed random seed. At exactly 0 nothing runs, since a draw must fall below the chance.
TEST_F(ItemEffects, AChanceRunsItsCallOnlyWhenTheDrawFallsBelowIt) {
  for (const auto& [chance, runs] : {std::pair{2.0f, true}, std::pair{0.0f, false}, std::pair{-1.0f, false}}) {
    ChanceVelkScriptFunction roll;
    roll.value = chance;
    // A plain string serves as the call, so getting a string back shows that it was reached.
    roll.exec = ScriptValue(std::string("ran"));
    const ScriptValue result = roll.Execute(nullptr);
    EXPECT_EQ(result.kind() == ScriptValue::Kind::String, runs) << chance;
  }
}

}  // namespace
