/*
 * Shared ground for the building unlock tests: a small set of worlds, a reward script that leaves
 * a trace, and a fixture that puts both on the shared contexts. The unlock tables name the reward
 * function in their script strings, so it is registered under that name during set-up. Tests then
 * choose a world, a level and points through Enter and read the outcome from the progression
 * component and the recorded sources.
 */
#pragma once

#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "framework/script/VelkScript.h"
#include "framework/utils/OrderedMap.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/island/building_unlocks/building_unlocks.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "support/EngineFixture.h"

namespace building_unlock_test {

// A reward of `amount` gold and, when `item` is set, that item; remembers
// the source of every granting call.
class TestReward final : public AbstractVelkScriptFunction {
 public:
  // Static because the script system makes its own instances; it outlives a test and has to be
  // cleared in set-up.
  static inline std::vector<std::string> grantedSources;
  double amount = 0;
  std::string item;
  ScriptValue Execute(FunctionData* data) const override {
    if (data == nullptr) return {};
    // Adds to what earlier rewards in the same data have put there, so two calls with 40 and 2
    // gold give 42.
    data->GetReturnData<OrderedMap<std::string, double>>(RewardKeys::kCurrencies)["gold"] += amount;
    if (!item.empty()) data->GetReturnData<std::vector<RewardItem>>(RewardKeys::kItems).push_back({item, {}, {}});
    // A sandbox call still fills in the return data but leaves no source, which lets a test tell a
    // preview from a grant.
    if (!data->isSandbox) grantedSources.push_back(data->source);
    return {};
  }

 protected:
  // These names are the argument names used in the config's script strings.
  void DescribeFields(ScriptFields& fields) override { fields.Add("amount", amount).Add("item", item); }
};

// Three worlds: "auto" with rows (any, 3, 4, 6) and
// an island level, "manual" with rows (any, 3, 3) whose buildings are "",
// "camp", "camp", "dock", and "plain" without a table.
inline constexpr const char* kConfig = R"json({
    "it_totem": {"ItemConfig": {"type": "Totem"}},
    "it_sword": {"ItemConfig": {"type": "Weapon"}},
    "auto": {"WorldConfig": {"buildingData": "auto_rows"}, "LevelConfig": {}},
    "manual": {"WorldConfig": {"buildingData": "manual_rows"}},
    "plain": {"WorldConfig": {}},
    "auto_rows": {"BuildingUnlockConfig": {"isAuto": true, "unlocks": [
      {"requirement": 0, "maxPlantLevel": 2},
      {"requirement": 3, "buildingId": "camp", "maxPlantLevel": 3},
      {"requirement": 4, "maxPlantLevel": 4},
      {"requirement": 6, "buildingId": "camp", "maxPlantLevel": 5}]}},
    "manual_rows": {"BuildingUnlockConfig": {"isAuto": false, "unlocks": [
      {"requirement": 0, "maxPlantLevel": 2, "featureUnlocks": {"Icons#boat": "Boat"}},
      {"requirement": 3, "buildingId": "camp", "maxPlantLevel": 3, "rewards": "#TestReward(\"amount\":40,\"item\":\"it_totem\") #TestReward(\"amount\":2,\"item\":\"it_sword\")"},
      {"requirement": 3, "buildingId": "camp", "maxPlantLevel": 4, "rewards": "#TestReward(\"amount\":7)"},
      {"requirement": 5, "buildingId": "dock", "maxPlantLevel": 6}]}}
  })json";

// The worlds of kConfig on the shared contexts.
class BuildingUnlockTest : public testing_support::EngineTest {
 protected:
  // The contexts are a singleton that outlasts each test, so they are reset here as well as in
  // TearDown.
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    TestReward::grantedSources.clear();
    VelkScript::AddFunction<TestReward>("TestReward");
    ConfigManager::LoadJsonData(kConfig);
  }
  void TearDown() override {
    contexts.Reset();
    EngineTest::TearDown();
  }

  // Set adds a component and Replace changes an existing one, so both are chosen by what is
  // present; a test may call Enter repeatedly or after removing the progression. Levels count from
  // 1 while rows count from 0, so the price of leaving level 1 is the requirement of row 1, which
  // is 3 in both tables.
  void Enter(const std::string& world, int32_t level, double points) {
    if (game().hasWorld())
      game().ReplaceWorld(world);
    else
      game().SetWorld(world);
    if (meta().hasBuildingUnlockProgression())
      meta().ReplaceBuildingUnlockProgression(level, points);
    else
      meta().SetBuildingUnlockProgression(level, points);
  }
  // The progression has to exist, so Enter comes first.
  const BuildingUnlockProgressionComponent& Progress() { return meta().buildingUnlockProgression(); }

  GameContext& game() { return contexts.game(); }
  MetaContext& meta() { return contexts.meta(); }

  Contexts& contexts = Contexts::sharedInstance();
};

}  // namespace building_unlock_test
