#pragma once

#include <span>

#include "core/gamestates/IGameStateTransitionScreen.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class GameContext;
class GameEntity;

// A transition pseudo-state that starts entering covers the screen; the old
// state cannot finish exiting until the cover is complete.
class EnteringTransitionGameStateSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit EnteringTransitionGameStateSystem(Contexts& contexts, GameStateTransitionScreenLookup screen = {});

  using entities::ReactiveSystem<GameEntity>::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  GameStateTransitionScreenLookup screen_;
};
