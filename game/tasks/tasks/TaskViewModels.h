#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/utils/DateTime.h"
#include "game/shop/daily_rewards/DailyRewardExtensions.h"
#include "game/tasks/tasks/TaskExtensions.h"
#include "generated/QuestEntity.h"
#include "generated/game/tasks/tasks/tasks.ecs.h"
#include "platform/engine/Object.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"
#include "ui/rewards/RewardViewModel.h"

class MetaEntity;
class QuestEntity;

// A task row's item in a set's list.
class TaskItem final : public engine::Object {
 public:
  explicit TaskItem(QuestEntity* task) : entity(task) {}
  entities::EntityHandle<QuestEntity> entity;
};

// A chest's item in a set's list: the set and the chest's index.
class TaskChestItem final : public engine::Object {
 public:
  TaskChestItem(std::string set, int32_t index) : setId(std::move(set)), chestIndex(index) {}
  std::string setId;
  int32_t chestIndex;
};

// One task row: its text, progress, status and reward, and the claim.
class TaskViewModel final : public ViewModelBase, public ITaskListener, public ITaskCompletedListener {
  ENGINE_REFLECT(TaskViewModel)
 public:
  using Status = TaskExtensions::Status;
  static const engine::EnumInfo& StatusNames();

  // With a TaskItem or a quest entity; anything else shows nothing.
  void Initialize(const BindingValue& arg) override;
  void Initialize(QuestEntity* task);
  void Destroy() override;
  // Asks to claim the task; readiness is checked when the claim is paid.
  void CompleteTask();
  void CompleteTaskWithDoubleReward();
  void OnTask(QuestEntity* entity, double current, double goal) override;
  void OnTaskCompleted(QuestEntity* entity) override;

  Status CurrentStatus() const { return status_; }
  const std::string& Description() const { return description_; }
  double ProgressionNormalized() const { return progression_; }
  double CurrentAmount() const { return current_; }
  double GoalAmount() const { return goal_; }
  const std::string& CurrentAmountFormatted() const { return currentText_; }
  const std::string& GoalAmountFormatted() const { return goalText_; }
  const std::vector<RewardViewModel::Reward>& Rewards() const { return rewards_; }
  // The same rewards as the cells of a reward list.
  std::vector<RewardValue*> RewardCells() const { return rewardCells_.Values(); }
  // The first reward as one line, for rows without reward cells.
  const std::string& RewardText() const { return rewardText_; }
  QuestEntity* Task() const { return task_.Get(); }
  // How often the row refreshed what it shows: once when bound, once for
  // each change of its own task.
  int32_t rebuilds() const { return rebuilds_; }

 private:
  void Request(bool doubleReward);
  // Notices go out for what changed, or for everything when a row is bound.
  void UpdateProgression(bool announceAll);
  void UpdateStatus(bool announceAll);
  void UpdateRewards();

  entities::EntityHandle<QuestEntity> task_;
  Status status_ = Status::Active;
  std::string description_;
  double progression_ = 0;
  double current_ = 0;
  double goal_ = 0;
  std::string currentText_;
  std::string goalText_;
  std::vector<RewardViewModel::Reward> rewards_;
  RewardValues rewardCells_;
  std::string rewardText_;
  int32_t rebuilds_ = 0;
};

// One task set: time left, points, chests, the sorted task list and whether
// something waits to be claimed.
class TaskSetViewModel final : public ViewModelBase,
                               public ITaskProgressionListener,
                               public IAnyTaskSetTaskListener,
                               public IAnyTaskSetTaskRemovedListener,
                               public IAnyTaskCompletedListener,
                               public IAnyTaskListener {
  ENGINE_REFLECT(TaskSetViewModel)
 public:
  // The set shown when no argument names one.
  std::string id;

  // With the set's meta entity or its id; else the `id` field.
  void Initialize(const BindingValue& arg) override;
  void Initialize(MetaEntity* set);
  void Destroy() override;
  void Update() override;
  void OnTaskProgression(MetaEntity* entity, int32_t currentPoint, const std::vector<int32_t>& claimed) override;
  void OnAnyTaskSetTask(QuestEntity* entity, const std::string& setId) override;
  void OnAnyTaskSetTaskRemoved(QuestEntity* entity) override;
  void OnAnyTaskCompleted(QuestEntity* entity) override;
  void OnAnyTask(QuestEntity* entity, double current, double goal) override;

  const std::string& RemainingTime() const { return remainingTime_; }
  // A set without an expiry runs forever: its "Ends in" label hides.
  bool HasRemainingTime() const { return !remainingTime_.empty(); }
  int32_t CurrentPoint() const { return currentPoint_; }
  int32_t MaxPoint() const { return maxPoint_; }
  bool HasReadyTask() const { return hasReadyTask_; }
  // No set of that id yet (the player is below its level): the page shows
  // LockedText, the level it opens at.
  bool IsLocked() const { return locked_; }
  const std::string& LockedText() const { return lockedText_; }
  // The list items the binders hand to the chest and task rows.
  std::vector<engine::Object*> Rewards() const;
  std::vector<engine::Object*> Tasks() const;
  const std::vector<std::pair<std::string, int32_t>>& Chests() const { return chests_; }
  const std::vector<QuestEntity*>& TaskEntities() const { return tasks_; }
  // How often "RemainingTime" changed, for the checks of its pace.
  int32_t RemainingTimeChanges() const { return remainingTimeChanges_; }

 private:
  void ShowLocked(const std::string& setId);
  void UpdateProgression();
  void UpdateRewards();
  void UpdateTasks();
  void UpdateReadyStatus();
  bool StillReady(const QuestEntity* task) const;
  void UpdateRemainingTime();
  void Clear();

  entities::EntityHandle<MetaEntity> set_;
  std::string setId_;
  entities::EntityHandle<QuestEntity> listener_;
  DateTime lastTimeUpdate_;
  std::string remainingTime_;
  int32_t remainingTimeChanges_ = 0;
  int32_t currentPoint_ = 0;
  int32_t maxPoint_ = 0;
  bool hasReadyTask_ = false;
  // A task of the set found ready, while it stays so.
  entities::EntityHandle<QuestEntity> readyTask_;
  bool locked_ = false;
  std::string lockedText_;
  std::vector<std::pair<std::string, int32_t>> chests_;
  std::vector<std::unique_ptr<TaskChestItem>> chestItems_;
  std::vector<QuestEntity*> tasks_;
  std::vector<std::unique_ptr<TaskItem>> taskItems_;
};

// One chest of a set: the points it needs, its state, its reward and the claim.
class TaskChestViewModel final : public ViewModelBase, public ITaskProgressionListener {
  ENGINE_REFLECT(TaskChestViewModel)
 public:
  using State = DailyRewardExtensions::State;
  static const engine::EnumInfo& StateNames();

  // With a TaskChestItem; anything else shows nothing.
  void Initialize(const BindingValue& arg) override;
  void Initialize(const std::string& setId, int32_t chestIndex);
  void Destroy() override;
  // Asks to open the chest while it can be claimed and no claim is pending.
  void Claim();
  void OnTaskProgression(MetaEntity* entity, int32_t currentPoint, const std::vector<int32_t>& claimed) override;

  int32_t RequiredPoint() const { return requiredPoint_; }
  State CurrentState() const { return state_; }
  const std::vector<RewardViewModel::Reward>& Rewards() const { return rewards_; }
  std::vector<RewardValue*> RewardCells() const { return rewardCells_.Values(); }
  const std::string& RewardText() const { return rewardText_; }

 private:
  void UpdateState();

  std::string setId_;
  int32_t index_ = -1;
  int32_t requiredPoint_ = 0;
  State state_ = State::NonClaimable;
  std::vector<RewardViewModel::Reward> rewards_;
  RewardValues rewardCells_;
  std::string rewardText_;
};
