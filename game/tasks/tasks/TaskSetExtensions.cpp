#include "game/tasks/tasks/TaskSetExtensions.h"

#include "generated/QuestEntity.h"

namespace TaskSetExtensions {

QuestEntity* CreateTask(const std::string& /*taskId*/, const std::optional<std::string>& /*taskSetId*/,
                        int32_t /*chainIndex*/) {
  return nullptr;
}

}  // namespace TaskSetExtensions
