#pragma once

#include <memory>
#include <span>

#include "game/map/chapters/ChapterExtensions.h"
#include "generated/GameEntity.h"
#include "platform/entities/Collector.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ITearDownSystem.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class GameContext;
namespace entities {
class Group;
}

// Opens the tasks whose requirements are all completed, then counts the
// chapter's progress. Tasks a completion opens are written to the record.
class AvailableChapterTaskSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  AvailableChapterTaskSystem(Contexts& contexts, ChapterServices services);
  using ReactiveSystem::Execute;
  // True for no requirements; else every one names a completed task.
  static bool RequirementsComplete(GameContext& game, const GameEntity& task);

 protected:
  bool Filter(GameEntity&) override { return true; }
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  Contexts& contexts_;
  ChapterServices services_;
  entities::Group& tasks_;
  entities::Group& completed_;
};

// Pays for an available task the player can afford, runs its rewards and
// queues its presentation: the stars flying off, its elements restored, its
// dialogue and the reward popup. The chapter's record is written at once.
class CompleteChapterTaskSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  static constexpr const char* kStarsTarget = "Prefabs/UI/FlyingObjects/StarCurved";
  CompleteChapterTaskSystem(Contexts& contexts, ChapterServices services);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity&) override { return true; }
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  void Complete(GameEntity& task);
  Contexts& contexts_;
  ChapterServices services_;
};

// Completes the chapter with its last task: rewards, a review of the whole
// scene, then the next chapter or word that more is coming.
class ChapterProgressionSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  ChapterProgressionSystem(Contexts& contexts, ChapterServices services);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  Contexts& contexts_;
  ChapterServices services_;
  entities::Group& tasks_;
  entities::Group& completed_;
};

// The pay widget over every available task; none while an element restores.
class ChapterTaskAvailableContextUISystem final : public entities::IInitializeSystem,
                                                  public entities::IExecuteSystem,
                                                  public entities::ITearDownSystem {
 public:
  static constexpr const char* kContextUI = "Prefabs/ContextUIs/Renovation";
  explicit ChapterTaskAvailableContextUISystem(Contexts& contexts);
  void Initialize() override;
  void Execute() override;
  void TearDown() override;

 private:
  entities::Group& available_;
  entities::Group& animating_;
  std::unique_ptr<entities::Collector> entered_;
  std::unique_ptr<entities::Collector> left_;
};
