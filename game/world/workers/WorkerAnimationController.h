#pragma once

#include <string>

#include "game/world/npcs/NpcAnimationController.h"
#include "generated/game/world/workers/workers.ecs.h"

// A worker's visual plays what its worker does: walking, planting or
// sleeping; otherwise it keeps the clip it has.
class WorkerAnimationController : public NpcAnimationController,
                                  public IWorkerSleepingListener,
                                  public IWorkerSleepingRemovedListener {
  ENGINE_REFLECT(WorkerAnimationController)
  std::string moveClipName = "Worker-Walking";
  std::string sleepingClipName = "Worker-TiredIdle";
  std::string plantingClipName = "Worker-Planting";

  void OnWorkerSleeping(GameEntity* entity) override;
  void OnWorkerSleepingRemoved(GameEntity* entity) override;

 protected:
  void AddOwnListeners(GameEntity& entity) override;
  void RemoveOwnListeners(GameEntity& entity) override;
  void UpdateClip() override;
};
