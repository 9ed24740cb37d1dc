#pragma once

#include <cstdint>
#include <optional>
#include <string>

class MetaContext;
class QuestEntity;

// Tasks are quest entities made by their configuration's script function.
namespace TaskSetExtensions {

// Runs the task's script with "chain_index" and tags what it returns with
// the task's id, chain index and set. None when the script makes no task.
QuestEntity* CreateTask(const std::string& taskId, const std::optional<std::string>& taskSetId, int32_t chainIndex);

// Adds the points to the task set's current points. Until task sets are
// built the set is the meta entity of that unique id with TaskProgression;
// without one the points are dropped with a warning.
void AddTaskSetPoint(MetaContext& meta, const std::string& taskSetId, int32_t points);

}  // namespace TaskSetExtensions
