#pragma once

#include <cstdint>
#include <string>

class GameEntity;

// Workers' shared rules: whether the board has room and how long a cycle
// of planting takes.
namespace WorkerExtensions {

inline constexpr const char* kWorkerContextUI = "Prefabs/UI/ContextUIs/WorkerContextUI";

// The plants on the board, merged ones by their amount, stay below the
// hero's board limit.
bool CanSpawn();
// The cycle of the worker's configuration at its item's level (level 1
// without an item).
float GetWorkerPlantDuration(const GameEntity& worker);
// plantDuration[level - 1] of the configuration, the nearest entry for a
// level outside the table, 0 without one.
float GetWorkerPlantDuration(const std::string& workerId, int32_t level);

}  // namespace WorkerExtensions
