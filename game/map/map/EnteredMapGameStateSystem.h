#pragma once

#include <span>

#include "generated/GameEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class MetaContext;

// The world map's entered state: the rewards waiting from elsewhere, the
// dungeon-start popup after a run, and the camera on an area ready to unlock.
class EnteredMapGameStateSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit EnteredMapGameStateSystem(Contexts& contexts);

  // Shows the stored island-level rewards, already granted, and drops their
  // records; a record left with nothing to show goes without a popup.
  static void ShowRewards(MetaContext& meta);

  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  Contexts& contexts_;
};
