#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/stats/HeroStatTypes.h"
#include "game/world/npcs/NpcMoveSystem.h"
#include "game/world/pets/PetCollectPlantSystem.h"
#include "game/world/pets/PetSelectPlantSystem.h"
#include "generated/GameMatcher.h"
#include "generated/game/events/collect_event/collect_event.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/world/npcs/npcs.ecs.h"
#include "generated/game/world/pets/pets.ecs.h"
#include "platform/entities/Group.h"
#include "tests/game/world/npcs/NpcFixture.h"

namespace {

using engine::Vec3;

// A pet kind "pet_cat" whose range is 2 units around the hero for a Common
// item and 3 for an Uncommon one; plants of "pa_a" yield 1 at level 1.
class Pets : public npc_test::NpcTest {
 protected:
  void Frame(float dt) {
    SetDelta(dt);
    move.Execute();
    select.Execute();
    collect.Execute();
  }
  std::vector<GameEntity*> PilesFlyingTo(const GameEntity& pet) {
    std::vector<GameEntity*> piles;
    for (GameEntity* e : game().GetGroup(GameMatcher::CollectCollectible()).GetEntities<GameEntity>())
      if (e->collectCollectible().targetEntity.Get() == &pet) piles.push_back(e);
    return piles;
  }

  PetSelectPlantSystem select{contexts};
  PetCollectPlantSystem collect{contexts};
  NpcMoveSystem move{contexts};
};

TEST_F(Pets, APetPicksWithinItsRarityRangePreferringDroppedMaterials) {
  Item("item-c", "cat_item", 1, ItemRarity::Common);
  Item("item-u", "cat_item", 1, ItemRarity::Uncommon);
  GameEntity* common = Npc("pet_cat", {0, -1.5f, 0}, "item-c");
  GameEntity* uncommon = Npc("pet_cat", {0, -1.5f, 0}, "item-u");
  EXPECT_FLOAT_EQ(PetSelectPlantSystem::GetRange(*common), 2);
  EXPECT_FLOAT_EQ(PetSelectPlantSystem::GetRange(*uncommon), 3);

  GameEntity* farPlant = RipePlant({2.5f, -1.5f, 0});
  uncommon->isNpcWork(true);  // busy: only the common pet looks
  Frame(0.1f);
  // Nothing within 2 units: the common pet waits half a second.
  EXPECT_FALSE(common->isNpcWork());
  ASSERT_TRUE(common->hasPetMaterialCheckCooldown());
  EXPECT_FLOAT_EQ(common->petMaterialCheckCooldown().time, 0.5f);
  Frame(0.3f);
  EXPECT_TRUE(common->hasPetMaterialCheckCooldown());

  GameEntity* nearPlant = RipePlant({1, -1.5f, 0});
  GameEntity* pile = Pile({-1, -1.5f, 0});
  Frame(0.3f);  // the cooldown ends and the search runs in the same frame
  EXPECT_TRUE(common->isNpcWork());
  ASSERT_TRUE(common->hasPetPick());
  EXPECT_EQ(common->petPick().entity.Get(), pile);
  EXPECT_TRUE(pile->isSelectedByNpc());
  EXPECT_FALSE(nearPlant->isSelectedByNpc());
  EXPECT_FALSE(farPlant->isSelectedByNpc());

  // The uncommon pet, free now, reaches the far plant but never the taken pile.
  uncommon->isNpcWork(false);
  Frame(0.1f);
  ASSERT_TRUE(uncommon->hasPetPick());
  EXPECT_NE(uncommon->petPick().entity.Get(), pile);
}

TEST_F(Pets, TwoPetsNeverShareATarget) {
  std::vector<GameEntity*> pets;
  for (int i = 0; i < 3; ++i) pets.push_back(Npc("pet_cat", {0, -1.5f, 0}));
  for (float x : {-0.5f, 0.0f, 0.5f}) RipePlant({x, -1.5f, 0});
  Frame(0.1f);
  std::vector<GameEntity*> targets;
  for (GameEntity* pet : pets) {
    ASSERT_TRUE(pet->hasPetPick());
    GameEntity* target = pet->petPick().entity.Get();
    EXPECT_EQ(std::count(targets.begin(), targets.end(), target), 0);
    targets.push_back(target);
  }
  // A fourth pet finds nothing left to choose.
  GameEntity* late = Npc("pet_cat", {0, -1.5f, 0});
  Frame(0.1f);
  EXPECT_FALSE(late->hasPetPick());
  EXPECT_TRUE(late->hasPetMaterialCheckCooldown());
}

TEST_F(Pets, AGoldenMergedPlantTurnsIntoSingleUnitPilesFlyingToThePet) {
  ConfigManager::LoadJsonData(R"({"golden": {"GoldenBushConfig": {"goldenBushResourceMultiplier": 2}},
                                  "pa_g": {"PlantConfig": {"harvestYields": [3], "harvestTimes": [1]}}})");
  MetaEntity* kind = meta().CreateEntity();
  kind->AddUniqueId("pa_g");
  kind->isPlant(true);
  kind->AddLevel(1);
  SetStat(HeroStatTypes::EXTRA_DROP_CHANCE, -1);  // never succeeds
  GameEntity* pet = Npc("pet_cat", {0, -1.5f, 0});
  GameEntity* plant = RipePlant({0.5f, -1.5f, 0}, "pa_g");
  plant->isGoldenSeed(true);
  plant->AddMergedPlant(1);
  Frame(0.1f);  // chosen
  ASSERT_TRUE(pet->hasPetPick());
  // Piles that drop near the plant meanwhile go to the pet too, an event's
  // piece excepted.
  GameEntity* lying = Pile({1.2f, -1.5f, 0});
  GameEntity* eventPiece = Pile({0.6f, -1.5f, 0});
  eventPiece->AddCollectEventPiece("event");
  for (int i = 0; i < 20 && pet->hasNpcMove(); ++i) Frame(0.1f);
  ASSERT_TRUE(pet->hasPetCollect());  // set to work in the frame it arrived
  EXPECT_FLOAT_EQ(pet->petCollect().current, 0);
  EXPECT_FLOAT_EQ(pet->petCollect().duration, 1);
  Frame(1);
  EXPECT_TRUE(pet->hasPetCollect());  // exactly the duration is not past it
  Frame(0.01f);
  EXPECT_FALSE(pet->hasPetCollect());
  EXPECT_FALSE(pet->hasPetPick());
  EXPECT_FALSE(pet->isNpcWork());
  EXPECT_TRUE(plant->isDestroyed());

  std::vector<GameEntity*> piles = PilesFlyingTo(*pet);
  int32_t made = 0;
  for (GameEntity* p : piles) {
    if (p == lying) continue;
    ++made;
    EXPECT_DOUBLE_EQ(p->collectibleProduct().amount, 1);
    EXPECT_TRUE(p->hasSpawnCollectible());
  }
  EXPECT_EQ(made, 12);  // 3 × 2 for gold, for 2 plants
  EXPECT_TRUE(lying->hasCollectCollectible());
  EXPECT_FALSE(eventPiece->hasCollectCollectible());
}

TEST_F(Pets, APetWhoseTargetIsTakenGoesBackToIdleEmptyHanded) {
  GameEntity* pet = Npc("pet_cat", {0, -1.5f, 0});
  GameEntity* plant = RipePlant({1.5f, -1.5f, 0});
  Frame(0.1f);
  ASSERT_TRUE(pet->hasNpcMove());
  plant->isDestroyed(true);  // the hero got there first
  for (int i = 0; i < 20 && pet->hasNpcMove(); ++i) Frame(0.1f);
  Frame(0.1f);
  EXPECT_FALSE(pet->isNpcWork());
  EXPECT_FALSE(pet->hasPetPick());
  EXPECT_FALSE(pet->hasPetCollect());
  EXPECT_TRUE(PilesFlyingTo(*pet).empty());
}

}  // namespace
