// The harvest effects of items on a frame that harvests 200 plants: the
// extra materials and the gold drops, with two effects of each running. The
// plants are flagged harvested again between frames and the piles the drops
// made are taken away, so every frame weighs the same.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "BenchEngine.h"
#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "game/combat/harvest_effects/HarvestItemEffectSystems.h"
#include "generated/EffectContext.h"
#include "generated/EffectEntity.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/game/combat/harvest_effects/harvest_effects.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/world/collectibles/collectibles.ecs.h"
#include "platform/entities/Group.h"

namespace {

constexpr int kEffectsPlants = 200;

// Only systems.Execute() is timed; flagging the plants beforehand, and counting and removing the
// piles afterwards, happen with the clock paused.
void HarvestEffectsOn200Plants(benchmark::State& state) {
  BenchEngine bench;
  Contexts& contexts = Contexts::sharedInstance();
  // The contexts are shared across the process, so leftovers of an earlier benchmark are cleared
  // before the world is built, and this one's are cleared at the end.
  contexts.Reset();
  ConfigManager::LoadJsonData(R"({"pa_bench": {"PlantConfig": {"harvestYields": [1], "harvestTimes": [1]}}})");
  MetaEntity* stats = contexts.meta().CreateEntity();
  stats->AddUnitStats({});
  stats->isHeroStats(true);
  MetaEntity* kind = contexts.meta().CreateEntity();
  kind->AddUniqueId("pa_bench");
  kind->isPlant(true);
  kind->AddLevel(1);
  GameContext& game = contexts.game();
  GameEntity* board = game.CreateEntity();
  board->AddPosition({0, 0, 0});
  board->AddBoard({10, 10}, 4);
  board->isMainBoard(true);
  // Two extra-material effects here and two gold effects on the next line, each on an entity of
  // its own, so both systems have more than one effect to go through for a plant.
  for (float extra : {0.25f, 0.4f}) contexts.effect().CreateEntity()->AddDropExtraMaterialOnHarvestItemEffect(extra);
  for (float chance : {0.3f, 0.2f}) contexts.effect().CreateEntity()->AddDropGoldOnHarvestItemEffect(chance, 5);
  std::vector<GameEntity*> plants;
  for (int i = 0; i < kEffectsPlants; ++i) {
    GameEntity* plant = game.CreateEntity();
    plant->isPlant(true);
    plant->AddConfigId("pa_bench");
    // Rows of 32 plants, 0.6 apart: plant 33 is column 1, row 1, at (-8.9, -8.9). The 200 plants
    // fill six rows and put eight in a seventh.
    plant->AddPosition({-9.5f + 0.6f * static_cast<float>(i % 32), -9.5f + 0.6f * static_cast<float>(i / 32), 0});
    plants.push_back(plant);
  }
  Feature systems;
  systems.Add(std::make_unique<DropGoldOnHarvestItemEffectSystem>(contexts));
  systems.Add(std::make_unique<DropExtraMaterialOnHarvestItemEffectSystem>(contexts));
  // Initialised before the first plant is flagged, so the systems are ready for the changes made
  // in the loop.
  systems.Initialize();
  std::vector<GameEntity*> piles;
  std::int64_t dropped = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (GameEntity* plant : plants) {
      // Lowering the flag first makes raising it a new change. Left up from the previous frame, it
      // would give the reactive systems nothing to respond to.
      plant->isMaterialHarvested(false);
      plant->isMaterialHarvested(true);
    }
    state.ResumeTiming();
    systems.Execute();
    state.PauseTiming();
    piles.clear();
    // The piles are copied into a separate list first, because destroying an entity takes it out
    // of the group being walked.
    for (GameEntity* e : game.GetGroup(GameMatcher::CollectibleProduct()).GetEntities<GameEntity>()) piles.push_back(e);
    dropped += static_cast<std::int64_t>(piles.size());
    for (GameEntity* e : piles) e->Destroy();
    // The clock must be running again when the pass ends, as the next one begins by pausing it.
    state.ResumeTiming();
  }
  state.counters["piles_per_frame"] =
      benchmark::Counter(static_cast<double>(dropped), benchmark::Counter::kAvgIterations);
  // The systems let go of the contexts before those are reset.
  systems.TearDown();
  systems.DeactivateReactiveSystems();
  contexts.Reset();
}
BENCHMARK(HarvestEffectsOn200Plants);

}  // namespace
