// A harvest frame of the home island with 100 tasks of every kind: ten
// plants harvested and gold earned reach the trackers, which replace the
// counting tasks, and a set's view listens to every task change (the
// baseline: the same frame with no tasks). The same frame again with the
// tasks popup open in the real UI scene, its pages' rows listening too and
// the UI laid out after.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchEngine.h"
#include "app/scripting/ScriptFunctionTable.h"
#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "game/tasks/tasks/TaskSetExtensions.h"
#include "game/tasks/tasks/TaskSystems.h"
#include "game/tasks/tasks/TaskViewModels.h"
#include "generated/ConfigEntity.h"
#include "generated/GameCleanupSystems.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaCleanupSystems.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/QuestEventSystems.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/world/collectibles/collectibles.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/GameObject.h"
#include "screens/SceneTypes.h"
#include "tests/support/Currencies.h"
#include "ui/registry/UIViews.h"

namespace {

// Tasks made per entry of kScripts. With 16 scripts that comes to 1,600 tasks in the set.
constexpr int kTasksPerKind = 100;
constexpr int kHarvested = 10;

// One script per task kind. The quotes are escaped twice because the text is pasted into a JSON
// string: the literal leaves \" in the config, and the JSON parser turns that into a plain quote.
// The two kinds this frame feeds, gold earned and material harvested, have a target of
// 1,000,000,000. At 10 per frame they would need 100 million frames to finish, so they keep
// counting for the whole run.
constexpr const char* kScripts[] = {"#ActivateBoostersTask(\\\"amount\\\":50)",
                                    "#CollectMaterialTask(\\\"amount\\\":50)",
                                    "#CollectUniqueItemTask(\\\"amount\\\":50)",
                                    "#CompleteEventStagesTask(\\\"amount\\\":50)",
                                    "#CompleteOrdersTask(\\\"amount\\\":50)",
                                    "#EarnCurrencyTask(\\\"amount\\\":1000000000,\\\"currency\\\":\\\"gold\\\")",
                                    "#HarvestMaterialTask(\\\"amount\\\":1000000000)",
                                    "#LevelUpTask(\\\"amount\\\":50)",
                                    "#LoginTask(\\\"amount\\\":50)",
                                    "#OpenGameTask(\\\"amount\\\":50)",
                                    "#ReachDungeonLevelTask(\\\"level\\\":50)",
                                    "#ReachLevelTask(\\\"level\\\":50)",
                                    "#SpendCurrencyTask(\\\"amount\\\":50,\\\"currency\\\":\\\"gold\\\")",
                                    "#UpgradeItemTask(\\\"amount\\\":50)",
                                    "#UpgradeItemTypeToLevelTask(\\\"level\\\":50,\\\"type\\\":\\\"weapon\\\")",
                                    "#UpgradeMaterialTask(\\\"amount\\\":50)"};

// The world and systems for one harvest frame. It works on the shared Contexts and resets them at
// both ends, so only one may exist at a time. It also creates a GameObject, so a BenchEngine must
// be alive before it and outlast it.
class HarvestFrame {
 public:
  explicit HarvestFrame(bool withTasks) {
    contexts.Reset();
    ScriptFunctionTable::RegisterAll();
    std::string config = R"({"dv_daily_tasks": {"TasksConfig": {"tasks": [)";
    std::string tasks;
    // Builds two pieces of JSON in one pass: the set's id list and one config object per task. The
    // first id has no comma before it, while the task objects always start with one because they
    // follow the closed dv_daily_tasks object. For kind 1 the pieces are ,"bench_task_1" and
    // ,"bench_task_1": {"TaskConfig": ...}.
    for (size_t kind = 0; kind < std::size(kScripts); ++kind) {
      const std::string id = "bench_task_" + std::to_string(kind);
      config += (kind ? ",\"" : "\"") + id + "\"";
      tasks += ",\"" + id + "\": {\"TaskConfig\": {\"script\": \"" + kScripts[kind] + "\"}}";
    }
    config += "]}}" + tasks + "}";
    ConfigManager::LoadJsonData(config);
    MetaContext& meta = contexts.meta();
    testing_support::MakeCurrency(contexts, "gold", 0);
    meta.SetPlayerLevel(1);
    contexts.game().SetWorld("dv_world_main");
    // The set is created in the baseline too, only left without tasks, so that the view has
    // something to bind to in both cases.
    MetaEntity* set = meta.CreateEntity();
    set->AddUniqueId("dv_daily_tasks");
    set->AddTaskSet(std::nullopt);
    if (withTasks)
      for (int copy = 0; copy < kTasksPerKind; ++copy)
        for (size_t kind = 0; kind < std::size(kScripts); ++kind)
          TaskSetExtensions::CreateTask("bench_task_" + std::to_string(kind), std::string("dv_daily_tasks"), 0);
    // The systems are initialised after the tasks are in the world, so start-up over 1,600 tasks
    // stays out of the timed loop.
    systems = std::make_unique<TaskSystems>(contexts);
    systems->Initialize();
    events = std::make_unique<QuestEventSystems>(contexts);
    gameCleanup = std::make_unique<GameCleanupSystems>(contexts);
    metaCleanup = std::make_unique<MetaCleanupSystems>(contexts);
    view = engine::GameObject::Create("TasksView")->AddComponent<TaskSetViewModel>();
    view->Initialize(set);
  }
  // The view lets go of the set while its entity still exists, then the systems are torn down, and
  // only then are the contexts emptied.
  ~HarvestFrame() {
    view->Destroy();
    systems->TearDown();
    contexts.Reset();
  }

  // Plays one frame: first the game's changes, then the systems that react to them. It leaves the
  // tasks in place, so it can be repeated.
  void Run() {
    GameContext& game = contexts.game();
    for (int i = 0; i < kHarvested; ++i) {
      GameEntity* plant = game.CreateEntity();
      plant->isPlant(true);
      plant->isMaterialHarvested(true);
      // Flagged as destroyed from the start, so each plant is meant to last for one Run and not
      // pile up over the iterations.
      plant->isDestroyed(true);
    }
    CurrencyExtensions::AddCurrency(contexts.meta(), "gold", 10, CurrencyEventData{"harvest", ""});
    // The order matters: the task and event systems must see this frame's flags and currency
    // change before the two cleanup systems run.
    systems->Execute();
    events->Execute();
    gameCleanup->Execute();
    metaCleanup->Execute();
  }

 private:
  Contexts& contexts = Contexts::sharedInstance();
  std::unique_ptr<TaskSystems> systems;
  std::unique_ptr<QuestEventSystems> events;
  std::unique_ptr<GameCleanupSystems> gameCleanup;
  std::unique_ptr<MetaCleanupSystems> metaCleanup;
  // Not owned here; the component belongs to the GameObject it was added to.
  TaskSetViewModel* view = nullptr;
};

void Frame(benchmark::State& state, bool withTasks) {
  // Declared before the frame so that it is destroyed after it; the frame's destructor still uses
  // the view.
  BenchEngine engine;
  HarvestFrame frame(withTasks);
  for (auto _ : state) frame.Run();
}

void FrameWithPopup(benchmark::State& state, bool withTasks) {
  BenchEngine engine;
  InstallSceneFiles(*engine);
  if (!engine->scenes().Load("UI")) {
    state.SkipWithError("the UI scene did not load");
    return;
  }
  {
    // The inner scope ends the frame's life while the engine and the loaded scene are still there.
    HarvestFrame frame(withTasks);
    UIViews::Popup::Tasks.Show();
    // Opening the popup is given 30 frames outside the timed loop, so that its appearance is not
    // measured.
    for (int f = 0; f < 30; ++f) engine->Frame();
    for (auto _ : state) {
      frame.Run();
      // Runs after the harvest so that the UI handles the changes the trackers have just made.
      engine->Frame();
    }
    // The popup closes while the task set still exists, because the contexts are reset as soon as
    // this scope ends.
    UIViews::Popup::Tasks.Hide();
    for (int f = 0; f < 30; ++f) engine->Frame();
    UIViews::Popup::Tasks.ClearShown();
  }
}

void BM_HarvestFrameWithTasksOfEveryKind(benchmark::State& state) { Frame(state, true); }
void BM_HarvestFrameWithoutTasks(benchmark::State& state) { Frame(state, false); }
void BM_HarvestFrameWithTasksOfEveryKindPopupOpen(benchmark::State& state) { FrameWithPopup(state, true); }
// Baseline of the open popup: its pages bound to a set with no tasks.
void BM_HarvestFrameWithoutTasksPopupOpen(benchmark::State& state) { FrameWithPopup(state, false); }

}  // namespace

BENCHMARK(BM_HarvestFrameWithoutTasks);
BENCHMARK(BM_HarvestFrameWithTasksOfEveryKind);
BENCHMARK(BM_HarvestFrameWithoutTasksPopupOpen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HarvestFrameWithTasksOfEveryKindPopupOpen)->Unit(benchmark::kMicrosecond);
