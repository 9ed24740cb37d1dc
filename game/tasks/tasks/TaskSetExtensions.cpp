#include "game/tasks/tasks/TaskSetExtensions.h"

#include "framework/utils/Dbg.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/QuestEntity.h"
#include "generated/game/tasks/tasks/tasks.ecs.h"

namespace TaskSetExtensions {

QuestEntity* CreateTask(const std::string& /*taskId*/, const std::optional<std::string>& /*taskSetId*/,
                        int32_t /*chainIndex*/) {
  return nullptr;
}

void AddTaskSetPoint(MetaContext& meta, const std::string& taskSetId, int32_t points) {
  MetaEntity* set = ContextsExtensions::GetEntityWithUniqueId(meta, taskSetId);
  if (set == nullptr || !set->hasTaskProgression()) {
    Dbg::LogWarning("No task set " + taskSetId + " to add " + std::to_string(points) + " points to");
    return;
  }
  set->ReplaceTaskProgression(set->taskProgression().currentPoint + points, set->taskProgression().claimedRewards);
}

}  // namespace TaskSetExtensions
