/*
 * Follows the premium land from its offer to its daily output. An island offers it in the main
 * world from the unlock level on; buying it writes one record in the meta context, and that record
 * replaces the island with four spawners and raises the plant limit. The spawning system counts a
 * timer per spawner in the record and makes currency objects within a limit on the board and a
 * quota per UTC day. The reactive systems are built before the change they should answer, then
 * executed by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../IslandFixture.h"
#include "core/action_queue/ActionQueue.h"
#include "core/config/ConfigManager.h"
#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "framework/script/FunctionData.h"
#include "framework/script/VelkScript.h"
#include "game/island/premium_land/CreatePremiumLandIslandSystem.h"
#include "game/island/premium_land/CreatePremiumLandSpawnersSystem.h"
#include "game/island/premium_land/DestroyPremiumLandIslandSystem.h"
#include "game/island/premium_land/PremiumLandPlantSpaceSystem.h"
#include "game/island/premium_land/PremiumLandScriptFunctions.h"
#include "game/island/premium_land/PremiumLandSpawnerContextUIObject.h"
#include "game/island/premium_land/PremiumLandSpawningSystem.h"
#include "game/island/premium_land/RepositionPremiumLandIslandSystem.h"
#include "generated/ConfigContext.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/island/premium_land/premium_land.ecs.h"
#include "generated/game/world/collectibles/collectibles.ecs.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "platform/entities/Group.h"

namespace {

constexpr const char* kMain = "dv_world_main";

// The island fixture's board on the main island, with four spawners, one
// per corner, and a player at the unlock level.
class PremiumLand : public island_test::IslandTest {
 protected:
  static constexpr const char* kLand = R"json({
    "dv_world_main": {"WorldConfig": {"spawnPlantFuncScript": "#TestPlant(\"id\":\"pa_a\")",
                                      "boardFuncScript": "#TestBoard(\"sizeX\":2.5,\"sizeY\":2,\"limit\":14)"}},
    "premium_land": {"PremiumLandConfig": {"extraPlantSpace": 4, "unlockLevel": 3, "spawnData": {
      "diamond": {"maxObjectPerDay": 2, "currencyAmountPerObject": 1.7, "piecePerObject": 2.9, "spawnInterval": 10,
                  "maxObject": 5, "objectId": "o_diamond", "currencyId": "#V(\"text\":\"diamond\")",
                  "corner": {"x": -1, "y": 1}, "prefab": "Prefabs/PremiumLand/DiamondSpawner"},
      "gold": {"maxObjectPerDay": 9, "currencyAmountPerObject": 50, "spawnInterval": 10, "maxObject": 1,
               "objectId": "o_gold", "currencyId": "#V(\"text\":\"gold\")", "corner": {"x": 1, "y": 1}},
      "golden_key": {"maxObjectPerDay": 9, "currencyAmountPerObject": 1, "spawnInterval": 400, "maxObject": 1,
                     "objectId": "o_key", "currencyId": "#V(\"text\":\"golden_key\")", "corner": {"x": 1, "y": -1}},
      "blueprint": {"maxObjectPerDay": 9, "currencyAmountPerObject": 2, "spawnInterval": 400, "maxObject": 1,
                    "objectId": "o_blueprint", "currencyId": "#V(\"text\":\"blueprint_weapon\")",
                    "corner": {"x": -1, "y": -1}}
    }}}
  })json";

  void SetUp() override {
    IslandTest::SetUp();
    // The script functions are registered before the JSON is loaded, as its currencyId values are
    // calls of V.
    ScriptFunctionTable();
    ASSERT_TRUE(ConfigManager::LoadJsonData(kLand));
    game().ReplaceWorld(kMain);
    meta().ReplacePlayerLevel(3);
    // A fixed clock at noon leaves 12 hours on both sides to the change of day that the quota test
    // crosses.
    engine().wallClock().SetManual(kNoon);
    // A frame lasts one second, so in the spawning tests frames and seconds are the same number.
    SetDelta(1);
  }
  static void ScriptFunctionTable() {
    VelkScript::AddFunction<ValueVSF>("V");
    VelkScript::AddFunction<UnlockPremiumLandVSF>("UnlockPremiumLand");
  }
  // Returns a reference into the live record, so a call after a further frame shows the new timer.
  const PremiumLandComponent_SpawnData& Saved(const std::string& id) { return meta().premiumLand().spawnData.at(id); }
  // Leaves out objects flagged as destroyed, since an entity may still be in the context after it
  // was harvested.
  std::vector<GameEntity*> Objects(const std::string& objectId) {
    std::vector<GameEntity*> found;
    for (GameEntity* e : ContextsExtensions::GetEntitiesWithConfigId(game(), objectId))
      if (!e->isDestroyed()) found.push_back(e);
    return found;
  }
  GameEntity* Spawner(const std::string& id) { return ContextsExtensions::GetEntityWithPremiumLandSpawner(game(), id); }

  // 2026-01-01T12:00:00Z.
  static constexpr double kNoon = 1767268800;
};

TEST_F(PremiumLand, TheIslandStandsAboveTheBoardAndTheSpawnersOffItsCornersAndBothFollowAnUpgrade) {
  CreatePremiumLandIslandSystem island(contexts);
  // The world already has this name; setting it again after the system was built gives the system
  // a world change to react to.
  game().ReplaceWorld(kMain);
  island.Execute();
  ASSERT_TRUE(game().isPremiumLandIsland());
  // The board's centre lies at y -1.5 and its height of 2 counts from there, so its top edge is
  // 0.5. The island stands 0.9 above that, at 1.4; the later height of 3 gives 2.4.
  EXPECT_EQ(game().premiumLandIslandEntity()->position().value, (engine::Vec3{0, 1.4f, 0}));
  EXPECT_TRUE(game().premiumLandIslandEntity()->hasCheckHeroNearby());

  CreatePremiumLandSpawnersSystem spawners(contexts);
  // The spawners depend on the record, so it is written between building their system and running
  // it.
  UnlockPremiumLandVSF::SetRecord(contexts);
  spawners.Execute();
  struct Case {
    const char* id;
    engine::Vec3 at;
  };
  // A spawner stands half a unit outside its corner: x is 2.5 + 0.5 = 3 to either side, y is -1.5
  // + 2.5 = 1 at the top and -1.5 - 2.5 = -4 at the bottom.
  for (const Case& c : {Case{"diamond", {-3, 1, 0}}, Case{"gold", {3, 1, 0}}, Case{"golden_key", {3, -4, 0}},
                        Case{"blueprint", {-3, -4, 0}}}) {
    ASSERT_NE(Spawner(c.id), nullptr) << c.id;
    EXPECT_EQ(Spawner(c.id)->position().value, c.at) << c.id;
  }
  EXPECT_EQ(Spawner("diamond")->prefab().path, "Prefabs/PremiumLand/DiamondSpawner");

  RepositionPremiumLandIslandSystem reposition(contexts);
  board->ReplaceBoard({3.5f, 3}, 4);
  reposition.Execute();
  EXPECT_EQ(game().premiumLandIslandEntity()->position().value, (engine::Vec3{0, 2.4f, 0}));
  // With the board at 3.5 by 3 the lower right corner moves to x 3.5 + 0.5 = 4 and y -1.5 - 3.5 =
  // -5.
  EXPECT_EQ(Spawner("golden_key")->position().value, (engine::Vec3{4, -5, 0}));

  DestroyPremiumLandIslandSystem destroy(contexts);
  // The record keeps its values; replacing it is what tells the new system that the land is owned
  // and the offer can go.
  meta().premiumLandEntity()->ReplacePremiumLand(meta().premiumLand().date, meta().premiumLand().spawnData);
  destroy.Execute();
  EXPECT_TRUE(game().premiumLandIslandEntity()->isDestroyed());
  island.TearDown();
  spawners.TearDown();
}

TEST_F(PremiumLand, TheOfferWaitsForTheLevelAndTheMainWorld) {
  CreatePremiumLandIslandSystem island(contexts);
  meta().ReplacePlayerLevel(2);
  island.Execute();
  EXPECT_FALSE(game().isPremiumLandIsland()) << "below the unlock level";
  game().ReplaceWorld("w_side");
  // The level is reached while another world is open, so this change alone must not create the
  // island. The later return to the main world has to make up for it.
  meta().ReplacePlayerLevel(3);
  island.Execute();
  EXPECT_FALSE(game().isPremiumLandIsland()) << "reached in another world";
  game().ReplaceWorld(kMain);
  island.Execute();
  EXPECT_TRUE(game().isPremiumLandIsland()) << "at the next main entry";

  // The first island is removed by hand, so the check below can only be met by the system refusing
  // to build another.
  game().premiumLandIslandEntity()->Destroy();
  UnlockPremiumLandVSF::SetRecord(contexts);
  game().ReplaceWorld(kMain);
  island.Execute();
  EXPECT_FALSE(game().isPremiumLandIsland()) << "owned";
  island.TearDown();
}

// Two conditions have to hold: a player level of at least 3, and no record yet. Writing the record
// ends the offer.
TEST_F(PremiumLand, PurchasableFromTheUnlockLevelUntilOwned) {
  IsPremiumLandPurchasableVSF purchasable;
  meta().ReplacePlayerLevel(2);
  EXPECT_FALSE(purchasable.Execute(nullptr).As<bool>());
  meta().ReplacePlayerLevel(3);
  EXPECT_TRUE(purchasable.Execute(nullptr).As<bool>());
  UnlockPremiumLandVSF::SetRecord(contexts);
  EXPECT_FALSE(purchasable.Execute(nullptr).As<bool>());
}

TEST_F(PremiumLand, UnlockMakesOneRecordAndItsTourPrimesTheSpawnersInTurn) {
  FunctionData sandbox;
  sandbox.isSandbox = true;
  // A sandbox run has to leave the saved state alone. The same call without function data, just
  // below, counts as a real purchase.
  VelkScript::ParseFunction("#UnlockPremiumLand()")->Execute(&sandbox);
  EXPECT_FALSE(meta().hasPremiumLand());
  VelkScript::ParseFunction("#UnlockPremiumLand()")->Execute(nullptr);
  ASSERT_TRUE(meta().hasPremiumLand());
  // The record stores the start of the UTC day and not the moment of purchase; the daily quota
  // compares against it.
  EXPECT_EQ(meta().premiumLand().date, DateTime::FromUnixSeconds(kNoon - 12 * 3600));
  ASSERT_EQ(meta().premiumLand().spawnData.size(), 4u);
  for (const auto& [id, saved] : meta().premiumLand().spawnData) {
    EXPECT_EQ(saved.timer, 0) << id;
    EXPECT_EQ(saved.spawnedObjectsPerDay, 0) << id;
  }

  // Plays a tour to its end and returns the spawner ids in the order their timers reached
  // kTourTimer. The spawning system doesn't run here, so a primed timer keeps its value, and the
  // search in `primed` stops an id from being noted again in later frames. The bound of 200
  // frames, 20 seconds at 0.1 each, ends a tour that would not finish.
  const auto tour = [this] {
    ActionQueue queue;
    UnlockPremiumLandVSF::StartTour(contexts, queue);
    std::vector<std::string> primed;
    SetDelta(0.1f);
    for (int frame = 0; frame < 200 && queue.HasAction(); ++frame) {
      queue.Update();
      for (const auto& [id, saved] : meta().premiumLand().spawnData)
        if (saved.timer == UnlockPremiumLandVSF::kTourTimer &&
            std::find(primed.begin(), primed.end(), id) == primed.end())
          primed.push_back(id);
    }
    EXPECT_FALSE(queue.HasAction());
    return primed;
  };
  const std::vector<std::string> order{"diamond", "gold", "golden_key", "blueprint"};
  EXPECT_EQ(tour(), order);

  // Bought again: the record stays as it is and the tour plays again.
  meta().premiumLand().spawnData["gold"].spawnedObjectsPerDay = 3;
  // Timers left over from the first tour would all be noted in the first frame of the second,
  // whatever that tour did.
  for (auto& [id, saved] : meta().premiumLand().spawnData) saved.timer = 0;
  UnlockPremiumLandVSF::SetRecord(contexts);
  // A second purchase must not reset the day's count, or buying again would refill the quota.
  EXPECT_EQ(Saved("gold").spawnedObjectsPerDay, 3);
  EXPECT_EQ(tour(), order);
}

// The record isn't needed for this check: the world alone decides that no action is queued.
TEST_F(PremiumLand, ATourOutsideTheMainWorldQueuesNothing) {
  game().ReplaceWorld("w_side");
  ActionQueue queue;
  UnlockPremiumLandVSF::StartTour(contexts, queue);
  EXPECT_FALSE(queue.HasAction());
}

TEST_F(PremiumLand, ASpawnerMakesACurrencyObjectThatSlidesOntoTheBoard) {
  // The spawner entities are created here because the object's starting place is compared with
  // them; other tests of the spawning system do without.
  CreatePremiumLandSpawnersSystem spawners(contexts);
  UnlockPremiumLandVSF::SetRecord(contexts);
  spawners.Execute();
  spawners.TearDown();
  ASSERT_NE(Spawner("diamond"), nullptr);
  PremiumLandSpawningSystem spawning(contexts);
  // The interval is 10 seconds: nine frames bring the timer to 9, the tenth makes the object and
  // sets the timer back to 0.
  for (int i = 0; i < 9; ++i) spawning.Execute();
  EXPECT_TRUE(Objects("o_diamond").empty());
  EXPECT_EQ(Saved("diamond").timer, 9);
  spawning.Execute();
  const std::vector<GameEntity*> made = Objects("o_diamond");
  ASSERT_EQ(made.size(), 1u);
  GameEntity* object = made.front();
  EXPECT_EQ(object->currencyPlant().id, "diamond");
  // The config gives 1.7 per object and 2.9 pieces; both lose their fraction and are not rounded,
  // which would give 2 and 3.
  EXPECT_EQ(object->currencyPlant().amount, 1) << "truncated";
  EXPECT_EQ(object->currencyPlant().pieceLimit, 2) << "truncated";
  EXPECT_TRUE(object->isBoardObject());
  EXPECT_TRUE(object->isPlantReadyToCollect());
  EXPECT_FALSE(object->isPlant()) << "not saved with the world";
  EXPECT_EQ(object->prefab().path, PremiumLandSpawningSystem::kObjectPrefab);
  // The object starts on its spawner, and the move added with it carries it to the board.
  EXPECT_EQ(object->position().value, Spawner("diamond")->position().value);
  EXPECT_TRUE(object->hasMove());
  EXPECT_EQ(Saved("diamond").spawnedObjectsPerDay, 1);
  EXPECT_EQ(Saved("diamond").timer, 0);
}

TEST_F(PremiumLand, AFullSpawnerHoldsItsTimerAtZeroUntilAnObjectIsHarvested) {
  UnlockPremiumLandVSF::SetRecord(contexts);
  PremiumLandSpawningSystem spawning(contexts);
  for (int i = 0; i < 10; ++i) spawning.Execute();
  ASSERT_EQ(Objects("o_gold").size(), 1u) << "maxObject 1";
  // 30 more seconds would pay for three more objects. The timer must not save that time up, or
  // they would follow at once when the slot is free.
  for (int i = 0; i < 30; ++i) spawning.Execute();
  EXPECT_EQ(Objects("o_gold").size(), 1u);
  EXPECT_EQ(Saved("gold").timer, 0);
  // Stands in for a harvest: the flag alone frees the slot, before the entity is gone.
  Objects("o_gold").front()->isDestroyed(true);
  spawning.Execute();
  EXPECT_EQ(Saved("gold").timer, 1) << "runs again once harvested";
}

TEST_F(PremiumLand, AfterItsDailyQuotaASpawnerIdlesUntilTheNextUtcDay) {
  UnlockPremiumLandVSF::SetRecord(contexts);
  PremiumLandSpawningSystem spawning(contexts);
  // 60 seconds are worth six objects. The limit of 5 on the board isn't reached, so it is the
  // quota of 2 that stops the spawner.
  for (int i = 0; i < 60; ++i) spawning.Execute();
  EXPECT_EQ(Objects("o_diamond").size(), 2u) << "maxObjectPerDay 2";
  EXPECT_EQ(Saved("diamond").spawnedObjectsPerDay, 2);
  EXPECT_EQ(Saved("diamond").timer, 0);
  // 23:00 UTC, still the day stored in the record.
  engine().wallClock().SetManual(kNoon + 11 * 3600);
  spawning.Execute();
  EXPECT_EQ(Saved("diamond").timer, 0) << "still the same day";
  // Midnight UTC. The first frame of the new day moves the date, clears the count and already runs
  // the timer again, hence 1 and not 0.
  engine().wallClock().SetManual(kNoon + 12 * 3600);
  spawning.Execute();
  EXPECT_EQ(meta().premiumLand().date, DateTime::FromUnixSeconds(kNoon + 12 * 3600));
  EXPECT_EQ(Saved("diamond").spawnedObjectsPerDay, 0);
  EXPECT_EQ(Saved("diamond").timer, 1);
}

TEST_F(PremiumLand, NothingIsMadeOutsideTheMainWorld) {
  UnlockPremiumLandVSF::SetRecord(contexts);
  game().ReplaceWorld("w_side");
  PremiumLandSpawningSystem spawning(contexts);
  // 20 seconds would make two diamonds in the main world. Here the timer stays at 0 as well, so no
  // time is saved up for the return.
  for (int i = 0; i < 20; ++i) spawning.Execute();
  EXPECT_TRUE(Objects("o_diamond").empty());
  EXPECT_EQ(Saved("diamond").timer, 0);
  CreatePremiumLandSpawnersSystem spawners(contexts);
  spawners.Execute();
  EXPECT_EQ(Spawner("diamond"), nullptr);
  spawners.TearDown();
}

TEST_F(PremiumLand, ThePlantLimitBuffExistsOnlyInTheMainWorld) {
  PremiumLandPlantSpaceSystem space(contexts);
  UnlockPremiumLandVSF::SetRecord(contexts);
  space.Execute();
  // The hero's limit of 12 plus the 4 extra spaces from the config.
  EXPECT_EQ(UnitStatExtensions::GetStatFinalValue(hero->unitStats(), HeroStatTypes::BOARD_LIMIT), 16);
  game().ReplaceWorld("w_side");
  EXPECT_FALSE(PremiumLandPlantSpaceSystem::CreateBuff().has_value());
  // The values stay the same; the replacement gives the system a change to react to, and in this
  // world it takes the buff away.
  meta().premiumLandEntity()->ReplacePremiumLand(meta().premiumLand().date, meta().premiumLand().spawnData);
  space.Execute();
  EXPECT_EQ(UnitStatExtensions::GetStatFinalValue(hero->unitStats(), HeroStatTypes::BOARD_LIMIT), 12);
  EXPECT_FALSE(UnitStatExtensions::HasBuff(hero->unitStats(), PremiumLandPlantSpaceSystem::kSource));
}

TEST_F(PremiumLand, TheSpawnerTooltipNamesItsQuotaObjectAmountAndSprite) {
  ASSERT_TRUE(ConfigManager::LoadJsonData(R"json({
    "diamond": {"Info": {"name": "Diamond"}, "CurrencyConfig": {"textSprite": "Currencies#diamond"}},
    "blueprint_backpack": {"Info": {"name": "Backpack"}, "CurrencyConfig": {"textSprite": "Currencies#backpack"}}
  })json"));
  const auto& spawnData = contexts.config().premiumLandConfig().spawnData;
  const std::string format = "{0}|{1}|{2}|{3}";
  // The tooltip shows the configured 1.7, while an object really carries the truncated 1.
  EXPECT_EQ(PremiumLandSpawnerContextUIObject::Describe(format, "diamond", spawnData.at("diamond")),
            "2|Diamond|1.7|<sprite name=\"Currencies#diamond\">");
  // The blueprint spawner's backpack shows under a name and sprite of its own.
  EXPECT_EQ(PremiumLandSpawnerContextUIObject::Describe(format, "blueprint", spawnData.at("blueprint")),
            "9|Blueprint|2|<sprite name=\"blueprint_random\">");
  // A placeholder number beyond the four values stays in the text as it is.
  EXPECT_EQ(PremiumLandSpawnerContextUIObject::Describe("{5}", "gold", spawnData.at("gold")), "{5}");
}

}  // namespace
