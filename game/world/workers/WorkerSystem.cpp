/*
 * Switches workers between sleeping, idle and walking in two passes per Execute. The first sets
 * the sleeping flag from the board's room, and the second gives the idle ones a target and the
 * NpcWork flag. The order matters because the idle group leaves out sleepers, so the flags must be
 * current before it is read. WorkerPlantSystem takes a worker over when its walk ends.
 */
#include "game/world/workers/WorkerSystem.h"

#include "core/world_ui/ContextUIExtensions.h"
#include "ecs/Contexts.h"
#include "game/island/board/BoardExtensions.h"
#include "game/world/collectibles/CollectibleEffects.h"
#include "game/world/npcs/NpcExtensions.h"
#include "game/world/workers/WorkerExtensions.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/world/npcs/npcs.ecs.h"
#include "generated/game/world/workers/workers.ecs.h"
#include "platform/entities/Group.h"

WorkerSystem::WorkerSystem(Contexts& contexts) : game_(contexts.game()) {
  workers_ = &game_.GetGroup(GameMatcher::Worker());
  idleWorkers_ = &game_.GetGroup(GameMatcher::AllOf(GameMatcher::Worker())
                                     .NoneOf(GameMatcher::WorkerPlanting(), GameMatcher::NpcMove(),
                                             GameMatcher::NpcWork(), GameMatcher::WorkerSleeping()));
  SetIdleWhenGroupEmpty(*workers_);
}

void WorkerSystem::Execute() {
  if (workers_->count() > 0) {
    const bool can = WorkerExtensions::CanSpawn();
    // Copied out since the loops alter components the groups filter on; the second pass refills
    // the same buffer.
    workers_->GetEntities(buffer_);
    for (GameEntity* worker : buffer_) {
      const bool wasSleeping = worker->isWorkerSleeping();
      worker->isWorkerSleeping(!can);
      // What follows runs just on the frame a worker falls asleep.
      if (can || wasSleeping) continue;
      if (worker->isNpcWork()) {
        worker->isNpcWork(false);
        if (worker->hasNpcMove()) worker->RemoveNpcMove();
      }
      if (worker->hasWorkerPlanting()) worker->RemoveWorkerPlanting();
      ContextUIExtensions::RemoveContextUI(*worker, WorkerExtensions::kWorkerContextUI);
    }
  }
  idleWorkers_->GetEntities(buffer_);
  for (GameEntity* worker : buffer_) {
    // A worker without a position stays idle and is tried again next time.
    if (!worker->hasPosition()) continue;
    const engine::Vec2 around = worker->position().value.xy() + CollectibleEffects::RandomInsideUnitCircle();
    bool inSea = false;
    NpcExtensions::AddNpcMove(*worker, BoardExtensions::ClampBoardPosition(around, inSea, true, false, true), 0);
    worker->isNpcWork(true);
  }
}
