#pragma once

#include <span>

#include "framework/utils/Event.h"
#include "generated/GameEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class GameContext;
class MetaContext;

// A level state starts exiting: popups close, the HUD empties and the time
// spent in the world is reported.
class ExitingLevelGameStateSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit ExitingLevelGameStateSystem(Contexts& contexts);

  // Raised once per exit, before the HUD empties.
  static inline Event<ExitingLevelGameStateSystem*> OnExitingLevel;

  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  GameContext& game_;
  MetaContext& meta_;
};
