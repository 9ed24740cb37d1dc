/*
 * Checks the script functions that give a world its board, orders and materials, from plain
 * constants to rows picked by level. A script is parsed into a function object; Execute returns
 * the main value and leaves extras, such as the list of materials, in the FunctionData passed in.
 * Functions that depend on a changing level also have a life in the world: EnterWorld sets up a
 * listener entity in the meta context and ExitWorld removes it. The last test covers the booster
 * names in a world's configuration.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/VelkScript.h"
#include "game/world/level/WorldScriptFunctions.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/game/world/orders/orders.ecs.h"
#include "generated/game/world/triggers/triggers.ecs.h"
#include "platform/entities/Group.h"
#include "support/EngineFixture.h"

namespace {

using MaterialList = OrderedMap<std::string, bool>;
using UnlockLevels = OrderedMap<std::string, int32_t>;

// The rows differ in limit (4, 8, 12), so a test can tell from that number which row it got. The
// four plants share a tag and unlock at levels 1, 3, 5 and 7.
constexpr const char* kWorldScriptFunctionsConfig = R"({
  "board_rows": {"BoardConfig": {"levels": [
    {"size": {"x": 1, "y": 1}, "limit": 4, "cameraSize": 4},
    {"size": {"x": 2, "y": 1.5}, "limit": 8, "cameraSize": 5},
    {"size": {"x": 3, "y": 2}, "limit": 12, "cameraSize": 6}]}},
  "order_rows": {"OrderConfig": {"levels": [{"orderMinReq": 1}, {"orderMinReq": 2}]}},
  "a": {"PlantConfig": {"spawnChance": 1, "unlockLevel": 1}, "Tag": {"tags": "main"}},
  "b": {"PlantConfig": {"spawnChance": 1, "unlockLevel": 3}, "Tag": {"tags": "main"}},
  "c": {"PlantConfig": {"spawnChance": 1, "unlockLevel": 5}, "Tag": {"tags": "main"}},
  "d": {"PlantConfig": {"spawnChance": 1, "unlockLevel": 7}, "Tag": {"tags": "main"}}
})";

class WorldScriptFunctionsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    // Registration comes before any Parse, which looks functions up by these names.
    VelkScript::Registry().AddFunction<GetPlayerLevelVSF>("GetPlayerLevel");
    VelkScript::Registry().AddFunction<GetBoardByLevelVSF>("GetBoardByLevel");
    VelkScript::Registry().AddFunction<GetOrderByLevelVSF>("GetOrderByLevel");
    VelkScript::Registry().AddFunction<RandomMaterialsVSF>("RandomMaterials");
    VelkScript::Registry().AddFunction<RandomMaterialByLevelVSF>("RandomMaterialByLevel");
    VelkScript::Registry().AddFunction<FixedMaterialVSF>("FixedMaterial");
    VelkScript::Registry().AddFunction<FixedBoardVSF>("FixedBoard");
    VelkScript::Registry().AddFunction<FixedOrderVSF>("FixedOrder");
    ASSERT_TRUE(ConfigManager::LoadJsonData(kWorldScriptFunctionsConfig));
    // Makes the one entity that the meta context holds at the start; the listener test counts on
    // that.
    contexts.meta().SetPlayerLevel(1);
  }
  void TearDown() override {
    contexts.Reset();
    EngineTest::TearDown();
  }

  static std::shared_ptr<AbstractVelkScriptFunction> Parse(const std::string& text) {
    return VelkScript::ParseFunction(text);
  }

  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(WorldScriptFunctionsTest, BoardAndOrderRowsCountFromOneAndClampToTheTable) {
  struct Case {
    int level;
    std::optional<int> offset;
    int limit;
  };
  // Level and offset are added, then clamped to rows 1 to 3: 3 + 1 = 4 gives the last row with
  // limit 12, and 1 - 3 = -2 gives the first with limit 4.
  for (const Case& c :
       std::vector<Case>{{3, 1, 12}, {2, std::nullopt, 8}, {9, std::nullopt, 12}, {0, std::nullopt, 4}, {1, -3, 4}}) {
    auto script = Parse("#GetBoardByLevel(\"configId\":\"board_rows\",\"level\":" + std::to_string(c.level) + ")");
    FunctionData data;
    // The offset comes from the caller's data and not from the script text, and a missing one
    // leaves the level as it is.
    if (c.offset) data.args.Set("level_offset", *c.offset);
    EXPECT_EQ(script->Execute(&data).As<BoardLevelData>().limit, c.limit) << c.level;
  }
  EXPECT_EQ(Parse(R"(#GetOrderByLevel("configId":"order_rows","level":5))")
                ->Execute(nullptr)
                .As<OrderLevelData>()
                .orderMinReq,
            2);
  // Clamping covers levels outside the table, but a missing table is an error.
  EXPECT_THROW(Parse(R"(#GetBoardByLevel("configId":"nowhere","level":1))")->Execute(nullptr), std::out_of_range);
}

TEST_F(WorldScriptFunctionsTest, RandomMaterialsUnlocksTheFirstLevelIdsAndDrawsOnlyFromThem) {
  auto script = Parse(R"(#RandomMaterials("ids":["a","b","c","d"],"materialLevel":3,"level":2,"vfx":"Fx/Spawn"))");
  FunctionData data;
  // Asking is done by reading: the call creates the empty entry, and the function fills it because
  // it finds it there.
  data.GetReturnData<UnlockLevels>("unlock_levels");
  std::set<std::string> drawn;
  // Two ids can be drawn, so 40 draws that miss one of them are practically out of the question,
  // while a locked id would show up as an extra member.
  for (int i = 0; i < 40; ++i) drawn.insert(script->Execute(&data).As<std::string>());
  // Here "level" counts places in the list, so b is open at level 2 although its own configuration
  // says 3.
  EXPECT_EQ(drawn, (std::set<std::string>{"a", "b"}));
  const auto& list = data.GetReturnData<MaterialList>("material_list");
  EXPECT_EQ(list, (MaterialList{{"a", true}, {"b", true}, {"c", false}, {"d", false}}));
  // The reported levels are also places in the list: c gets 3, not the 5 of its configuration.
  EXPECT_EQ(data.GetReturnData<UnlockLevels>("unlock_levels"), (UnlockLevels{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}}));
  EXPECT_EQ(data.GetReturnData<int32_t>("initial_level"), 3);
  EXPECT_EQ(data.GetReturnData<std::string>("vfx"), "Fx/Spawn");
  // Unasked, no unlock levels are reported.
  FunctionData plain;
  script->Execute(&plain);
  // The lookup uses Find, since GetReturnData would create the very entry whose absence is being
  // tested.
  EXPECT_EQ(plain.returnData.Find("unlock_levels"), nullptr);
  // Without an effect the spawner gets none to show.
  FunctionData noEffect;
  Parse(R"(#RandomMaterials("ids":["a"],"materialLevel":1,"level":1))")->Execute(&noEffect);
  EXPECT_EQ(noEffect.returnData.Find("vfx"), nullptr);
}

TEST_F(WorldScriptFunctionsTest, RandomMaterialsLeavesOutAKindWithoutConfiguration) {
  FunctionData data;
  const std::string drawn =
      Parse(R"(#RandomMaterials("ids":["zz","a"],"materialLevel":1,"level":2))")->Execute(&data).As<std::string>();
  // The unknown id is dropped from the list and cannot be drawn; the call goes on with the rest
  // and logs what it left out.
  EXPECT_EQ(drawn, "a");
  EXPECT_EQ(data.GetReturnData<MaterialList>("material_list"), (MaterialList{{"a", true}}));
  EXPECT_TRUE(log.Contains("RandomMaterials: no plant configuration zz; left out"));
}

TEST_F(WorldScriptFunctionsTest, RandomMaterialByLevelListsTheTagUnlockedByUnlockLevel) {
  FunctionData data;
  const std::string drawn =
      Parse(R"(#RandomMaterialByLevel("tag":"main","level":5))")->Execute(&data).As<std::string>();
  // The limit is included: c unlocks at 5 and is open at level 5, while d needs 7.
  EXPECT_TRUE(drawn == "a" || drawn == "b" || drawn == "c") << drawn;
  const auto& list = data.GetReturnData<MaterialList>("material_list");
  // Locked plants stay in the list with false, so a reader can see what is still to come.
  EXPECT_EQ(list.size(), 4u);
  EXPECT_TRUE(list.at("a") && list.at("b") && list.at("c"));
  EXPECT_FALSE(list.at("d"));
}

TEST_F(WorldScriptFunctionsTest, FixedFunctionsGiveTheirConstants) {
  FunctionData data;
  const std::string material = Parse(R"(#FixedMaterial("ids":["a","b"]))")->Execute(&data).As<std::string>();
  EXPECT_TRUE(material == "a" || material == "b");
  // There is no level to compare with, so every id is listed as unlocked.
  EXPECT_EQ(data.GetReturnData<MaterialList>("material_list"), (MaterialList{{"a", true}, {"b", true}}));
  EXPECT_EQ(data.returnData.Find("vfx"), nullptr);

  const auto board =
      Parse(R"(#FixedBoard("sizeX":2.5,"sizeY":2,"limit":12,"cameraSize":5))")->Execute(nullptr).As<BoardLevelData>();
  EXPECT_EQ(board.size, (engine::Vec2{2.5f, 2}));
  EXPECT_EQ(board.limit, 12);
  // An argument that the script leaves out comes back as 0, here and for blockerMp below.
  EXPECT_EQ(board.goldenSeedChance, 0);
  const auto order = Parse(R"(#FixedOrder("orderMinReq":1,"orderMaxReq":3,"orderMinType":1,"orderMaxType":2,
                                          "richTraderChance":0.5,"xpMultiplier":4))")
                         ->Execute(nullptr)
                         .As<OrderLevelData>();
  EXPECT_EQ(order.orderMaxReq, 3);
  EXPECT_EQ(order.richTraderChance, 0.5f);
  EXPECT_EQ(order.blockerMp, 0);
}

TEST_F(WorldScriptFunctionsTest, ADynamicLevelKeepsAListenerFromEntryToExitAndAConstantOneNone) {
  auto dynamic = Parse(R"(#GetBoardByLevel("configId":"board_rows","level":#GetPlayerLevel()))");
  // Cast to the concrete class to reach its listener; the later cases manage with the WorldVSF
  // base, which is enough to enter and exit.
  auto& board = dynamic_cast<GetBoardByLevelVSF&>(*dynamic);
  board.EnterWorld();
  MetaEntity* listener = board.listener.Get();
  ASSERT_NE(listener, nullptr);
  EXPECT_TRUE(listener->isBoardChange() && listener->isEventTrigger());
  EXPECT_EQ(listener->onPlayerLevelTrigger().level, -1);
  board.ExitWorld();
  // The reference follows the life of the entity and reads as null once ExitWorld has destroyed
  // it.
  EXPECT_EQ(board.listener.Get(), nullptr);
  EXPECT_EQ(contexts.meta().GetGroup(MetaMatcher::BoardChange()).count(), 0u);

  auto materials = Parse(R"(#RandomMaterials("ids":["a"],"materialLevel":1,"level":#GetPlayerLevel()))");
  dynamic_cast<WorldVSF&>(*materials).EnterWorld();
  // A material function marks its listener with another flag than a board function does, so that a
  // level change can be told apart by what it affects.
  EXPECT_EQ(contexts.meta().GetGroup(MetaMatcher::MaterialChange()).count(), 1u);
  dynamic_cast<WorldVSF&>(*materials).ExitWorld();

  auto constant = Parse(R"(#GetBoardByLevel("configId":"board_rows","level":4))");
  dynamic_cast<WorldVSF&>(*constant).EnterWorld();
  // A total of 1 also proves that both earlier listeners are gone; a constant level can never
  // change, so it needs none.
  EXPECT_EQ(contexts.meta().count(), 1u);  // the player level only
  dynamic_cast<WorldVSF&>(*constant).ExitWorld();
  EXPECT_EQ(contexts.meta().count(), 1u);
}

TEST_F(WorldScriptFunctionsTest, BoostersOfAWorldSkipEmptyPartsAndRefuseUnknownNames) {
  struct Case {
    const char* text;
    int flags;
    bool fails;
  };
  int n = 0;
  // The names combine as bits. All three give 7, and without DoubleSeed 5 is left, so that one is
  // worth 2. Spaces around a name are trimmed, and blank parts between commas are skipped.
  for (const Case& c : std::vector<Case>{{"SeedRain,DoubleSeed,Giant", 7, false},
                                         {" SeedRain, ,Giant,", 5, false},
                                         {"", 0, false},
                                         {"SeedRian", 0, true}}) {
    // A new id for each case keeps its record apart from those loaded before.
    const std::string id = "world_" + std::to_string(n++);
    const std::string record = "{\"" + id + "\": {\"WorldConfig\": {\"boosters\": \"" + c.text + "\"}}}";
    if (c.fails) {
      // A misspelt name fails while the data is loaded, before anyone asks for the world's
      // configuration.
      EXPECT_THROW(ConfigManager::LoadJsonData(record), std::invalid_argument) << c.text;
    } else {
      ConfigManager::LoadJsonData(record);
      EXPECT_EQ(static_cast<int>(ConfigManager::GetConfig(id)->worldConfig().activeBoosters), c.flags) << c.text;
    }
  }
}

}  // namespace
