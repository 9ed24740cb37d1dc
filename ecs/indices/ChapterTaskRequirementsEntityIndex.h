#pragma once

#include <string>
#include <vector>

#include "platform/entities/MultiEntityIndex.h"

class GameContext;
class GameEntity;

// The chapter tasks that require a task: each task is filed under every entry
// of its requiredChapterTaskIds.
class ChapterTaskRequirementsEntityIndex final : public entities::MultiEntityIndex<GameEntity, std::string> {
 public:
  explicit ChapterTaskRequirementsEntityIndex(GameContext& context);

 protected:
  void GetKeys(const GameEntity& entity, int index, const entities::IComponent* component,
               std::vector<std::string>& keys) const override;
};
