#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/entities/PrimaryEntityIndex.h"

class GameContext;
class GameEntity;

// The element of a loaded chapter scene by scene and element identifier,
// keyed sceneUid + "_" + elementUid.
class ChapterSceneElementEntityIndex final : public entities::PrimaryEntityIndex<GameEntity, std::string> {
 public:
  explicit ChapterSceneElementEntityIndex(GameContext& context);

  static std::string Key(std::string_view sceneUid, std::string_view elementUid);

 protected:
  void GetKeys(const GameEntity& entity, int index, const entities::IComponent* component,
               std::vector<std::string>& keys) const override;
};
