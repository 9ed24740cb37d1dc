#pragma once

#include <span>

#include "core/gamestates/IGameStateTransitionScreen.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class GameContext;
class GameEntity;

// Once the transition pseudo-state has entered, the real next state is
// requested and enters while the screen uncovers.
class EnteredTransitionGameStateSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit EnteredTransitionGameStateSystem(Contexts& contexts, GameStateTransitionScreenLookup screen = {});

  using entities::ReactiveSystem<GameEntity>::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  GameStateTransitionScreenLookup screen_;
};
