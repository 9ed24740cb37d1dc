#pragma once

#include <span>

#include "generated/GameEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;

// Builds a chapter's scene for its owner (the loaded chapter or a review)
// and an entity per element, each bound to its behaviour.
class LoadChapterSceneSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit LoadChapterSceneSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  Contexts& contexts_;
};

// Takes a scene down with its owner and its elements.
class UnloadChapterSceneSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit UnloadChapterSceneSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  Contexts& contexts_;
};

// Once the loaded chapter's scene stands, shows the elements of completed
// tasks restored and anchors every task at its last element.
class InitializeChapterSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit InitializeChapterSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  Contexts& contexts_;
};
