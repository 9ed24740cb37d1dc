// Loading a chapter of 40 tasks with a scene of 40 elements: the tasks from
// the chapter's record, the scene and an entity per element, the completed
// tasks' elements restored and every task's availability; then unloading it
// again. Beside the same round for a chapter of one task.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "game/map/chapters/ChapterSceneElementBehaviour.h"
#include "game/map/chapters/ChapterSystems.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/map/chapters/chapters.ecs.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Concat.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "save/GameSaveData.h"
#include "save/SaveService.h"
#include "save/database/DatabaseService.h"
#include "save/persistence/CorePersistenceService.h"

namespace {

// Tasks in rows of four, each row requiring the one before; the first half
// completed in the record.
std::string ChapterConfig(int tasks) {
  // Builds the JSON by hand; the ids t0, t1 and so on are the ones the save record uses, and e0,
  // e1 and so on are those of the scene elements.
  std::string entries;
  for (int i = 0; i < tasks; ++i) {
    if (i > 0) entries += ",";
    // Task 5 requires t1, while tasks 0 to 3 get an empty requiredTaskIds list.
    entries += "\"t" + std::to_string(i) + "\": {\"completeCost\": 1, \"completeCostCurrency\": \"star\", " +
               "\"requiredTaskIds\": [" + (i >= 4 ? "\"t" + std::to_string(i - 4) + "\"" : std::string()) + "], " +
               "\"sceneElements\": [\"e" + std::to_string(i) + "\"]}";
  }
  return R"({"bench_chapter": {"ChapterConfig": {"scenePrefab": "Scenes/Bench", "tasks": {)" + entries + "}}}}";
}

// The path must equal scenePrefab in the config. The lambda captures the count by value because it
// is called later, when the scene is instantiated, after this function has returned.
void RegisterScene(engine::Engine& engine, int elements) {
  engine.resources().RegisterTemplate("Scenes/Bench", [elements](engine::GameObject* parent) {
    engine::GameObject* root = engine::GameObject::Create("Scene", parent);
    for (int i = 0; i < elements; ++i) {
      engine::GameObject* object = engine::GameObject::Create(engine::Concat("E", std::to_string(i)), root);
      // Lays the elements out eight to a row: element 13 lands at x 5, y 1.
      object->SetLocalPosition(engine::Vec3{static_cast<float>(i % 8), static_cast<float>(i / 8), 0});
      auto* anim = object->AddComponent<engine::Animation>();
      anim->playAutomatically = false;
      // The clip names must match lockedAnimationClip and unlockedAnimationClip below.
      for (const char* clip : {"locked", "unlocked"})
        anim->AddClip(std::make_shared<engine::AnimationClip>(
            clip, std::vector<engine::ClipCurve>{{"", "localScale.x", engine::Curve::Linear(0, 1, 0, 1)}}));
      auto* element = object->AddComponent<ChapterSceneElementBehaviour>();
      // Lower-case "e" plus the index, as in the task's sceneElements; the object's own name uses
      // a capital and is not the id.
      element->id = engine::Concat("e", std::to_string(i));
      element->anim = anim;
      element->lockedAnimationClip = "locked";
      element->unlockedAnimationClip = "unlocked";
      element->orderInSceneAnimation = i;
    }
    return root;
  });
}

// Destroys the entities flagged as Destroyed, so that none carry over into the next round. They
// are collected into a local vector first, since destroying an entity changes the group it came
// from.
void EndFrame(GameContext& game) {
  std::vector<GameEntity*> flagged;
  for (GameEntity* e : game.GetGroup(GameMatcher::Destroyed()).GetEntities(flagged)) e->Destroy();
}

void LoadAndUnload(benchmark::State& state, int tasks) {
  BenchEngine engine{/*withDataDir=*/true};
  Contexts& contexts = Contexts::sharedInstance();
  // Clears whatever an earlier benchmark left in the shared contexts.
  contexts.Reset();
  ConfigManager::LoadJsonData(ChapterConfig(tasks));
  RegisterScene(*engine, tasks);
  DatabaseService database;
  CorePersistenceService core{&database};
  SaveService save{&database, &core};
  save.isGameLaunched = true;
  RenovationSaveData record;
  // Integer division: 40 tasks give t0 to t19 as completed, while the single task of the baseline
  // gives an empty record.
  for (int i = 0; i < tasks / 2; ++i) record.unlockeds.push_back(engine::Concat("t", std::to_string(i)));
  // Stored under the chapter's id before the loop, so every load finds the same progress.
  save.Save("bench_chapter", record, true);
  ActionQueueService queues;
  // Held by pointer so that the systems can be destroyed explicitly below, ahead of the context
  // reset and of the services they point to.
  auto systems = std::make_unique<ChapterSystems>(contexts, ChapterServices{&save, &queues});
  systems->Initialize();
  GameContext& game = contexts.game();
  // Each iteration is a full round that ends unloaded, so the next one can load the same chapter
  // again. The final EndFrame is inside the timing too.
  for (auto _ : state) {
    game.CreateEntity()->AddLoadChapter("bench_chapter");
    systems->Execute();  // the tasks, the scene and its elements
    systems->Execute();  // availability
    systems->Cleanup();
    // The chapter entity exists only once the load has run, so the unload flag cannot be set any
    // earlier.
    game.chapterEntity()->isUnloadChapter(true);
    systems->Execute();
    systems->Cleanup();
    EndFrame(game);
  }
  state.counters["tasks"] = tasks;
  // The reactive systems are deactivated and cleared before the reset, so they no longer collect
  // changes while the contexts are emptied.
  systems->TearDown();
  systems->DeactivateReactiveSystems();
  systems->ClearReactiveSystems();
  systems.reset();
  contexts.Reset();
}

void BM_ChapterLoad40Tasks(benchmark::State& state) { LoadAndUnload(state, 40); }
// Shares the fixed cost of a round with the 40-task run, so the difference divided by 39
// approximates the cost of one more task with its element.
void BM_ChapterLoad1TaskBaseline(benchmark::State& state) { LoadAndUnload(state, 1); }

}  // namespace

BENCHMARK(BM_ChapterLoad40Tasks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChapterLoad1TaskBaseline)->Unit(benchmark::kMicrosecond);
