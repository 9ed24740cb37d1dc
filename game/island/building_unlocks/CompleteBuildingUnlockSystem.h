#pragma once

#include <span>

#include "generated/MetaEntity.h"
#include "platform/entities/ReactiveSystem.h"

class ActionQueueService;
class Contexts;
class SaveService;

// Completes the next island level when the player asks and the points cover
// it: grants the level's rewards, brings the hero back to the camp and
// queues the camp-upgrade, reward, building and totem steps. The request is
// cleared whether or not a level was completed.
class CompleteBuildingUnlockSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit CompleteBuildingUnlockSystem(Contexts& contexts);
  // Either service may be null: then nothing is queued or saved.
  CompleteBuildingUnlockSystem(Contexts& contexts, SaveService* save, ActionQueueService* actionQueue);

  using ReactiveSystem::Execute;

  // Where the hero stands after a camp upgrade.
  static constexpr float kHeroX = 0.8f;
  static constexpr float kHeroY = -2.3f;

 protected:
  bool Filter(MetaEntity& entity) override;
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  void Complete(MetaEntity& progress);

  Contexts& contexts_;
  SaveService* save_;
  ActionQueueService* actionQueue_;
};
