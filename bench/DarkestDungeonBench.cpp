// The darkest dungeon's door draw over twelve room types, each behind a
// condition, and one whole room change (walk, swap, walk in) with forty
// tappable objects in the room asking the tap gate every frame.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchEngine.h"
#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/script/VelkScript.h"
#include "game/events/darkest_dungeon/DarkestDungeonExtensions.h"
#include "game/events/darkest_dungeon/DarkestDungeonRooms.h"
#include "game/events/darkest_dungeon/DarkestDungeonScriptFunctions.h"
#include "game/events/darkest_dungeon/DarkestDungeonSystems.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/game/events/darkest_dungeon/darkest_dungeon.ecs.h"

namespace {

namespace DDX = DarkestDungeonExtensions;

// Spreads the room properties by remainders so that they mix. Room 7, for example, gets type t3 (7
// % 4), is not unique (7 % 3 is 1) and has a condition on the number 2 (7 % 5). Rooms 0, 3, 6 and
// 9 are the unique ones.
std::string Config() {
  std::string rooms;
  for (int i = 0; i < 12; ++i) {
    if (i > 0) rooms += ",";
    // The condition call is itself a JSON string, so the quotes round its argument name are
    // escaped once for C++ and once more for JSON.
    rooms += "{\"name\": \"room" + std::to_string(i) + "\", \"chance\": 1, \"roomType\": \"t" + std::to_string(i % 4) +
             "\", \"isUnique\": " + (i % 3 == 0 ? "true" : "false") +
             ", \"roomFunc\": \"#DarkestDungeon_TestRoom()\", \"conditionFuncs\": "
             "\"#DarkestDungeon_RoomPassed(\\\"room\\\":" +
             std::to_string(i % 5) + ")\"}";
  }
  return "{\"dungeon\": {\"DarkestDungeonConfig\": {\"torchPerRoom\": 0.0001, \"skellyCosts\": [1], "
         "\"checkpointCosts\": [1], \"rooms\": [" +
         rooms + "]}}}";
}

// Sets up the shared contexts with the configuration, a hero, three doors and forty other tappable
// objects. The script functions are registered before the configuration that names them is loaded.
// An engine is made ahead of it in both benchmarks.
struct Dungeon {
  Contexts& contexts = Contexts::sharedInstance();
  Dungeon() {
    contexts.Reset();
    VelkScript::Registry().AddFunction<DarkestDungeonTestRoomVSF>("DarkestDungeon_TestRoom");
    VelkScript::Registry().AddFunction<DarkestDungeonRoomPassedVSF>("DarkestDungeon_RoomPassed");
    ConfigManager::LoadJsonData(Config());
    GameContext& game = contexts.game();
    game.CreateEntity()->AddDarkestDungeonHero(3, 1, {}, 0, DarkestDungeonHeroComponent_Data{});
    game.darkestDungeonHeroEntity()->AddPosition(DDX::HeroPosition);
    for (int32_t i = 0; i < 3; ++i) {
      GameEntity* door = game.CreateEntity();
      door->AddDarkestDungeonDoor(i, 0);
      // Puts the doors in a row at x = -3, 0 and 3 for i = 0, 1 and 2.
      door->AddPosition(engine::Vec3{static_cast<float>(3 * i - 3), 3, 0});
      door->isTappable(true);
      door->AddDarkestDungeonTapPriority(DDX::kDoorPriority);
    }
    for (int i = 0; i < 40; ++i) {
      GameEntity* object = game.CreateEntity();
      object->isTappable(true);
      // Each object gets a priority of its own, from kObjectPriority up to kObjectPriority + 39.
      object->AddDarkestDungeonTapPriority(DDX::kObjectPriority + i);
    }
  }
  ~Dungeon() { contexts.Reset(); }
};

void BM_DarkestDungeonNextRooms(benchmark::State& state) {
  BenchEngine engine;
  Dungeon dungeon;
  // The draw takes no arguments, so the Dungeon must exist first to fill the shared state it works
  // from.
  for (auto _ : state) benchmark::DoNotOptimize(ChangeDarkestDungeonRoomSystem::GetNextRooms());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DarkestDungeonNextRooms)->Unit(benchmark::kMicrosecond);

void BM_DarkestDungeonRoomChange(benchmark::State& state) {
  BenchEngine engine;
  Dungeon dungeon;
  GameContext& game = dungeon.contexts.game();
  // One system serves all iterations, so its construction is not timed.
  ChangeDarkestDungeonRoomSystem change(dungeon.contexts);
  for (auto _ : state) {
    // Each iteration posts a new request that starts at the walk to the door; the system then
    // carries it through its states frame by frame.
    game.CreateEntity()->AddDarkestDungeonRoomChanging(
        false, 1, DarkestDungeonRoomChangingComponent_State::WalkingToDoor, false, 0, std::nullopt);
    // Ends as soon as the request is gone; the limit of 600 frames keeps a change that doesn't
    // finish from hanging the run.
    for (int frame = 0; frame < 600 && game.hasDarkestDungeonRoomChanging(); ++frame) {
      engine->Frame();
      change.Execute();
      // Asks the gate once a frame, for door 0, while the other tappable entities are present.
      benchmark::DoNotOptimize(
          DarkestDungeonTapPrioritySystem::CanTapTo(*ContextsExtensions::GetEntityWithDarkestDungeonDoor(game, 0)));
    }
  }
  // One item is a whole room change, however many frames it took.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DarkestDungeonRoomChange)->Unit(benchmark::kMillisecond);

}  // namespace
