// The in-game event systems over 50 live events for one second of frames,
// the status evaluation of all of them included; and the reward preview of
// an event world of 20 levels, which runs every level's reward in a sandbox.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchEngine.h"
#include "core/config/ConfigManager.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "ecs/Contexts.h"
#include "framework/script/VelkScript.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "game/events/in_game_events/InGameEventExtensions.h"
#include "game/events/in_game_events/InGameEventSystems.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "platform/engine/WallClock.h"

namespace {

constexpr double kJan1 = 1767225600;

std::string EventsConfig(int count, int levels) {
  std::string unlocks;
  for (int i = 0; i < levels; ++i)
    unlocks += std::string(i ? "," : "") +
               "{\"requirement\": 1, \"rewards\": \"#AddCurrency(\\\"currency\\\":\\\"gold\\\",\\\"amount\\\":" +
               std::to_string(i + 1) + ")\"}";
  std::string json = R"({"bench_world": {"WorldConfig": {"buildingData": "bench_levels"}},
    "bench_levels": {"BuildingUnlockConfig": {"unlocks": [)" +
                     unlocks + "]}}";
  for (int i = 0; i < count; ++i)
    json += ",\"bench_event_" + std::to_string(i) +
            R"(": {"InGameEventConfig": {"worldId": "bench_world", "freeEntrance": -1},
              "LiveInGameEventConfig": {"teaserDuration": 3600, "startDateEpoch": 1767225600, "duration": 3600}})";
  return json + "}";
}

// The events with the services the game runs them with: the time service
// reads the engine's clock, which the benchmark sets.
struct Events {
  Events(int count, int levels) : engine(/*withDataDir=*/true) {
    contexts.Reset();
    AppServices::Initialize();
    GameServices::Initialize();
    VelkScript::Registry().AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    ConfigManager::LoadJsonData(EventsConfig(count, levels));
    MetaEntity* gold = contexts.meta().CreateEntity();
    gold->AddUniqueId("gold");
    gold->AddCurrency(0);
    for (int i = 0; i < count; ++i)
      InGameEventExtensions::CreateEvent(contexts.meta(), "bench_event_" + std::to_string(i));
  }
  ~Events() {
    GameServices::Destroy();
    AppServices::Destroy();
    contexts.Reset();
  }

  BenchEngine engine;
  Contexts& contexts = Contexts::sharedInstance();
};

void BM_InGameEventSystemsSecondOf50(benchmark::State& state) {
  Events events(50, 5);
  InGameEventSystems systems(events.contexts);
  systems.Initialize();
  bool started = false;
  for (auto _ : state) {
    // Between the teaser and the start, so every evaluation changes all 50.
    started = !started;
    events.engine->wallClock().SetManual(started ? kJan1 + 60 : kJan1 - 60);
    for (int frame = 0; frame < 60; ++frame) {
      events.engine->Frame();
      systems.Execute();
    }
  }
  systems.TearDown();
  state.SetItemsProcessed(state.iterations() * 60);
}
BENCHMARK(BM_InGameEventSystemsSecondOf50);

void BM_GetRewardsOf20Levels(benchmark::State& state) {
  Events events(1, 20);
  size_t count = 0;
  for (auto _ : state) {
    count = InGameEventExtensions::GetRewards("bench_event_0").size();
    benchmark::DoNotOptimize(count);
  }
  if (count != 20) state.SkipWithError("not every level was previewed");
  state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_GetRewardsOf20Levels);

}  // namespace
