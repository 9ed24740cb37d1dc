#pragma once

#include <cstdint>
#include <optional>
#include <string>

class QuestEntity;

// Tasks are quest entities made by their configuration's script function.
namespace TaskSetExtensions {

// Runs the task's script with "chain_index" and tags what it returns with
// the task's id, chain index and set. None when the script makes no task.
QuestEntity* CreateTask(const std::string& taskId, const std::optional<std::string>& taskSetId, int32_t chainIndex);

}  // namespace TaskSetExtensions
