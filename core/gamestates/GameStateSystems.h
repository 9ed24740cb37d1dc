#pragma once

#include <span>

#include "ecs/Feature.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class GameContext;
class GameEntity;

// Moves the current and the requested state through their phases, one phase
// per frame: each system is collected by flags that later systems of the
// group add, so every phase is seen by the whole frame before the next.
class GameStateSystems final : public Feature {
 public:
  explicit GameStateSystems(Contexts& contexts);
};

// The entered request becomes the current state; the old one goes.
class UpdateActiveGameStateSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit UpdateActiveGameStateSystem(GameContext& game);

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  GameContext& game_;
};

// The request has entered once the current state, if any, has exited.
class CompleteEnteringNewGameStateSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit CompleteEnteringNewGameStateSystem(GameContext& game);

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  GameContext& game_;
};

// The current state has exited once the request is entering and no
// transition screen is still covering it.
class CompleteExitingActiveGameStateSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit CompleteExitingActiveGameStateSystem(GameContext& game);

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  GameContext& game_;
};

// The request starts entering once the current state, if any, is exiting.
class StartEnteringNewGameStateSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit StartEnteringNewGameStateSystem(GameContext& game);

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  GameContext& game_;
};

// A request makes the current state start exiting.
class StartExitingActiveGameStateSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit StartExitingActiveGameStateSystem(GameContext& game);

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  GameContext& game_;
};
