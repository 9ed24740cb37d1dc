#include <gtest/gtest.h>

#include <vector>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScript.h"
#include "game/combat/item_effects/ApplyItemEffectsSystem.h"
#include "game/combat/items/EquipItemSystem.h"
#include "generated/EffectContext.h"
#include "generated/EffectEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/game/core/gamestates/gamestates.ecs.h"
#include "generated/game/core/views/views.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/game/world/npcs/npcs.ecs.h"
#include "platform/entities/Group.h"
#include "tests/game/world/npcs/NpcFixture.h"

namespace {

// A pet item "cat_item" whose passive effect makes the pet "pet_cat".
class ApplyItemEffects : public npc_test::NpcTest {
 protected:
  void TearDown() override {
    equip.Deactivate();
    effects.TearDown();
    NpcTest::TearDown();
  }
  std::vector<GameEntity*> Companions() {
    std::vector<GameEntity*> live;
    for (GameEntity* e : game().GetGroup(GameMatcher::GeneratedByItem()).GetEntities<GameEntity>())
      if (!e->isDestroyed()) live.push_back(e);
    return live;
  }
  void CleanUp() {
    std::vector<GameEntity*> gone;
    for (GameEntity* e : game().GetGroup(GameMatcher::Destroyed()).GetEntities<GameEntity>()) gone.push_back(e);
    for (GameEntity* e : gone) e->Destroy();
  }

  EquipItemSystem equip{contexts};
  ApplyItemEffectsSystem effects{contexts};
};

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
  EXPECT_TRUE(pet->isDestroyed());
}

TEST_F(ApplyItemEffects, SwitchingItemsOffTakesPetsAwayAndEnteringALevelBringsThemBack) {
  effects.Initialize();
  Item("cat-1", "cat_item")->AddEquippedItem("Pet", 0);
  effects.Execute();
  ASSERT_EQ(Companions().size(), 1u);

  meta().isDisableItems(true);
  effects.Execute();
  EXPECT_TRUE(Companions().empty());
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
  state->isOnEnteringGameState(false);
  state->isOnEnteringGameState(true);
  effects.Execute();
  EXPECT_EQ(Companions().size(), 1u);
}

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
  first->AddEquipItem(0);
  equip.Execute();
  EXPECT_TRUE(first->hasEquippedItem());
  EXPECT_TRUE(second->hasEquippedItem());
}

// An effect that makes an effect entity, as the harvest effects do.
class MakeEffect final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData*) const override {
    return ScriptValue(static_cast<entities::Entity*>(Contexts::sharedInstance().effect().CreateEntity()));
  }
};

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
  EXPECT_TRUE(made->isEffectDeactivated());
}

}  // namespace
