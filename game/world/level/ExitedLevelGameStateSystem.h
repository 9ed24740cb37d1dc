#pragma once

#include <span>

#include "generated/GameEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class SaveService;

// A level state has exited: the world record is saved, the times at which
// the board and the golden bushes fill again are stored, the world's scripts
// are left and every entity of the level goes.
class ExitedLevelGameStateSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  // The save service comes from the game's services.
  explicit ExitedLevelGameStateSystem(Contexts& contexts);
  // `save` may be null: the world then has no record.
  ExitedLevelGameStateSystem(Contexts& contexts, SaveService* save);

  using ReactiveSystem::Execute;

  // The refill dates of the loaded world, into the player's statistics.
  static void StoreRefillDates(Contexts& contexts);
  // Removes the level's entities, flagging or destroying each as it must go.
  static void RemoveLevelEntities(Contexts& contexts);

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  SaveService* Save() const;

  Contexts& contexts_;
  SaveService* save_ = nullptr;
  bool fromServices_ = true;
};
