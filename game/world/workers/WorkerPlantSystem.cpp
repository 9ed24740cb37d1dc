/*
 * Runs the planting half of a worker's cycle, counting its timer down and spawning plants around
 * it when the timer runs out. Execute takes the workers with NpcWork and no NpcMove. WorkerSystem
 * sets both at once, so a worker's timer starts when its walk is over. Plant builds the list of
 * points and spawns on them until the amount or the board's room runs out. Clearing NpcWork and
 * the timer afterwards makes the worker idle again for WorkerSystem.
 */
#include "game/world/workers/WorkerPlantSystem.h"

#include <cmath>
#include <numbers>
#include <string>

#include "core/config/ConfigManager.h"
#include "core/world_ui/ContextUIExtensions.h"
#include "ecs/Contexts.h"
#include "game/island/board/BoardExtensions.h"
#include "game/island/plants/SpawnPlantSystem.h"
#include "game/world/collectibles/CollectibleEffects.h"
#include "game/world/level/LevelConstants.h"
#include "game/world/workers/WorkerExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/game/world/npcs/npcs.ecs.h"
#include "generated/game/world/workers/workers.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"

namespace {
constexpr engine::Vec3 kVfxOffset{0, 0.3f, 0};

// The effect's path as the service takes it, made once rather than per bush.
const std::string& NewBushVfx() {
  static const std::string path = WorkerPlantSystem::kNewBushVfx;
  return path;
}
}  // namespace

WorkerPlantSystem::WorkerPlantSystem(Contexts& contexts) : game_(contexts.game()) {
  workingWorkers_ = &game_.GetGroup(GameMatcher::AllOf(GameMatcher::Worker(), GameMatcher::NpcWork())
                                        .NoneOf(GameMatcher::NpcMove(), GameMatcher::Destroyed()));
  SetIdleWhenGroupEmpty(*workingWorkers_);
}

void WorkerPlantSystem::Execute() {
  // On another world this returns before any timer is touched, so a running cycle keeps its
  // remaining time.
  if (!game_.hasWorld() || game_.world().id != LevelConstants::kMainWorld) return;
  // The loop below changes the components that decide who is in the group, so it walks a list of
  // handles made beforehand. Each handle is tested again in case the worker went or changed during
  // the pass.
  buffer_.clear();
  for (entities::Entity* e : workingWorkers_->GetEntities()) buffer_.emplace_back(static_cast<GameEntity*>(e));
  const float dt = engine::GetTime().deltaTime;
  for (const auto& handle : buffer_) {
    GameEntity* worker = handle.Get();
    if (worker == nullptr || !worker->isNpcWork() || worker->hasNpcMove()) continue;
    if (!worker->hasWorkerPlanting()) {
      worker->AddWorkerPlanting(WorkerExtensions::GetWorkerPlantDuration(*worker));
      ContextUIExtensions::AddContextUI(*worker, WorkerExtensions::kWorkerContextUI);
    }
    // The frame that starts the timer also takes its first step off it. A cycle of 2 s at 0.5 s a
    // frame goes 1.5, 1, 0.5, 0 and plants on the fourth frame; a duration of 0 plants at once.
    const float time = worker->workerPlanting().time - dt;
    worker->ReplaceWorkerPlanting(time);
    if (time > 0) continue;
    Plant(*worker);
    worker->isNpcWork(false);
    // A timer left on the worker would keep it out of WorkerSystem's idle group, so it would get
    // no new walk.
    worker->RemoveWorkerPlanting();
    ContextUIExtensions::RemoveContextUI(*worker, WorkerExtensions::kWorkerContextUI);
  }
}

void WorkerPlantSystem::Plant(GameEntity& worker) {
  ConfigEntity* config = ConfigManager::GetConfig(worker);
  const int32_t amount = config != nullptr && config->hasWorkerConfig() ? config->workerConfig().bushAmount : 0;
  const engine::Vec3 at = worker.hasPosition() ? worker.position().value : engine::Vec3{};
  GetPositionListAround(at, distanceArray, positionCountArray, positions_);
  // Tested before the loop so that a cycle with nothing to plant also plays no effect.
  if (amount <= 0 || !WorkerExtensions::CanSpawn()) return;
  // A cycle plants at most the ring's points, however many it asks for.
  int32_t planted = 0;
  // The first point is the worker's own position, so an amount of 1 plants there and 6 also fills
  // the inner ring of 5. The tables give 1 + 5 + 10 + 20 + 30 = 66 points.
  for (const engine::Vec3& point : positions_) {
    bool inSea = false;
    SpawnPlantSystem::GeneratePlant(BoardExtensions::ClampBoardPosition(point.xy(), inSea, true, false, true), false);
    // Room is asked for again after each plant, as the one just made may have used the last of it.
    if (++planted >= amount || !WorkerExtensions::CanSpawn()) break;
  }
  CollectibleEffects::PlayVfx(NewBushVfx(), at + kVfxOffset);
}

std::vector<engine::Vec3>& WorkerPlantSystem::GetPositionListAround(engine::Vec3 start,
                                                                    std::span<const float> distances,
                                                                    std::span<const int32_t> counts,
                                                                    std::vector<engine::Vec3>& list) {
  list.clear();
  list.push_back(start);
  // The shorter of the two spans decides how many rings are made.
  for (size_t ring = 0; ring < distances.size() && ring < counts.size(); ++ring) {
    const int32_t n = counts[ring];
    // Also keeps the division by n below away from zero.
    if (n <= 0) continue;
    for (int32_t j = 0; j < n; ++j) {
      // With n = 5 the step is 72 degrees, so on the 0.4 ring j = 1 lands about (0.12, 0.38) from
      // the start.
      const float theta = 2 * std::numbers::pi_v<float> / static_cast<float>(n) * static_cast<float>(j);
      list.push_back(start + engine::Vec3{std::cos(theta), std::sin(theta), 0} * distances[ring]);
    }
  }
  return list;
}
