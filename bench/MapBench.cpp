// The world map in the game as the binary starts it, taken to the map by its
// own request: entering a map of 20 camp areas and 20 buildings (the board,
// an entity and a linked view each, the context widgets, the record read and
// written), beside entering a map of open sea alone; and a map frame with 20
// constructions counting down and 50 "Wood" flights on their way to the camp
// panel, beside the same map idle and the open-sea map's frame. One game
// serves every benchmark, in order:
//   build/bench/isles_bench --benchmark_filter='BM_Map'
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "app/StartupScenes.h"
#include "app/scripting/ScriptFunctionTable.h"
#include "core/config/ConfigManager.h"
#include "core/gamestates/GameStateContextExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Json.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "game/map/map/MapGameStateExtensions.h"
#include "game/map/map/MapGameStateSystems.h"
#include "game/map/map_progression/MapProgressionViewModel.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/map/map_buildings/map_buildings.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneFormat.h"
#include "platform/entities/Group.h"
#include "screens/SceneTypes.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/system/UIManager.h"

namespace {

constexpr int kMapStartFrames = 600;
constexpr int kAreas = 20;
constexpr int kBuildings = 20;
constexpr int kWoodFlights = 50;

std::string BuildingId(int k) { return "map_bench_building_" + std::to_string(k); }

// Camp levels for 20 areas, each listing one bench building, and the
// buildings themselves: free, and long enough to stay under way.
Json BenchConfig() {
  Json levels = Json::array();
  for (int k = 0; k < kAreas; ++k)
    levels.push_back({{"requirement", k == 0 ? 0 : 100},
                      {"maxPlantLevel", 1},
                      {"sprite", "Map#stage_1"},
                      {"rewards", ""},
                      {"buildings", BuildingId(k)}});
  Json config = {{"map_progression", {{"MapProgressionConfig", {{"levels", levels}}}}}};
  for (int k = 0; k < kBuildings; ++k)
    config[BuildingId(k)] = {{"Info", {{"name", BuildingId(k)}, {"description", ""}, {"image", ""}}},
                             {"MapBuildingConfig",
                              {{"unlockLevel", 1},
                               {"buildDuration", 1e9},
                               {"buildCost", 0},
                               {"buildCostCurrency", "gold"},
                               {"buildSkipCost", 5},
                               {"buildSkipCostCurrency", "diamond"},
                               {"createdFuncScript", ""},
                               {"initFuncScript", ""},
                               {"onBuiltFuncScript", ""},
                               {"onTappedFuncScript", ""},
                               {"contextUi", ""}}}};
  return config;
}

// The shipped map's prefab with its areas and buildings copied out to
// `areas` and `buildings` on a grid; with none, the open sea alone.
Json MapPrefab(const Json& shipped, int areas, int buildings) {
  Json prefab = shipped;
  Json& children = prefab["object"]["children"];
  Json area, building, kept = Json::array();
  for (const Json& child : children) {
    const std::string name = child.value("name", "");
    if (name.rfind("Area 1", 0) == 0) area = child;
    if (name.rfind("Building dv_map_building_bazaar", 0) == 0) building = child;
    if (name == "Sea") kept.push_back(child);
  }
  for (int k = 0; k < areas; ++k) {
    Json copy = area;
    const float x = static_cast<float>(k % 4) * 3 - 4.5f, y = static_cast<float>(k / 4) * 3 - 6;
    copy["name"] = "Area " + std::to_string(k + 1);
    copy["position"] = {x, y, 0};
    Json& view = copy["components"][0];
    view["index"] = k + 1;
    view["clouds"] = Json::array();
    for (Json& part : copy["children"]) {
      if (!part.contains("id")) continue;
      const std::string id = "bench_cloud" + std::to_string(k) + "_" + std::to_string(view["clouds"].size());
      part["id"] = id;
      view["clouds"].push_back("#" + id);
    }
    kept.push_back(copy);
  }
  for (int k = 0; k < buildings; ++k) {
    Json copy = building;
    const float x = static_cast<float>(k % 4) * 3 - 3.5f, y = static_cast<float>(k / 4) * 3 - 7;
    copy["name"] = "Building " + BuildingId(k);
    copy["position"] = {x, y, 0};
    Json& view = copy["components"][0];
    view["id"] = BuildingId(k);
    for (const char* field : {"brokenBuilding", "buildingInProgress", "buildingReady", "buildingBuilt"}) {
      const std::string id = view[field].get<std::string>().substr(1) + std::to_string(k);
      view[field] = "#" + id;
    }
    for (Json& part : copy["children"])
      if (part.contains("id")) part["id"] = part["id"].get<std::string>() + std::to_string(k);
    kept.push_back(copy);
  }
  children = kept;
  return prefab;
}

class MapGame {
 public:
  MapGame() : bench_(true) {
    engine::Engine& e = *bench_;
    RegisterStartupScenes(e.scenes());
    format_ = InstallSceneFiles(e);
    ScriptFunctionTable::RegisterAll();
    loaded_ = bench_.error().empty() && e.scenes().Load("Init");
    if (!loaded_) return;
    for (int i = 0; i < kMapStartFrames; ++i) e.Frame();
    std::optional<std::string> shipped = e.resources().LoadText(std::string("Templates/") + kPrefab);
    loaded_ = shipped.has_value() && ConfigManager::LoadJsonData(BenchConfig().dump());
    if (!loaded_) return;
    const Json prefab = Json::parse(*shipped);
    full_ = MapPrefab(prefab, kAreas, kBuildings).dump();
    empty_ = MapPrefab(prefab, 0, 0).dump();
    shown_ = &full_;
    e.resources().RegisterTemplate(kPrefab, [this](engine::GameObject* parent) {
      std::string error;
      return format_->InstantiateText(*shown_, kPrefab, parent, error);
    });
    MetaContext& meta = Contexts::sharedInstance().meta();
    meta.ReplacePlayerLevel(8);
    meta.ReplaceMapProgression(1, 50);
    loaded_ = MapGameStateExtensions::RequestMap(game(), "map") != nullptr;
    for (int i = 0; loaded_ && i < 600 && (!OnMap() || GameStateContextExtensions::IsChangingGameState(game())); ++i)
      e.Frame();
    loaded_ = loaded_ && OnMap();
    for (int i = 0; loaded_ && i < 60; ++i) e.Frame();
    entering_ = std::make_unique<EnteringMapGameStateSystem>(Contexts::sharedInstance());
    exited_ = std::make_unique<ExitedMapGameStateSystem>(Contexts::sharedInstance());
  }

  bool loaded() const { return loaded_; }
  engine::Engine& engine() { return *bench_; }
  GameContext& game() { return Contexts::sharedInstance().game(); }
  size_t Count(const entities::Matcher& matcher) { return game().GetGroup(matcher).count(); }
  bool OnMap() { return game().isMainBoard() && Count(GameMatcher::Board()) == 1; }

  // The map's entities and views gone as leaving takes them, and the
  // board's pooled copy dropped when the next map looks different.
  void Leave(bool full) {
    GameEntity* state = Flagged();
    state->isOnExitedGameState(true);
    exited_->Execute();
    state->Destroy();
    engine().Frame();
    if ((shown_ == &full_) != full) {
      if (engine::GameObject* pooled = SceneObjectPool::Instance().GetSceneObject(kPrefab)) engine().Destroy(pooled);
      shown_ = full ? &full_ : &empty_;
    }
  }
  void Enter() {
    GameEntity* state = Flagged();
    state->isOnEnteringGameState(true);
    entering_->Execute();
    state->Destroy();
  }
  // The map shown `full` or as open sea, settled.
  void Show(bool full) {
    if ((shown_ == &full_) == full && OnMap()) return;
    Leave(full);
    Enter();
    for (int i = 0; i < 30; ++i) engine().Frame();
  }

 private:
  // A state entity the game's own systems never see: flagged here and gone
  // before the next frame.
  GameEntity* Flagged() {
    GameEntity* state = game().CreateEntity();
    state->isMapGameState(true);
    return state;
  }

  static constexpr const char* kPrefab = EnteringMapGameStateSystem::kBoardPrefab;
  BenchEngine bench_;
  std::shared_ptr<engine::SceneFormat> format_;
  bool loaded_ = false;
  std::string full_, empty_;
  const std::string* shown_ = nullptr;
  // Made once the game has started, on the contexts it started with.
  std::unique_ptr<EnteringMapGameStateSystem> entering_;
  std::unique_ptr<ExitedMapGameStateSystem> exited_;
};

MapGame& TheMapGame() { return SharedGame<MapGame>(); }

// Entering the map: the board, its areas, buildings, islands and premium
// land linked to their views, the widgets asked for and the record saved.
void BM_MapEnter(benchmark::State& state) {
  MapGame& game = TheMapGame();
  if (!game.loaded()) return state.SkipWithError("the game did not reach the map");
  const bool full = state.range(0) != 0;
  game.Show(full);
  for (auto _ : state) {
    state.PauseTiming();
    game.Leave(full);
    state.ResumeTiming();
    game.Enter();
  }
  for (int i = 0; i < 30; ++i) game.engine().Frame();  // after the timed loop
  state.counters["areas"] = static_cast<double>(game.Count(GameMatcher::MapArea()));
  state.counters["buildings"] = static_cast<double>(game.Count(GameMatcher::MapBuilding()));
  state.SetLabel(full ? "20 areas, 20 buildings" : "open sea");
}
BENCHMARK(BM_MapEnter)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

enum Frame { kOpenSea = 0, kIdle = 1, kBusy = 2 };

// One map frame: open sea, the full map idle, or the full map with every
// building under construction and the wood of 50 orders in the air.
void BM_MapFrame(benchmark::State& state) {
  MapGame& game = TheMapGame();
  if (!game.loaded()) return state.SkipWithError("the game did not reach the map");
  const auto kind = static_cast<Frame>(state.range(0));
  game.Show(kind != kOpenSea);
  std::vector<GameEntity*> buildings;
  game.game().GetGroup(GameMatcher::MapBuilding()).GetEntities(buildings);
  if (kind == kBusy)
    for (GameEntity* building : buildings)
      if (!building->hasMapBuildingInProgress()) building->AddMapBuildingInProgress(1e9);
  FlyingObjectModule* module = UIManager::IsInitialized() ? UIManager::GetModule<FlyingObjectModule>() : nullptr;
  if (kind == kBusy && module == nullptr) return state.SkipWithError("no flying module");
  std::vector<std::shared_ptr<FlyingObjectData>> wood(kind == kBusy ? kWoodFlights : 0);
  uint64_t started = 0;
  auto topUp = [&] {
    for (auto& flight : wood)
      if (!flight || flight->isDestroyed) {
        flight = std::make_shared<FlyingObjectData>(MapProgressionViewModel::kWoodAsset);
        flight->targetId = MapProgressionViewModel::kWoodTarget;
        flight->layer = "UnderPopups";
        flight->startViewportPosition = {0.3f + 0.01f * static_cast<float>(started % 40), 0.5f, 0};
        module->CreateFlyingObject(flight);
        ++started;
      }
  };
  for (auto _ : state) {
    topUp();
    game.engine().Frame();
  }
  size_t inAir = 0;
  if (const auto* flights =
          module != nullptr ? module->GetFlyingObjectsWithId(MapProgressionViewModel::kWoodAsset) : nullptr)
    for (const auto& flight : *flights) inAir += flight && !flight->isReached ? 1 : 0;
  size_t underWay = 0;
  for (GameEntity* building : buildings) underWay += building->hasMapBuildingInProgress() ? 1 : 0;
  // After the timed loop: the constructions stopped and the last wood landed.
  for (GameEntity* building : buildings)
    if (building->hasMapBuildingInProgress()) building->RemoveMapBuildingInProgress();
  for (int i = 0; i < 240; ++i) game.engine().Frame();
  state.counters["constructions"] = static_cast<double>(underWay);
  state.counters["wood_in_air"] = static_cast<double>(inAir);
  state.SetLabel(kind == kOpenSea ? "open sea"
                 : kind == kIdle  ? "20 areas, 20 buildings, idle"
                                  : "20 constructions, 50 wood flights");
}
BENCHMARK(BM_MapFrame)->Arg(kOpenSea)->Arg(kIdle)->Arg(kBusy);

}  // namespace
