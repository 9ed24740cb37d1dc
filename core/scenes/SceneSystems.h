#pragma once

#include <span>

#include "ecs/Feature.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class GameContext;
class GameEntity;
class ISceneService;

// Scene entities as load and unload requests, answered by the scene service.
class SceneSystems final : public Feature {
 public:
  explicit SceneSystems(Contexts& contexts);
  SceneSystems(Contexts& contexts, ISceneService* scenes);
};

// A new or renamed scene that is not loaded yet loads; the entity mirrors
// the progress and is flagged loaded at the end.
class LoadSceneSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  LoadSceneSystem(GameContext& game, ISceneService* scenes);

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  ISceneService* scenes_;
};

// A loaded scene asked to unload does so; a request made while it still
// loads waits for the load to finish.
class UnloadSceneSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  UnloadSceneSystem(GameContext& game, ISceneService* scenes);

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  ISceneService* scenes_;
};
