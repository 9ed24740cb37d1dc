#pragma once

#include <span>

#include "generated/GameEntity.h"
#include "platform/entities/ReactiveSystem.h"

class ActionQueueService;
class Contexts;
class MetaContext;

// The world map's entered state: the rewards waiting from elsewhere, the
// dungeon-start popup after a run, and the camera on an area ready to unlock.
class EnteredMapGameStateSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit EnteredMapGameStateSystem(Contexts& contexts);
  // With its popups on these queues rather than the game's.
  EnteredMapGameStateSystem(Contexts& contexts, ActionQueueService* queues);

  // Shows the stored island-level rewards, already granted, and drops their
  // records; a record left with nothing to show goes without a popup.
  static void ShowRewards(MetaContext& meta);
  static void ShowRewards(MetaContext& meta, ActionQueueService* queues);

  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  Contexts& contexts_;
  ActionQueueService* queues_ = nullptr;
  bool fromServices_ = true;
};
