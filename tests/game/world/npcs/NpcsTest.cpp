/*
 * Checks how NPCs come from items and how they walk. The script function makes an NPC for an item
 * and answers with the entity, or with the plain id when it makes none. The idle system starts a
 * pet's walk towards the hero and the move system carries it out, removing the walk component on
 * arrival, so that component tells whether a walk is still running.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/script/FunctionData.h"
#include "framework/script/VelkScript.h"
#include "game/world/npcs/CreatePetVSF.h"
#include "game/world/npcs/NpcMoveSystem.h"
#include "game/world/pets/PetIdleSystem.h"
#include "generated/GameMatcher.h"
#include "generated/core/views/views.ecs.h"
#include "generated/core/world_ui/world_ui.ecs.h"
#include "generated/game/world/npcs/npcs.ecs.h"
#include "generated/game/world/pets/pets.ecs.h"
#include "generated/game/world/workers/workers.ecs.h"
#include "platform/entities/Group.h"
#include "tests/game/world/npcs/NpcFixture.h"

namespace {

using engine::Vec3;

class Npcs : public npc_test::NpcTest {
 protected:
  ScriptValue CreatePet(const std::string& id, const std::string& item, bool sandbox) {
    // Parses and runs the call as an item effect would, with the item and preview flag passed in
    // the call data. That data lives on the stack and is valid only during Execute.
    auto call = VelkScript::ParseFunction("#CreatePet(\"id\":\"" + id + "\")");
    FunctionData data;
    data.item = item;
    data.isSandbox = sandbox;
    return call->Execute(&data);
  }
  size_t NpcCount() { return game().GetGroup(GameMatcher::Npc()).count(); }
  float Distance(const GameEntity& a, Vec3 b) { return (a.position().value - b).Length(); }
};

TEST_F(Npcs, CreatePetMakesOneNpcPerItemAndNoneInAPreview) {
  // A preview answers with the id as text and leaves the world without an NPC.
  EXPECT_EQ(CreatePet("pet_cat", "item-1", true).As<std::string>(), "pet_cat");
  EXPECT_EQ(NpcCount(), 0u);

  const ScriptValue made = CreatePet("pet_cat", "item-1", false);
  ASSERT_EQ(made.kind(), ScriptValue::Kind::Entity);
  auto* pet = static_cast<GameEntity*>(made.As<entities::Entity*>());
  EXPECT_TRUE(pet->isNpc());
  EXPECT_TRUE(pet->isPet());
  EXPECT_FALSE(pet->isWorker());
  EXPECT_EQ(pet->generatedByItem().itemId, "item-1");
  EXPECT_EQ(pet->prefab().path, "Prefabs/Pets/PetBase");
  EXPECT_EQ(pet->position().value, (Vec3{0, 0, 0}));
  EXPECT_FALSE(pet->hasContextUIAnchor());

  // The same item already has its NPC, so the call falls back to the id and the count stays at 1.
  EXPECT_EQ(CreatePet("pet_cat", "item-1", false).As<std::string>(), "pet_cat");
  EXPECT_EQ(NpcCount(), 1u);
  // Another item makes another NPC; a worker gets its widget anchor.
  const ScriptValue worker = CreatePet("helper", "item-2", false);
  ASSERT_EQ(worker.kind(), ScriptValue::Kind::Entity);
  auto* helper = static_cast<GameEntity*>(worker.As<entities::Entity*>());
  EXPECT_TRUE(helper->isWorker());
  EXPECT_EQ(helper->prefab().path, "Prefabs/Pets/WorkerBase");
  EXPECT_EQ(helper->contextUIAnchor().offset, (Vec3{0, 0.5f, 0}));
  EXPECT_EQ(NpcCount(), 2u);
  // Without call data nothing happens.
  EXPECT_TRUE(VelkScript::ParseFunction("#CreatePet(\"id\":\"pet_cat\")")->Execute(nullptr).IsNull());
  // An id that names no pet or worker makes nothing and says so.
  ConfigManager::LoadJsonData(R"({"rock": {"NpcConfig": {"speed": 1}}})");
  EXPECT_EQ(CreatePet("rock", "item-3", false).As<std::string>(), "rock");
  EXPECT_EQ(CreatePet("nothing", "item-4", false).As<std::string>(), "nothing");
  EXPECT_EQ(NpcCount(), 2u);
  // The message names both the id and the item, so a wrong configuration can be traced to the item
  // that uses it.
  EXPECT_TRUE(log.Contains("\"rock\" is neither a pet nor a worker configuration (item item-3)"));
}

TEST_F(Npcs, APetStaysNearTheHeroAndFollowsItToJustShortOfItWhenFarther) {
  NpcMoveSystem move(contexts);
  PetIdleSystem idle(contexts);
  struct Case {
    Vec3 start;
    bool follows;
  };
  // The hero is at (0, -1.5). The first two pets are 0.8 and 0.75 away and stay; 0.81 is just too
  // far, and the last is 2.5 away.
  const Case cases[] = {
      {{0.8f, -1.5f, 0}, false},
      {{0, -0.75f, 0}, false},
      {{0.81f, -1.5f, 0}, true},
      {{-2, -3, 0}, true},
  };
  for (const Case& c : cases) {
    GameEntity* pet = Npc("pet_cat", c.start);
    idle.Execute();
    EXPECT_EQ(pet->hasNpcMove(), c.follows) << c.start.x << ", " << c.start.y;
    if (c.follows) {
      EXPECT_EQ(pet->npcMove().targetEntity.Get(), heroEntity);
      // The walk ends 0.75 from the hero, inside the 0.8 at which following starts, so a pet that
      // has arrived does not set off again at once.
      EXPECT_FLOAT_EQ(pet->npcMove().offsetRadius, 0.75f);
      SetDelta(0.1f);
      // The step limit keeps a walk that never arrives from hanging the test; the check below then
      // reports it.
      for (int i = 0; i < 100 && pet->hasNpcMove(); ++i) move.Execute();
      EXPECT_FALSE(pet->hasNpcMove());
      EXPECT_NEAR(Distance(*pet, heroEntity->position().value), 0.75f, 1e-4f);
    }
    // Each case must see only its own pet, so this one is removed before the next is made.
    pet->Destroy();
  }
}

TEST_F(Npcs, AWalkToAPointEndsOnItAndAWalkAfterAGoneEntityStops) {
  NpcMoveSystem move(contexts);
  // At speed 2 a step of half a second covers one unit, so the walk from x 0 to x 2 takes exactly
  // two steps.
  SetDelta(0.5f);
  GameEntity* pet = Npc("pet_cat", {0, -1.5f, 0});
  NpcExtensions::AddNpcMove(*pet, Vec3{2, -1.5f, 0}, 0);
  move.Execute();
  EXPECT_NEAR(pet->position().value.x, 1, 1e-5f);  // speed 2, no catch-up on a fixed point
  move.Execute();
  EXPECT_FALSE(pet->hasNpcMove());
  EXPECT_EQ(pet->position().value, (Vec3{2, -1.5f, 0}));
  // A point off the land ends on its edge, the walk speeding up for it.
  NpcExtensions::AddNpcMove(*pet, Vec3{-9, -1.5f, 0}, 0);
  move.Execute();
  ASSERT_TRUE(pet->hasNpcMove());
  EXPECT_FLOAT_EQ(pet->npcMove().speedIncrease, 0.5f);
  // The half step covers 2.5 * 0.5 = 1.25 units, from x 2 to 0.75.
  EXPECT_NEAR(pet->position().value.x, 0.75f, 1e-5f);  // 2.5 units a second
  for (int i = 0; i < 10 && pet->hasNpcMove(); ++i) move.Execute();
  // The land ends at x -2.5, so the walk stops there and not at the requested -9.
  EXPECT_NEAR(pet->position().value.x, -2.5f, 1e-5f);

  GameEntity* target = Linked({2, -1.5f, 0});
  NpcExtensions::AddNpcMove(*pet, *target, 0);
  // The target goes before the first step towards it. The walk must be dropped without moving the
  // pet, which stays on the edge at -2.5.
  target->Destroy();
  move.Execute();
  EXPECT_FALSE(pet->hasNpcMove());
  EXPECT_NEAR(pet->position().value.x, -2.5f, 1e-5f);
}

}  // namespace
