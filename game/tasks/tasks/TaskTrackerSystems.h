#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>

#include "ecs/Feature.h"
#include "generated/GameEntity.h"
#include "generated/MetaEntity.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ITearDownSystem.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class QuestEntity;
namespace entities {
class Collector;
class Group;
}  // namespace entities

// Moves the tasks of every kind from the game events they count, in a
// fixed order.
class TaskTrackerSystems final : public Feature {
 public:
  explicit TaskTrackerSystems(Contexts& contexts);
};

// A tracker that adds what the events it collected count to every task of
// its kind, up to the goal.
template <class TEntity>
class TaskCounterSystem : public entities::ReactiveSystem<TEntity> {
 public:
  using entities::ReactiveSystem<TEntity>::Execute;

 protected:
  TaskCounterSystem(std::unique_ptr<entities::Collector> collector, Contexts& contexts, entities::Group& tasks)
      : entities::ReactiveSystem<TEntity>(std::move(collector)), contexts_(contexts), tasks_(tasks) {}
  bool IsMainWorld() const;
  // Adds to every task of the kind; `currencyId` non-empty: only to the
  // tasks of that currency.
  void AddToTasks(double amount, const std::string& currencyId = {});

  Contexts& contexts_;
  entities::Group& tasks_;
};

// A tracker that sets every task of its kind to a measure of the game, up to
// the goal, whenever the measure changes or a task of the kind is made.
class TaskMeasureSystem : public entities::IExecuteSystem,
                          public entities::IInitializeSystem,
                          public entities::ITearDownSystem {
 public:
  void Execute() override;
  void Initialize() override;
  void TearDown() override;

 protected:
  TaskMeasureSystem(Contexts& contexts, entities::Group& tasks, std::unique_ptr<entities::Collector> measured,
                    std::unique_ptr<entities::Collector> made, bool measureAtStart);
  ~TaskMeasureSystem() override;
  // The measure of one task; none leaves the task as it is.
  virtual std::optional<double> Measure(const QuestEntity& task) = 0;
  // Runs once before the tasks are measured.
  virtual void Prepare() {}
  void MeasureAll();

  Contexts& contexts_;
  entities::Group& tasks_;

 private:
  std::unique_ptr<entities::Collector> measured_;
  std::unique_ptr<entities::Collector> made_;
  bool measureAtStart_;
};

#define ISLES_TASK_COUNTER(Name, Entity)                      \
  class Name final : public TaskCounterSystem<Entity> {       \
   public:                                                    \
    explicit Name(Contexts& contexts);                        \
                                                              \
   protected:                                                 \
    bool Filter(Entity& entity) override;                     \
    void Execute(std::span<Entity* const> entities) override; \
  };

// Plant kinds upgraded on the home island, by their upgrade steps.
ISLES_TASK_COUNTER(UpgradeMaterialTaskTrackerSystem, MetaEntity)
// Orders completed on the home island.
ISLES_TASK_COUNTER(CompleteOrdersTaskTrackerSystem, GameEntity)
// Plants harvested on the home island; a merged plant is one.
ISLES_TASK_COUNTER(HarvestMaterialTaskTrackerSystem, GameEntity)
// Boosters started.
ISLES_TASK_COUNTER(ActivateBoostersTaskTrackerSystem, MetaEntity)
// Item upgrades.
ISLES_TASK_COUNTER(UpgradeItemTaskTrackerSystem, MetaEntity)
// Frames in which the player's level changed, however far it rose.
ISLES_TASK_COUNTER(LevelUpTaskTrackerSystem, MetaEntity)
// Currency earned, for the tasks of that currency.
ISLES_TASK_COUNTER(EarnCurrencyTaskTrackerSystem, MetaEntity)
// Currency spent, for the tasks of that currency.
ISLES_TASK_COUNTER(SpendCurrencyTaskTrackerSystem, MetaEntity)
// Collectibles picked up on the home island, whatever their amounts.
ISLES_TASK_COUNTER(CollectMaterialTaskTrackerSystem, GameEntity)
// Butterfly event stages completed on the home island.
ISLES_TASK_COUNTER(CompleteEventStagesTaskTrackerSystem, MetaEntity)
// Entries into a level, one per entry.
ISLES_TASK_COUNTER(OpenGameTaskTrackerSystem, GameEntity)

#undef ISLES_TASK_COUNTER

// The player's level.
class ReachLevelTaskTrackerSystem final : public TaskMeasureSystem {
 public:
  explicit ReachLevelTaskTrackerSystem(Contexts& contexts);

 protected:
  std::optional<double> Measure(const QuestEntity& task) override;
};

// The highest level of the owned items of the task's item type.
class UpgradeItemTypeToLevelTaskTrackerSystem final : public TaskMeasureSystem {
 public:
  explicit UpgradeItemTypeToLevelTaskTrackerSystem(Contexts& contexts);

 protected:
  std::optional<double> Measure(const QuestEntity& task) override;
};

// How many different items the player owns.
class CollectUniqueItemTaskTrackerSystem final : public TaskMeasureSystem {
 public:
  explicit CollectUniqueItemTaskTrackerSystem(Contexts& contexts);

 protected:
  void Prepare() override;
  std::optional<double> Measure(const QuestEntity& task) override;

 private:
  std::unordered_set<std::string> ids_;
};

// The dungeon level reached; nothing before the dungeon is started.
class ReachDungeonLevelTaskTrackerSystem final : public TaskMeasureSystem {
 public:
  explicit ReachDungeonLevelTaskTrackerSystem(Contexts& contexts);

 protected:
  std::optional<double> Measure(const QuestEntity& task) override;
};

// Counts a login day at a level entry or a return to the game, at most one
// per UTC date, however many days passed.
class LoginTaskTrackerSystem final : public entities::IExecuteSystem, public entities::ITearDownSystem {
 public:
  explicit LoginTaskTrackerSystem(Contexts& contexts);
  ~LoginTaskTrackerSystem() override;

  void Execute() override;
  void TearDown() override;

 private:
  Contexts& contexts_;
  entities::Group& tasks_;
  std::unique_ptr<entities::Collector> entered_;
  std::unique_ptr<entities::Collector> requested_;
};
