#pragma once

#include <span>
#include <string>

#include "core/action_queue/AbstractAction.h"
#include "generated/GameEntity.h"
#include "generated/game/map/chapters/chapters.ecs.h"
#include "platform/entities/Collector.h"
#include "platform/entities/EntityHandle.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
namespace entities {
class Group;
}

// The review of a chapter: its scene shown again beside the loaded one, the
// camera on it and the meta screen away. One at a time: a second request
// while one is open is dropped.
class LoadChapterReviewSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  static constexpr float kOffsetX = -50;
  explicit LoadChapterReviewSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  Contexts& contexts_;
};

class UnloadChapterReviewSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit UnloadChapterReviewSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  Contexts& contexts_;
};

// Times every element of the review scene by its place in the order.
class InitializeChapterReviewAnimationSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit InitializeChapterReviewAnimationSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  Contexts& contexts_;
};

// Restores the review's elements when their time comes, and sparkles them
// all once every one has finished.
class ChapterReviewAnimationSystem final : public entities::IInitializeSystem, public entities::IExecuteSystem {
 public:
  explicit ChapterReviewAnimationSystem(Contexts& contexts);
  void Initialize() override;
  void Execute() override;

 private:
  entities::Group& starting_;
  entities::Group& elements_;
  std::unique_ptr<entities::Collector> finished_;
};

// Queued after a completed chapter: opens its review and waits until the
// player closes it.
class ChapterReviewAction final : public AbstractAction, public IUnloadChapterReviewListener {
 public:
  explicit ChapterReviewAction(std::string chapterId) : chapterId_(std::move(chapterId)) {}
  ~ChapterReviewAction() override { Unregister(); }
  void Start() override;
  void End() override { Unregister(); }
  void OnUnloadChapterReview(GameEntity* entity) override;
  std::string ToString() const override { return "ChapterReviewAction " + chapterId_; }

 private:
  void Unregister();
  std::string chapterId_;
  entities::EntityHandle<GameEntity> review_;
};
