/*
 * Runs the systems that enter and leave a world against a recording store and small JSON
 * configurations, then checks the entities, the log and the stored records. A typical test enters
 * a world, adds entities as play would, and exits so that a record is written. It then edits that
 * record as JSON and enters again to see what survives. The ECS contexts are a shared singleton,
 * so the fixture resets them before and after each test. Exit comes in two stages, flagging
 * entities and then removing them, and some tests look between the two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/save/TestStores.h"
#include "core/config/ConfigManager.h"
#include "core/input/InputController.h"
#include "core/unlocks/MetaFeatureUnlockExtensions.h"
#include "core/unlocks/MetaFeatures.h"
#include "core/world_ui/ContextUIExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/VelkScript.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "game/island/premium_land/CreatePremiumLandIslandSystem.h"
#include "game/island/sea_crates/SpawnSeaCrateSystem.h"
#include "game/world/level/BoardChangeSystem.h"
#include "game/world/level/EnteringLevelGameStateSystem.h"
#include "game/world/level/ExitedLevelGameStateSystem.h"
#include "game/world/level/LevelRecord.h"
#include "game/world/level/WorldScriptFunctions.h"
#include "game/world/triggers/OnPlayerLevelTriggerSystem.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/core/unlocks/unlocks.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/island/golden_bush/golden_bush.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "generated/game/world/collectibles/collectibles.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/game/world/orders/orders.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "save/ComponentMaps.h"
#include "save/SaveService.h"
#include "save/persistence/CorePersistenceService.h"
#include "support/EngineFixture.h"

namespace {

// Three worlds that differ in what the tests compare. Only "dv_world_main" has "persist": true,
// and its board is fixed in the script. "w_island" picks its board row by the player's level,
// while "w_bare" always asks for row 2 and has no hero. The four harvestTimes are indexed by plant
// level, so level 3 means 3.
constexpr const char* kLevelStateConfig = R"json({
  "pa_a": {"PlantConfig": {"spawnChance": 1, "harvestTimes": [1, 2, 3, 4]}},
  "pa_b": {"PlantConfig": {"spawnChance": 1, "harvestTimes": [1, 2, 3, 4]}},
  "pa_c": {"PlantConfig": {"spawnChance": 1, "harvestTimes": [1, 2, 3, 4]}},
  "pa_d": {"PlantConfig": {"spawnChance": 1, "harvestTimes": [1, 2, 3, 4]}},
  "jam": {"Info": {"name": "jam"}},
  "rows": {"BoardConfig": {"levels": [{"size": {"x": 2.5, "y": 2}, "limit": 12, "cameraSize": 5},
                                      {"size": {"x": 3, "y": 2.5}, "limit": 16, "cameraSize": 6}]}},
  "dv_world_main": {"WorldConfig": {
    "boardPrefab": "Prefabs/Board/MainBoard", "spawnTime": 2.5, "currency": "gold", "persist": true, "hasHero": true,
    "spawnPlantFuncScript": "#RandomMaterials(\"ids\":[\"pa_a\",\"pa_b\",\"pa_c\",\"pa_d\"],\"materialLevel\":3,\"level\":2)",
    "orderFuncScript": "#FixedOrder(\"orderMinReq\":1,\"orderMaxReq\":2,\"orderMinType\":1,\"orderMaxType\":1,\"richTraderChance\":0)",
    "boardFuncScript": "#FixedBoard(\"sizeX\":2.5,\"sizeY\":2,\"limit\":12,\"cameraSize\":5)"}},
  "w_island": {"WorldConfig": {"spawnTime": 2, "hasHero": true,
    "spawnPlantFuncScript": "#RandomMaterials(\"ids\":[\"pa_a\"],\"materialLevel\":1,\"level\":1)",
    "boardFuncScript": "#GetBoardByLevel(\"configId\":\"rows\",\"level\":#GetPlayerLevel())"}},
  "w_bare": {"WorldConfig": {"spawnTime": 2, "hasHero": false,
    "boardFuncScript": "#GetBoardByLevel(\"configId\":\"rows\",\"level\":2)"}}
})json";

// Holds the entering and exited systems together with the save services they write through. Tests
// read and edit the stored text directly in store.values, keyed by world id, and a text that was
// set aside is found under the same key plus ".corrupt".
class LevelStateTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Tests assert on log lines, so logging is on for their duration and goes off again in
    // TearDown.
    Dbg::isLoggable = true;
    // The contexts outlive a single test, and an entity left from another one would spoil the
    // counts made here.
    contexts.Reset();
    VelkScript::Registry().AddFunction<GetPlayerLevelVSF>("GetPlayerLevel");
    VelkScript::Registry().AddFunction<GetBoardByLevelVSF>("GetBoardByLevel");
    VelkScript::Registry().AddFunction<RandomMaterialsVSF>("RandomMaterials");
    VelkScript::Registry().AddFunction<FixedBoardVSF>("FixedBoard");
    VelkScript::Registry().AddFunction<FixedOrderVSF>("FixedOrder");
    // A fatal failure here ends SetUp and skips the test body. TearDown still runs, which is
    // harmless because resetting an empty unique_ptr does nothing.
    ASSERT_TRUE(ConfigManager::LoadJsonData(kLevelStateConfig));
    // Built from the bottom up, as each object takes a raw pointer to the one before: store, then
    // core, then save, then the two systems.
    core = std::make_unique<CorePersistenceService>(&store);
    save = std::make_unique<SaveService>(&store, core.get());
    save->isGameLaunched = true;
    MetaContext& meta = contexts.meta();
    meta.SetPlayerLevel(1);
    meta.SetStats(StatsData{});
    // Entering a world that has a hero needs this marked entity.
    // AWorldWhoseEntryDidNotCompleteIsNeverSaved takes the mark away to make the entry throw.
    MetaEntity* hero = meta.CreateEntity();
    hero->AddUnitStats({});
    hero->isHeroStats(true);
    GameEntity* camera = contexts.game().CreateEntity();
    camera->AddCamera({});
    // Deliberately not where an entry puts the camera, so a later check of {0, -0.5, -10} proves
    // that the entry moved it.
    camera->AddPosition(engine::Vec3{1, 2, 3});
    entering = std::make_unique<EnteringLevelGameStateSystem>(contexts, save.get());
    exited = std::make_unique<ExitedLevelGameStateSystem>(contexts, save.get());
  }
  void TearDown() override {
    // Released in the reverse of the SetUp order, so that no object outlives one it points to. The
    // store is a plain member and goes last, with the fixture.
    exited.reset();
    entering.reset();
    save.reset();
    core.reset();
    contexts.Reset();
    Dbg::isLoggable = false;
    EngineTest::TearDown();
  }

  // Requests the world through a new state entity and runs the entering system once. The caller
  // gets the state entity back and passes it to Exit; a test that ends inside the world leaves the
  // clean-up to the context reset in TearDown. If the entry throws, the pointer is never returned,
  // so a test that expects this has to build the state itself.
  GameEntity* Enter(const std::string& worldId) {
    GameEntity* state = contexts.game().CreateEntity();
    state->isLevelGameState(true);
    state->AddLoadWorld(worldId);
    state->isOnEnteringGameState(true);
    entering->Execute();
    return state;
  }
  // Runs the exited system and then finishes the frame, so flagged entities are really gone when
  // this returns. The state pointer dangles afterwards, as do pointers to the level's entities.
  // Tests that check the Destroyed flags run the system by hand instead.
  void Exit(GameEntity* state) {
    state->isOnExitedGameState(true);
    exited->Execute();
    state->Destroy();
    EndFrame();
  }
  // The game cleanup's removal of flagged entities.
  void EndFrame() {
    // The group is copied into a vector first, because destroying an entity takes it out of the
    // group that would otherwise be walked.
    std::vector<GameEntity*> flagged;
    for (GameEntity* e : contexts.game().GetGroup(GameMatcher::Destroyed()).GetEntities(flagged)) e->Destroy();
  }
  // A played island left: two plants, an order and a stocked warehouse in its record.
  void PlayAndLeave() {
    // Needs a store without a record for this world, or the entities added here would come on top
    // of restored ones. Afterwards the store holds the record that tests spoil: two plants, one
    // order and three "pa_a" in the warehouse.
    GameEntity* state = Enter("dv_world_main");
    AddBoardPlants();
    AddCustomerOrder(OrderedMap<std::string, int32_t>{{"pa_a", 2}});
    contexts.meta().ReplaceWarehouse(OrderedMap<std::string, int32_t>{{"pa_a", 3}});
    Exit(state);
  }
  // Two growing plants, "pa_a" and "pa_b", as the board holds them.
  void AddBoardPlants() {
    for (const char* id : {"pa_a", "pa_b"}) {
      GameEntity* plant = contexts.game().CreateEntity();
      plant->isPlant(true);
      plant->isBoardObject(true);
      plant->AddConfigId(id);
      // The board plants get ids such as "u_pa_a", distinct from the plain "pa_a" by which
      // MetaPlant finds the kind in the meta context.
      plant->AddUniqueId(std::string("u_") + id);
      plant->AddPosition(engine::Vec3{0.5f, 0.25f, 0});
      // Current 2 of maximum 3. A restored plant that shows 2 must have come from the record,
      // since it is not at full health.
      plant->AddHealth(2, 3);
    }
  }
  void AddCustomerOrder(OrderedMap<std::string, int32_t> requirements) {
    GameEntity* order = contexts.game().CreateEntity();
    order->isCustomerOrder(true);
    // Restored orders are counted by CustomerOrder together with UniqueId, so the order needs an
    // id to be counted.
    order->AddUniqueId("order_1");
    order->AddOrder(std::move(requirements));
  }
  // A finger put down and lifted, through the game's input controller.
  void Touch() {
    // Created on the first touch and reused for later ones in the same test, since loops over
    // cases touch more than once.
    if (controller == nullptr) controller = engine::GameObject::Create("_Game")->AddComponent<InputController>();
    engine().input().Queue({engine::PointerEvent::Kind::Down, 0, {10, 10}});
    // One frame between down and up, so the controller meets them as separate events. Both are at
    // the same point, which makes this a tap and not a drag.
    RunFrames(1);
    engine().input().Queue({engine::PointerEvent::Kind::Up, 0, {10, 10}});
    RunFrames(1);
  }
  // Includes entities that are flagged Destroyed but not yet removed; only EndFrame takes those
  // out of the count.
  size_t Count(const entities::Matcher& matcher) { return contexts.game().GetGroup(matcher).count(); }
  // Returns null when no entity has the id, which is how a test sees that a kind was dropped.
  MetaEntity* MetaPlant(const std::string& id) {
    return ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), id);
  }
  // Gives a parsed copy, so edits reach the store only when the test dumps them back. A missing
  // key or text that is not JSON throws and so fails the test.
  Json Stored(const std::string& key) { return Json::parse(store.values.at(key)); }
  // Counts log texts since the last log.Clear() that contain the fragment. Comparing with 1
  // catches a repeated warning as well as a missing one.
  int Lines(const std::string& fragment) {
    const std::vector<std::string> texts = log.texts();
    return static_cast<int>(std::count_if(texts.begin(), texts.end(),
                                          [&](const std::string& t) { return t.find(fragment) != std::string::npos; }));
  }

  Contexts& contexts = Contexts::sharedInstance();
  testing_support::RecordingStore store;
  std::unique_ptr<CorePersistenceService> core;
  std::unique_ptr<SaveService> save;
  std::unique_ptr<EnteringLevelGameStateSystem> entering;
  std::unique_ptr<ExitedLevelGameStateSystem> exited;
  // Belongs to the engine's game object, not to the fixture, and stays null until the first Touch.
  InputController* controller = nullptr;
};

TEST_F(LevelStateTest, AFirstEntryBuildsTheIslandFromItsConfiguration) {
  Enter("dv_world_main");
  GameContext& game = contexts.game();
  ASSERT_TRUE(game.hasWorld());
  EXPECT_EQ(game.world().id, "dv_world_main");
  struct Kind {
    const char* id;
    bool locked;
  };
  // The script lists four plants with "level":2 and "materialLevel":3. The first two are therefore
  // open, the other two locked, and all four start at level 3.
  for (const Kind& k : std::vector<Kind>{{"pa_a", false}, {"pa_b", false}, {"pa_c", true}, {"pa_d", true}}) {
    MetaEntity* plant = MetaPlant(k.id);
    ASSERT_NE(plant, nullptr) << k.id;
    EXPECT_TRUE(plant->isPlant());
    EXPECT_EQ(plant->isLocked(), k.locked) << k.id;
    EXPECT_EQ(plant->level().value, 3) << k.id;
  }
  EXPECT_TRUE(contexts.meta().warehouse().plants.empty());
  EXPECT_EQ(Count(GameMatcher::GenerateOrder()), 1u);
  // Without a record the timer starts at 9999 spawn times, here 9999 * 2.5 = 24997.5, whereas a
  // restored world starts at a single one.
  EXPECT_FLOAT_EQ(game.spawnPlantTimer().timer, 9999 * 2.5f);
  EXPECT_EQ(game.heroEntity()->position().value, (engine::Vec3{0.35f, -2.15f, 0}));
  EXPECT_TRUE(game.hasJoystick());
  GameEntity* board = game.mainBoardEntity();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->position().value, (engine::Vec3{0, -1.5f, 0}));
  // From the script's sizeX 2.5 and sizeY 2; its cameraSize 5 comes back below as the camera's
  // orthographic size.
  EXPECT_EQ(board->board().size, (engine::Vec2{2.5f, 2}));
  EXPECT_EQ(board->board().seaDistance, 4);
  EXPECT_EQ(board->prefab().path, "Prefabs/Board/MainBoard");
  GameEntity* camera = game.cameraEntity();
  EXPECT_EQ(camera->position().value, (engine::Vec3{0, -0.5f, -10}));
  EXPECT_EQ(camera->ortographicSize().value, 5);
  EXPECT_TRUE(game.hasLevelSession());
}

TEST_F(LevelStateTest, TheHeroStandsByWorldAndOnlyWhereTheWorldHasOne) {
  struct Case {
    const char* world;
    bool hero;
    engine::Vec3 at;
  };
  // The world without a hero comes last, after two that have one, so a hero or joystick that
  // outlived its level would fail that case.
  for (const Case& c : std::vector<Case>{
           {"dv_world_main", true, {0.35f, -2.15f, 0}}, {"w_island", true, {0, -1.5f, 0}}, {"w_bare", false, {}}}) {
    GameEntity* state = Enter(c.world);
    EXPECT_EQ(contexts.game().hasHero(), c.hero) << c.world;
    EXPECT_EQ(contexts.game().hasJoystick(), c.hero) << c.world;
    if (c.hero) {
      EXPECT_EQ(contexts.game().heroEntity()->position().value, c.at) << c.world;
    }
    Exit(state);
  }
}

TEST_F(LevelStateTest, TheWorldRecordComesBackAfterAnotherWorldAndDropsWhatNoLongerFits) {
  GameEntity* state = Enter("dv_world_main");
  GameContext& game = contexts.game();
  AddBoardPlants();
  // "all_materials" is no plant in the configuration, yet this order must survive the return. Only
  // the "pa_gone" order added below may be dropped.
  AddCustomerOrder(OrderedMap<std::string, int32_t>{{"pa_a", 2}, {"all_materials", 1}});
  GameEntity* gold = game.CreateEntity();
  gold->isCollectable(true);
  gold->isBoardObject(true);
  gold->AddPosition(engine::Vec3{1, 1, 0});
  GameEntity* product = game.CreateEntity();
  product->AddCollectibleProduct("jam", 2);
  product->isBoardObject(true);
  product->AddPosition(engine::Vec3{-1, 0, 0});
  contexts.meta().ReplaceWarehouse(OrderedMap<std::string, int32_t>{{"pa_a", 3}});
  // Level 2 differs from the script's material level 3, so finding 2 after the return shows that
  // the record wins over the configuration.
  MetaPlant("pa_a")->ReplaceLevel(2);
  Exit(state);
  EXPECT_EQ(Count(GameMatcher::Plant()), 0u);
  EXPECT_FALSE(contexts.meta().hasWarehouse());
  // A visit to another world in between shows that its entry and exit neither disturb the stored
  // record nor leave anything behind for the return.
  Exit(Enter("w_bare"));

  // What the configuration no longer knows, and a plant saved without health.
  Json record = Stored("dv_world_main");
  // A copy and not a reference, because push_back may move the array's elements.
  Json unknownPlant = record["objects"][0];
  unknownPlant["ConfigId"]["id"] = "pa_gone";
  record["objects"].push_back(unknownPlant);
  // The second object is "pa_b". Its health has to be rebuilt from the configuration on entry.
  record["objects"][1].erase("Health");
  Json unknownOrder = record["activeOrders"][0];
  unknownOrder["UniqueId"]["id"] = "order_2";
  unknownOrder["Order"]["requirements"] = Json{{"pa_gone", 1}};
  record["activeOrders"].push_back(unknownOrder);
  record["warehouse"]["pa_gone"] = 5;
  // The list "plants" holds the kinds kept in the meta context, while the plants standing on the
  // board are under "objects".
  Json unknownKind = record["plants"][0];
  unknownKind["UniqueId"]["id"] = "pa_gone";
  record["plants"].push_back(unknownKind);
  store.values["dv_world_main"] = record.dump();

  Enter("dv_world_main");
  std::vector<GameEntity*> plants;
  game.GetGroup(GameMatcher::Plant()).GetEntities(plants);
  // The unknown plant was dropped outright. Stopping here on a wrong size also protects the
  // indexing below.
  ASSERT_EQ(plants.size(), 2u);
  EXPECT_EQ(plants[0]->health().current, 2);
  EXPECT_EQ(plants[0]->health().max, 3);
  EXPECT_TRUE(plants[0]->isBoardObject());
  EXPECT_EQ(plants[1]->configId().id, "pa_b");
  EXPECT_EQ(plants[1]->health().max, 3);  // harvestTimes at level 3
  EXPECT_EQ(MetaPlant("pa_a")->level().value, 2);
  EXPECT_EQ(MetaPlant("pa_gone"), nullptr);
  EXPECT_EQ(contexts.meta().warehouse().plants, (OrderedMap<std::string, int32_t>{{"pa_a", 3}}));
  EXPECT_EQ(Count(GameMatcher::Collectable()), 1u);
  EXPECT_EQ(Count(GameMatcher::CollectibleProduct()), 1u);
  std::vector<GameEntity*> orders;
  game.GetGroup(GameMatcher::CustomerOrder()).GetEntities(orders);
  // An unknown order is treated differently from an unknown plant: it is created and then flagged
  // Destroyed. Both orders are therefore still in the group, and the flag tells them apart.
  ASSERT_EQ(orders.size(), 2u);
  EXPECT_FALSE(orders[0]->isDestroyed());
  EXPECT_TRUE(orders[1]->isDestroyed());
  EXPECT_TRUE(log.Contains(" ---- Remove Order ----- Order has plant:pa_gone will be destroyed"));
  // With a record the timer starts at one spawn time.
  EXPECT_FLOAT_EQ(game.spawnPlantTimer().timer, 2.5f);
}

TEST_F(LevelStateTest, AnUnreadableRecordIsSetAsideAndTheWorldStartsNew) {
  store.values["dv_world_main"] = "{not json";
  Enter("dv_world_main");
  EXPECT_TRUE(contexts.game().hasWorld());
  EXPECT_EQ(Count(GameMatcher::Plant()), 0u);
  // The text that could not be parsed is not lost; it moves to a key of its own while the world
  // starts as on a first visit.
  EXPECT_TRUE(store.values.contains("dv_world_main.corrupt"));
}

// A list of the stored record that does not read is left out alone; the
// stored record stays as it was until the player has played, and the first
// write after play keeps it aside.
TEST_F(LevelStateTest, AListThatDoesNotReadIsLeftOutAndTheStoredRecordKeptUntilPlay) {
  struct Case {
    const char* list;
    // Damages the parsed record in place; the test then dumps it back into the store.
    std::function<void(Json&)> spoil;
    size_t plants;
    size_t orders;
  };
  // Each case spoils one list, and the counts show that the other came back. PlayAndLeave's full
  // numbers are two plants and one order, so {0, 1} means that only the board's plants were lost.
  const std::vector<Case> cases = {
      {"objects", [](Json& r) { r["objects"] = 5; }, 0, 1},
      // The first plant reads, the second does not: neither stays.
      {"objects", [](Json& r) { r["objects"][1]["Position"] = "{not json"; }, 0, 1},
      {"activeOrders", [](Json& r) { r["activeOrders"][0]["Order"]["requirements"] = 7; }, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    PlayAndLeave();
    Json record = Stored("dv_world_main");
    c.spoil(record);
    const std::string stored = record.dump();
    store.values["dv_world_main"] = stored;
    // Drops the lines of the first visit, so that the warning checked below must come from this
    // entry.
    log.Clear();

    GameEntity* state = Enter("dv_world_main");
    EXPECT_TRUE(log.Contains("The field " + std::string(c.list) + " of the world record dv_world_main does not read"));
    EXPECT_EQ(Count(GameMatcher::Plant()), c.plants);
    EXPECT_EQ(Count(GameMatcher::AllOf(GameMatcher::CustomerOrder(), GameMatcher::UniqueId())), c.orders);
    EXPECT_EQ(contexts.meta().warehouse().plants, (OrderedMap<std::string, int32_t>{{"pa_a", 3}}));
    Exit(state);
    // Nobody touched the screen, so the exit must leave the stored text exactly as it was,
    // character for character.
    EXPECT_EQ(store.values.at("dv_world_main"), stored);
    EXPECT_FALSE(store.values.contains("dv_world_main.corrupt"));

    // A touch after entry is play: the next write goes ahead, the stored text kept aside.
    state = Enter("dv_world_main");
    Touch();
    Exit(state);
    EXPECT_NE(store.values.at("dv_world_main"), stored);
    ASSERT_TRUE(store.values.contains("dv_world_main.corrupt"));
    EXPECT_EQ(store.values.at("dv_world_main.corrupt"), stored);
    // The next case must begin without a record, or PlayAndLeave would add to a restored world,
    // and a leftover ".corrupt" entry would fail the check for its absence.
    store.values.clear();
  }
}

// A restore step that does not read leaves its one field out, or a value out
// of range is clamped, with one line each: the island itself comes back whole.
TEST_F(LevelStateTest, SessionMetricsThatDoNotFitCostOnlyThemselves) {
  struct Case {
    const char* what;
    std::function<void(Json&)> spoil;
    const char* line;
    int32_t completedOrder;  // as the session comes back
  };
  // 2147483648 is one more than a signed 32-bit counter can hold, so it loads as 2147483647. A
  // value of the wrong type has no nearest number: the whole metrics list is left out and the
  // counter begins at 0.
  const std::vector<Case> cases = {
      {"a counter beyond 32 bits",
       [](Json& r) { r["sessionMetrics"][0]["LevelSession"]["metrics"]["completedOrder"] = 2147483648LL; },
       "The field sessionMetrics[0].LevelSession.metrics.completedOrder of the save record dv_world_main held "
       "2147483648, outside what the game can hold; it was clamped to 2147483647",
       2147483647},
      {"metrics that are no list", [](Json& r) { r["sessionMetrics"] = 5; },
       "The field sessionMetrics of the world record dv_world_main does not read and was left out", 0},
      {"a counter that is no number",
       [](Json& r) { r["sessionMetrics"][0]["LevelSession"]["metrics"]["completedOrder"] = "many"; },
       "The field sessionMetrics of the world record dv_world_main does not read and was left out", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayAndLeave();
    Json record = Stored("dv_world_main");
    c.spoil(record);
    store.values["dv_world_main"] = record.dump();
    log.Clear();

    GameEntity* state = Enter("dv_world_main");
    // The full sentence is matched, including the path to the field, and it must appear exactly
    // once.
    EXPECT_EQ(Lines(c.line), 1);
    // From here on the rest of the record is checked: plants, order, warehouse and plant level
    // must be what PlayAndLeave left.
    EXPECT_EQ(Count(GameMatcher::Plant()), 2u);
    EXPECT_EQ(Count(GameMatcher::AllOf(GameMatcher::CustomerOrder(), GameMatcher::UniqueId())), 1u);
    EXPECT_EQ(contexts.meta().warehouse().plants, (OrderedMap<std::string, int32_t>{{"pa_a", 3}}));
    EXPECT_EQ(MetaPlant("pa_a")->level().value, 3);
    EXPECT_EQ(contexts.game().levelSession().metrics.completedOrder, c.completedOrder);
    EXPECT_FALSE(contexts.game().worldEntity()->isDisableWorldSaving()) << "the entry completed";
    // Counts as play, so that the exit writes a new record to compare with what was loaded.
    Touch();
    Exit(state);
    // Even where the stored metrics were the number 5, the new record again holds a list with one
    // session.
    EXPECT_EQ(Stored("dv_world_main")["sessionMetrics"][0]["LevelSession"]["metrics"]["completedOrder"],
              c.completedOrder)
        << "the next save writes what loaded";
    store.values.clear();
  }
}

// An entry that throws part-way never writes its half-built world over the
// record: neither the saves while it is played nor the exit's.
TEST_F(LevelStateTest, AWorldWhoseEntryDidNotCompleteIsNeverSaved) {
  PlayAndLeave();
  const std::string stored = store.values.at("dv_world_main");

  // Without hero stats the entry stops after the board's plants, before its orders.
  MetaEntity* hero = contexts.meta().heroStatsEntity();
  // Only the mark is removed. The entity and its stats stay, so setting the mark again further
  // down is enough to make the entry work.
  hero->isHeroStats(false);
  log.Clear();
  // Spelled out instead of calling Enter, because the throw would keep Enter from returning the
  // state that Exit needs.
  GameEntity* state = contexts.game().CreateEntity();
  state->isLevelGameState(true);
  state->AddLoadWorld("dv_world_main");
  state->isOnEnteringGameState(true);
  EXPECT_THROW(entering->Execute(), std::logic_error);
  EXPECT_TRUE(log.Contains("The world dv_world_main did not enter completely"));
  EXPECT_EQ(Count(GameMatcher::CustomerOrder()), 0u) << "the half-built world";
  // Tries the ways to a write in turn: play, an explicit save of everything, and the exit. The
  // record must outlast them all unchanged.
  Touch();
  save->SaveAll();
  Exit(state);
  EXPECT_EQ(store.values.at("dv_world_main"), stored);

  hero->isHeroStats(true);
  // With the hero stats back, the untouched record yields the whole world, so the failed entry
  // cost the player nothing.
  state = Enter("dv_world_main");
  EXPECT_EQ(Count(GameMatcher::Plant()), 2u);
  EXPECT_EQ(Count(GameMatcher::AllOf(GameMatcher::CustomerOrder(), GameMatcher::UniqueId())), 1u);
  EXPECT_EQ(contexts.meta().warehouse().plants, (OrderedMap<std::string, int32_t>{{"pa_a", 3}}));
  Exit(state);
}

// Levels, amounts and timers of the world record below their floors load at
// the floor, each with one warning naming the field, and are saved so once
// played (a stock entry that did not read keeps the stored text aside).
TEST_F(LevelStateTest, WorldValuesBelowTheirFloorsAreClampedAndSavedSo) {
  GameEntity* state = Enter("dv_world_main");
  AddBoardPlants();
  contexts.meta().ReplaceWarehouse(OrderedMap<std::string, int32_t>{{"pa_a", 3}, {"pa_b", 1}});
  contexts.game().SetOrderGoldBooster(30, 20);
  Exit(state);
  Json record = Stored("dv_world_main");
  // Three numbers below their floors and one value that is no number. On load -4 becomes 0, the
  // level -1 becomes 1, and -7.5 becomes 0. The text "lots" cannot be clamped, so "pa_c" is
  // missing from the warehouse instead of standing at 0.
  record["warehouse"]["pa_b"] = -4;
  record["warehouse"]["pa_c"] = "lots";
  record["plants"][0]["Level"]["value"] = -1;
  record["doubleOrderGoldBooster"]["OrderGoldBooster"]["remainingTime"] = -7.5;
  store.values["dv_world_main"] = record.dump();
  log.Clear();

  state = Enter("dv_world_main");
  for (const char* field :
       {"warehouse.pa_b", "plants[0].Level.value", "doubleOrderGoldBooster.OrderGoldBooster.remainingTime"})
    EXPECT_EQ(Lines("The field " + std::string(field) + " of the save record dv_world_main held "), 1) << field;
  EXPECT_EQ(contexts.meta().warehouse().plants, (OrderedMap<std::string, int32_t>{{"pa_a", 3}, {"pa_b", 0}}))
      << "an entry that is no amount costs that material alone";
  EXPECT_EQ(Lines("The field warehouse.pa_c of the world record dv_world_main does not read"), 1);
  // The id is taken from the record itself, so the check does not depend on which plant was
  // written first.
  EXPECT_EQ(MetaPlant(record["plants"][0]["UniqueId"]["id"].get<std::string>())->level().value, 1);
  EXPECT_EQ(contexts.game().orderGoldBooster().remainingTime, 0);
  Touch();
  Exit(state);
  EXPECT_EQ(store.values.at("dv_world_main.corrupt"), record.dump());
  // The clamped values are now in the record, so a later entry finds nothing left to correct in
  // them.
  const Json saved = Stored("dv_world_main");
  EXPECT_EQ(saved["warehouse"]["pa_b"], 0);
  EXPECT_EQ(saved["plants"][0]["Level"]["value"], 1);
}

TEST_F(LevelStateTest, ExitStoresTheBoardRefillDateAndRemovesTheLevel) {
  GameEntity* state = Enter("dv_world_main");
  GameContext& game = contexts.game();
  // Nine plants, of which the last two are golden seeds and do not take up the board's limit. That
  // leaves 12 - 7 = 5 free places at 2.5 s each, so the refill date checked below lies 12.5 s
  // ahead.
  for (int i = 0; i < 9; ++i) {
    GameEntity* plant = game.CreateEntity();
    plant->isPlant(true);
    plant->AddConfigId("pa_a");
    plant->isGoldenSeed(i >= 7);
  }
  const DateTime now = LevelRecord::UtcNow();
  // Whatever belongs to the level, made by name as a record would hold it.
  const std::vector<std::string> flagged = {"Board",
                                            "SpeedBoosterNPC",
                                            "CampBuilding",
                                            "Order",
                                            "BoardObject",
                                            "Collectible",
                                            "Butterfly",
                                            "Npc",
                                            "WorldBuilding",
                                            "CombatPowerUp",
                                            "SeaCrate",
                                            "LandCrate",
                                            "PremiumSeaCrate",
                                            "Balloon",
                                            "PremiumLandIsland",
                                            "PirateOfferShip",
                                            "PremiumSeaTrigger",
                                            "Dolphin",
                                            "Magician",
                                            "PremiumLandSpawner",
                                            "Enemy",
                                            "Projectile"};
  // These are gone as soon as the exited system has run, while those in the list above are only
  // flagged and wait for the end of the frame.
  const std::vector<std::string> destroyed = {
      "SpeedBooster", "GoldenBushTimer",       "WorldGoal",       "LandCrateTimer",   "OrderGoldBooster",
      "EnemySpawner", "WorldSpawnTimeBooster", "MagicianSpawner", "DroneNPCCooldown", "HeroBotActivated"};
  // Handles and not plain pointers, because a handle turns false once its entity is destroyed,
  // where a pointer would dangle.
  std::vector<entities::EntityHandle<GameEntity>> kept, gone;
  // An empty object under the component's name is enough to create an entity that has just that
  // component.
  for (const auto& name : flagged) kept.emplace_back(DeserializeEntity<GameEntity>(game, Json{{name, Json::object()}}));
  for (const auto& name : destroyed)
    gone.emplace_back(DeserializeEntity<GameEntity>(game, Json{{name, Json::object()}}));
  GameEntity* world = game.worldEntity();
  GameEntity* hero = game.heroEntity();

  // Exit is not used here, as its EndFrame would remove the flagged entities before their flags
  // can be checked.
  state->isOnExitedGameState(true);
  exited->Execute();
  const DateTime date = contexts.meta().stats().data.dateToFillBoard.at("dv_world_main");
  EXPECT_NEAR(date.SecondsSince(now), 12.5, 1e-3);
  for (size_t i = 0; i < kept.size(); ++i) {
    ASSERT_TRUE(kept[i]) << flagged[i];
    EXPECT_TRUE(kept[i]->isDestroyed()) << flagged[i];
  }
  for (size_t i = 0; i < gone.size(); ++i) EXPECT_FALSE(gone[i]) << destroyed[i];
  EXPECT_TRUE(world->isDestroyed() && hero->isDestroyed());
  EXPECT_TRUE(game.levelSessionEntity()->isDestroyed());
  EXPECT_TRUE(game.spawnPlantTimerEntity()->isDestroyed());
  // The plant kinds and the warehouse live in the meta context and are removed at once, without
  // waiting for the end of the frame.
  EXPECT_EQ(contexts.meta().GetGroup(MetaMatcher::Plant()).count(), 0u);
  EXPECT_FALSE(contexts.meta().hasWarehouse());
  EXPECT_TRUE(store.values.contains("dv_world_main"));
}

TEST_F(LevelStateTest, ABoardThatGrowsWithThePlayerAsksForOneUpgradeTheFrameAfterEntry) {
  OnPlayerLevelTriggerSystem triggers(contexts);
  BoardChangeSystem boardChange(contexts);
  GameEntity* state = Enter("w_island");
  // The trigger system goes first and the board change system answers it, which must leave a
  // single upgrade request.
  triggers.Execute();
  boardChange.Execute();
  EXPECT_EQ(Count(GameMatcher::UpgradeBoard()), 1u);
  Exit(state);
  // The listener belongs to the visited world and has to go with it, or the next world would react
  // to the player's level too.
  EXPECT_EQ(contexts.meta().GetGroup(MetaMatcher::BoardChange()).count(), 0u);

  Enter("w_bare");  // a constant level: no listener
  EXPECT_EQ(contexts.meta().GetGroup(MetaMatcher::BoardChange()).count(), 0u);
}

// Golden-bush rows from level 2; at level 5 a row that grows nothing, at 8
// one whose cycle is too long for any date.
constexpr const char* kLevelStateBushes = R"json({
  "golden_bush": {"GoldenBushConfig": {"chancesResetCron": "0 0 * * *", "levels": [
    {"level": 2, "duration": 10, "amountPerDuration": 4, "maxAmount": 6},
    {"level": 5, "duration": 10, "amountPerDuration": 0, "maxAmount": 6},
    {"level": 8, "duration": 1e300, "amountPerDuration": 4, "maxAmount": 6}]}},
  "w_bushes": {"WorldConfig": {"spawnTime": 2.5, "hasHero": false, "goldenBush": true,
    "boardFuncScript": "#FixedBoard(\"sizeX\":2.5,\"sizeY\":2,\"limit\":12,\"cameraSize\":5)"}},
  "w_bushes_kept": {"WorldConfig": {"spawnTime": 2.5, "hasHero": false, "goldenBush": true, "persist": true,
    "boardFuncScript": "#FixedBoard(\"sizeX\":2.5,\"sizeY\":2,\"limit\":12,\"cameraSize\":5)"}}
})json";

TEST_F(LevelStateTest, TheGoldenBushTimerStartsOnlyWithItsFeatureARowAndAWorldThatHasBushes) {
  // This adds to the fixture's configuration without replacing it; "w_island" below still comes
  // from the first one.
  ASSERT_TRUE(ConfigManager::LoadJsonData(kLevelStateBushes));
  struct Case {
    const char* name;
    const char* world;
    bool unlocked;
    int32_t level;
    bool timer;
  };
  // Each of the first three cases misses exactly one condition of the last, so a failure points at
  // the condition that was ignored. Player level 3 falls between the rows for 2 and 5 and uses the
  // one for 2; level 1 has no row at all.
  for (const Case& c :
       {Case{"locked", "w_bushes", false, 3, false}, Case{"below the first row", "w_bushes", true, 1, false},
        Case{"a world without bushes", "w_island", true, 3, false},
        Case{"unlocked with a row", "w_bushes", true, 3, true}}) {
    contexts.meta().ReplaceMetaFeatureUnlock(c.unlocked ? std::vector<std::string>{MetaFeatures::GOLDEN_BUSH.ID()}
                                                        : std::vector<std::string>{});
    contexts.meta().ReplacePlayerLevel(c.level);
    GameEntity* state = Enter(c.world);
    ASSERT_EQ(contexts.game().hasGoldenBushTimer(), c.timer) << c.name;
    if (c.timer) {
      EXPECT_EQ(contexts.game().goldenBushTimer().timer, 0) << c.name;
    }
    Exit(state);
    EXPECT_FALSE(contexts.game().hasGoldenBushTimer()) << c.name << ": gone with the level";
  }
}

TEST_F(LevelStateTest, TheGoldenBushTimerIsKeptWithItsWorldAndTheFillDateStoredOnExit) {
  ASSERT_TRUE(ConfigManager::LoadJsonData(kLevelStateBushes));
  contexts.meta().ReplaceMetaFeatureUnlock({MetaFeatures::GOLDEN_BUSH.ID()});
  contexts.meta().ReplacePlayerLevel(3);
  // Of the two worlds with bushes only this one has "persist": true, which the return further down
  // relies on.
  GameEntity* state = Enter("w_bushes_kept");
  // Four seconds into a cycle of ten. The value also differs from the 0 of a fresh timer, so the
  // return can tell a restored timer from a new one.
  contexts.game().ReplaceGoldenBushTimer(4);
  GameEntity* seed = contexts.game().CreateEntity();
  seed->isGoldenSeed(true);
  GameEntity* harvested = contexts.game().CreateEntity();
  harvested->isGoldenSeed(true);
  harvested->isDestroyed(true);
  const DateTime now = LevelRecord::UtcNow();
  Exit(state);
  // 30 s to fill the board, 6 s left of this cycle, one more cycle for the
  // other four of six.
  const auto& dates = contexts.meta().stats().data.dateToFillGoldenBushes;
  ASSERT_TRUE(dates.contains("w_bushes_kept"));
  // The board has no plants, so filling it takes 12 * 2.5 = 30 s. Then 10 - 4 = 6 s remain of the
  // running cycle and one full cycle adds 10 s, which makes 46.
  EXPECT_NEAR(dates.at("w_bushes_kept").SecondsSince(now), 46, 1e-3);

  state = Enter("w_bushes_kept");
  ASSERT_TRUE(contexts.game().hasGoldenBushTimer());
  EXPECT_EQ(contexts.game().goldenBushTimer().timer, 4) << "restored, not started again";
  // The restored timer must be the only one; the entry may not start a second beside it.
  EXPECT_EQ(contexts.game().GetGroup(GameMatcher::GoldenBushTimer()).count(), 1u);
  Exit(state);
}

TEST_F(LevelStateTest, ARowThatGrowsNothingStoresNoFillDateAndAFailedDateStillLeavesTheLevel) {
  ASSERT_TRUE(ConfigManager::LoadJsonData(kLevelStateBushes));
  contexts.meta().ReplaceMetaFeatureUnlock({MetaFeatures::GOLDEN_BUSH.ID()});
  // Level 5 selects the row with an amount of 0, level 8 the one with a duration of 1e300.
  for (int32_t level : {5, 8}) {
    // Clears the dates of the previous pass, since both levels use the same world id as key.
    contexts.meta().ReplaceStats(StatsData{});
    contexts.meta().ReplacePlayerLevel(level);
    GameEntity* state = Enter("w_bushes");
    ASSERT_TRUE(contexts.game().hasGoldenBushTimer()) << level;
    GameEntity* world = contexts.game().worldEntity();
    log.Clear();
    // Done by hand because the world's Destroyed flag is checked before the frame ends; the last
    // two lines of the loop then do the rest of Exit's work.
    state->isOnExitedGameState(true);
    exited->Execute();
    EXPECT_FALSE(contexts.meta().stats().data.dateToFillGoldenBushes.contains("w_bushes")) << level;
    EXPECT_TRUE(contexts.meta().stats().data.dateToFillBoard.contains("w_bushes")) << level;
    // A row that grows nothing is an ordinary case and stays silent. Only the date that cannot be
    // represented is logged, and the board's date is stored in both cases.
    EXPECT_EQ(log.Contains("Could not store the golden bush refill date"), level == 8) << level;
    EXPECT_TRUE(world->isDestroyed()) << level;
    EXPECT_FALSE(contexts.game().hasGoldenBushTimer()) << level;
    state->Destroy();
    EndFrame();
  }
}

}  // namespace

namespace {

TEST_F(LevelStateTest, SavedSeaCratesComeBackWholeAndOffThePremiumIsland) {
  GameEntity* state = Enter("dv_world_main");
  GameContext& game = contexts.game();
  const engine::Vec3 island = CreatePremiumLandIslandSystem::GetPosition(game);
  // One crate lies just off the island's centre position, the other far from it, so only the first
  // has to be moved on return.
  for (const engine::Vec3 at : {island + engine::Vec3{0.2f, -0.1f, 0}, engine::Vec3{8, 0, 0}}) {
    GameEntity* crate = game.CreateEntity();
    crate->AddPosition(at);
    // The creation index differs between the two crates, which gives each its own id.
    crate->AddUniqueId("crate_" + std::to_string(crate->creationIndex()));
    crate->isSeaCrate(true);
  }
  Exit(state);
  // A crate saved without its kind comes back as a sea crate, where it was.
  Json record = Stored("dv_world_main");
  ASSERT_EQ(record["crates"].size(), 2u);
  // Without this key the record no longer says what the second entry is; it must still come back
  // among the sea crates.
  record["crates"][1].erase("SeaCrate");
  store.values["dv_world_main"] = record.dump();

  Enter("dv_world_main");
  std::vector<GameEntity*> crates;
  game.GetGroup(GameMatcher::SeaCrate()).GetEntities(crates);
  ASSERT_EQ(crates.size(), 2u);
  for (GameEntity* crate : crates) {
    // The test never gave the crates a prefab, a hero check or a context UI, so these must have
    // been added on entry.
    EXPECT_EQ(crate->prefab().path, SpawnSeaCrateSystem::kPrefab);
    EXPECT_TRUE(crate->hasCheckHeroNearby());
    EXPECT_TRUE(ContextUIExtensions::HasContextUI(*crate, SpawnSeaCrateSystem::kContextUI));
  }
  // Gathered into a list because the checks should hold whichever crate the group returns first.
  std::vector<engine::Vec3> positions{crates[0]->position().value, crates[1]->position().value};
  // The saved offset of (0.2, -0.1) from the island becomes (1.5, 0.8), while the crate at (8, 0)
  // keeps its place.
  EXPECT_NE(std::find(positions.begin(), positions.end(), island + engine::Vec3{1.5f, 0.8f, 0}), positions.end())
      << "moved to the corner of the island's box";
  EXPECT_NE(std::find(positions.begin(), positions.end(), engine::Vec3{8, 0, 0}), positions.end());
}

}  // namespace
