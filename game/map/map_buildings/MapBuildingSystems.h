#pragma once

#include <memory>
#include <span>

#include "generated/GameEntity.h"
#include "platform/entities/Collector.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ITearDownSystem.h"
#include "platform/entities/ReactiveSystem.h"

class ActionQueueService;
class Contexts;
class SaveService;
namespace entities {
class Group;
}

// The map buildings' systems, in the order the map systems run them:
// ReadyToBuild, TapToBuild, Initialize, InProgress, TapToMapBuilding,
// TapToComplete.

// Marks the broken buildings that an unlocked map area lists, whenever a
// building appears or an area opens.
class ReadyToBuildSystem final : public entities::IInitializeSystem,
                                 public entities::IExecuteSystem,
                                 public entities::ITearDownSystem {
 public:
  explicit ReadyToBuildSystem(Contexts& contexts);
  void Initialize() override;
  void Execute() override;
  void TearDown() override;

 private:
  Contexts& contexts_;
  std::unique_ptr<entities::Collector> buildings_;
  std::unique_ptr<entities::Collector> areas_;
  entities::Group& unbuilt_;
};

// A tap on a building ready to build starts it: paid ones one at a time (a
// second one offers the instant popup), free ones beside them.
class TapToBuildMapBuildingSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit TapToBuildMapBuildingSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  Contexts& contexts_;
};

// Runs a new building's scripts and gives it its context UI: the building
// widget while unbuilt, its own one once built.
class InitializeMapBuildingSystem final : public entities::IInitializeSystem,
                                          public entities::IExecuteSystem,
                                          public entities::ITearDownSystem {
 public:
  explicit InitializeMapBuildingSystem(Contexts& contexts);
  void Initialize() override {}
  void Execute() override;
  void TearDown() override;

 private:
  std::unique_ptr<entities::Collector> buildings_;
};

// Counts the constructions down and marks them ready at 0.
class MapBuildingInProgressSystem final : public entities::IInitializeSystem, public entities::IExecuteSystem {
 public:
  explicit MapBuildingInProgressSystem(Contexts& contexts);
  void Initialize() override {}
  void Execute() override;

 private:
  entities::Group& running_;
};

// A built building runs its tap script.
class TapToMapBuildingSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit TapToMapBuildingSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;
};

// A tap on a ready building completes it: its rewards and unlocks run and
// show, it becomes built, and everything is saved.
class TapToCompleteMapBuildingSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit TapToCompleteMapBuildingSystem(Contexts& contexts);
  // Either service may be null: then nothing is queued or saved.
  TapToCompleteMapBuildingSystem(Contexts& contexts, SaveService* save, ActionQueueService* actionQueue);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity&) override { return true; }
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  void Complete(GameEntity& building);

  Contexts& contexts_;
  SaveService* save_;
  ActionQueueService* actionQueue_;
};
