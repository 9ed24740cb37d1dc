/*
 * Files each chapter task under the tasks it requires, so that a lookup by one task's id gives the
 * tasks waiting on it. The group supplies every entity with a chapter task, and GetKeys turns its
 * requirement list into keys.
 */
#include "ecs/indices/ChapterTaskRequirementsEntityIndex.h"

#include "ecs/Contexts.h"
#include "generated/GameComponentsLookup.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/game/map/chapters/chapters.ecs.h"

ChapterTaskRequirementsEntityIndex::ChapterTaskRequirementsEntityIndex(GameContext& context)
    : MultiEntityIndex(std::string(Contexts::ChapterTaskRequirementsEntityIndex),
                       context.GetGroup(GameMatcher::ChapterTask())) {}

void ChapterTaskRequirementsEntityIndex::GetKeys(const GameEntity& entity, int index,
                                                 const entities::IComponent* component,
                                                 std::vector<std::string>& keys) const {
  const auto& task = index == GameComponentsLookup::ChapterTask && component != nullptr
                         ? static_cast<const ChapterTaskComponent&>(*component)
                         : entity.chapterTask();
  // One key per list entry: a task requiring "a" and "b" is filed twice, and one with an empty
  // list is not filed at all.
  keys.insert(keys.end(), task.requiredChapterTaskIds.begin(), task.requiredChapterTaskIds.end());
}
