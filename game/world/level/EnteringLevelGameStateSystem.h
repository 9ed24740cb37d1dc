#pragma once

#include <span>

#include "generated/GameEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class SaveService;
struct BoardSaveData;

// Builds the island of a level state that starts entering: the world entity,
// the world record restored and migrated, and every feature's set-up, in a
// fixed order.
class EnteringLevelGameStateSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  // The save service comes from the game's services.
  explicit EnteringLevelGameStateSystem(Contexts& contexts);
  // `save` may be null: the world then has no record.
  EnteringLevelGameStateSystem(Contexts& contexts, SaveService* save);

  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  void Enter(GameEntity& loadEntity);
  void Build(GameEntity& loadEntity, GameEntity& worldEntity);

  SaveService* Save() const;

  Contexts& contexts_;
  SaveService* save_ = nullptr;
  bool fromServices_ = true;
};
