#pragma once

#include <memory>
#include <string>

#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "framework/script/VelkScript.h"
#include "game/core/config/ConfigManager.h"
#include "game/core/stats/HeroStatTypes.h"
#include "game/core/stats/UnitStatExtensions.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/core/common/common.ecs.h"
#include "generated/game/core/player_level/player_level.ecs.h"
#include "generated/game/core/stats/stats.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneFormat.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/EntityLink.h"
#include "screens/SceneTypes.h"
#include "services/engagement/time/ITimeService.h"
#include "support/EngineFixture.h"

namespace island_test {

// A clock that stands still until a test moves it.
class FixedClock final : public ITimeService {
 public:
  DateTime now = DateTime::FromUnixSeconds(1767225600);
  void OnInit() override {}
  void OnDestroy() override {}
  ServiceStatus GetStatus() override { return ServiceStatus::INITIALIZED; }
  void AddTimeStatusChangedListener(const Event<TimeStatus>::Handler&) override {}
  void RemoveTimeStatusChangedListener(const Event<TimeStatus>::Handler&) override {}
  DateTime Now() override { return now; }
  DateTime UtcNow() override { return now; }
  float DeltaTime() override { return 0; }
  bool IsTimeSynced() override { return true; }
  void Reset() override {}
};

// The template files and every type the island's templates use.
inline std::shared_ptr<engine::SceneFormat> InstallTemplates(engine::Engine& engine) {
  auto format = InstallSceneFiles(engine);
  return format;
}

// The plant kind named by `id`; with `vfx`, the spawn text's asset too.
class TestPlant final : public AbstractVelkScriptFunction {
 public:
  std::string id;
  std::string vfx;
  ScriptValue Execute(FunctionData* data) const override {
    if (data != nullptr && !vfx.empty()) data->returnData.Set("vfx", vfx);
    return ScriptValue(id);
  }

 protected:
  void DescribeFields(ScriptFields& fields) override { fields.Add("id", id).Add("vfx", vfx); }
};

// A board row of the given half size and limit.
class TestBoard final : public AbstractVelkScriptFunction {
 public:
  float sizeX = 0, sizeY = 0;
  int32_t limit = 0;
  ScriptValue Execute(FunctionData*) const override {
    BoardLevelData row;
    row.size = {sizeX, sizeY};
    row.limit = limit;
    return ScriptValue::Make<BoardLevelData>(row);
  }

 protected:
  void DescribeFields(ScriptFields& fields) override {
    fields.Add("sizeX", sizeX).Add("sizeY", sizeY).Add("limit", limit);
  }
};

// Two plant kinds with progress, the hero's stats, a world on them and its
// main board at (0, -1.5) with land half size (2.5, 2) and sea 4, on the
// shared contexts of a headless engine.
class IslandTest : public testing_support::EngineTest {
 protected:
  static constexpr const char* kConfig = R"json({
    "player_level_data": {"PlayerLevelConfig": {"levels": [{"requiredXp": 10}, {"requiredXp": 20}, {"requiredXp": 30}]}},
    "pa_a": {"PlantConfig": {"timeToGrow": 4, "harvestTimes": [2, 3], "harvestYields": [1, 5], "spawnChance": 1,
                              "upgradeCosts": [10, 20]},
             "Prefab": {"path": "Prefabs/Plants/A"}, "Tappable": {}},
    "pa_b": {"PlantConfig": {"timeToGrow": 8, "harvestTimes": [1], "spawnChance": 3},
             "Prefab": {"path": "Prefabs/Plants/B"}, "Draggable": {}},
    "world": {"WorldConfig": {"spawnPlantFuncScript": "#TestPlant(\"id\":\"pa_a\")",
                              "boardFuncScript": "#TestBoard(\"sizeX\":3,\"sizeY\":2.5,\"limit\":14)"}}
  })json";

  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    VelkScript::AddFunction<TestPlant>("TestPlant");
    VelkScript::AddFunction<TestBoard>("TestBoard");
    ConfigManager::LoadJsonData(kConfig);
    for (const char* id : {"pa_a", "pa_b"}) {
      MetaEntity* kind = meta().CreateEntity();
      kind->AddUniqueId(id);
      kind->isPlant(true);
      kind->AddLevel(1);
    }
    meta().SetPlayerLevel(1);
    hero = meta().CreateEntity();
    hero->AddUnitStats({});
    hero->isHeroStats(true);
    SetStat(HeroStatTypes::SPAWN_TIME, 4);
    SetStat(HeroStatTypes::BOARD_LIMIT, 12);
    game().SetWorld("world");
    board = game().CreateEntity();
    board->AddPosition({0, -1.5f, 0});
    board->AddBoard({2.5f, 2}, 4);
    board->isMainBoard(true);
  }
  void TearDown() override {
    contexts.Reset();
    EngineTest::TearDown();
  }

  void SetStat(const StatAttribute& stat, double value) {
    UnitStatExtensions::SetBaseValue(hero->unitStats(), stat, value);
  }
  // An entity whose "view" is a collider of radius 0.1 at `at`, so the
  // world queries find it.
  GameEntity* Linked(engine::Vec3 at) {
    GameEntity* e = game().CreateEntity();
    e->AddPosition(at);
    engine::GameObject* o = engine::GameObject::Create("view");
    o->SetPosition(at);
    o->AddComponent<physics::CircleCollider2D>()->radius = 0.1f;
    o->AddComponent<physics::EntityLink>()->Link(e);
    return e;
  }
  GameContext& game() { return contexts.game(); }
  MetaContext& meta() { return contexts.meta(); }
  void SetDelta(float seconds) {
    engine().time().deltaTime = seconds;
    engine().time().unscaledDeltaTime = seconds;
  }

  Contexts& contexts = Contexts::sharedInstance();
  MetaEntity* hero = nullptr;
  GameEntity* board = nullptr;
};

}  // namespace island_test
