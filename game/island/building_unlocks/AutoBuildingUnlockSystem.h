#pragma once

#include <span>

#include "generated/MetaEntity.h"
#include "platform/entities/ReactiveSystem.h"

class ActionQueueService;
class Contexts;
class SaveService;

// On an automatic table, unlocks the next island level as soon as the points
// cover its requirement, keeping the surplus. Its own change brings it back
// on the next frame, so a large surplus climbs one level a frame.
class AutoBuildingUnlockSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit AutoBuildingUnlockSystem(Contexts& contexts);
  // Either service may be null: then nothing is queued or saved.
  AutoBuildingUnlockSystem(Contexts& contexts, SaveService* save, ActionQueueService* actionQueue);

  using ReactiveSystem::Execute;

 protected:
  bool Filter(MetaEntity& entity) override;
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  Contexts& contexts_;
  SaveService* save_;
  ActionQueueService* actionQueue_;
};
