#pragma once

#include <memory>
#include <string>

#include "core/stats/HeroStatTypes.h"
#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "services/engagement/time/ITimeService.h"
#include "support/EngineFixture.h"

namespace engine {
class SceneFormat;
}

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
std::shared_ptr<engine::SceneFormat> InstallTemplates(engine::Engine& engine);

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

  void SetUp() override;
  void TearDown() override;

  void SetStat(const StatAttribute& stat, double value);
  // An entity whose "view" is a collider of radius 0.1 at `at`, so the
  // world queries find it.
  GameEntity* Linked(engine::Vec3 at);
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
