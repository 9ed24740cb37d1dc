/*
 * Registers the task systems so that a set flagged by the timer meets the refresh system after it
 * in the list, with the trackers as a nested feature at the end.
 */
#include "game/tasks/tasks/TaskSystems.h"

#include <memory>

#include "game/tasks/tasks/CompleteTaskSystem.h"
#include "game/tasks/tasks/TaskSetSystems.h"
#include "game/tasks/tasks/TaskTrackerSystems.h"

TaskSystems::TaskSystems(Contexts& contexts) : Feature("TaskSystems") {
  Add(std::make_unique<UnlockTaskSetsSystem>(contexts));
  Add(std::make_unique<TaskSetTimerSystem>(contexts));
  Add(std::make_unique<RefreshTaskSetSystem>(contexts));
  Add(std::make_unique<ClaimTaskSetRewardSystem>(contexts));
  Add(std::make_unique<CompleteTaskSystem>(contexts));
  Add(std::make_unique<TaskTrackerSystems>(contexts));
}
