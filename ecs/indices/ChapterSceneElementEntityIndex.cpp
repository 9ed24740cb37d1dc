/*
 * Files each game entity with a chapter scene element under one string built from its scene and
 * element identifiers. GetKeys and outside lookups must both build that string through Key, or a
 * lookup misses.
 */
#include "ecs/indices/ChapterSceneElementEntityIndex.h"

#include "ecs/Contexts.h"
#include "generated/GameComponentsLookup.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/game/map/chapters/chapters.ecs.h"

ChapterSceneElementEntityIndex::ChapterSceneElementEntityIndex(GameContext& context)
    : PrimaryEntityIndex(std::string(Contexts::ChapterSceneElementEntityIndex),
                         context.GetGroup(GameMatcher::ChapterSceneElement())) {}

std::string ChapterSceneElementEntityIndex::Key(std::string_view sceneUid, std::string_view elementUid) {
  std::string key;
  key.reserve(sceneUid.size() + 1 + elementUid.size());
  // Scene "s1" and element "e2" give "s1_e2".
  key.append(sceneUid).append("_").append(elementUid);
  return key;
}

void ChapterSceneElementEntityIndex::GetKeys(const GameEntity& entity, int index, const entities::IComponent* component,
                                             std::vector<std::string>& keys) const {
  // The instance handed in wins when it is the scene element, so the key belongs to the change at
  // hand; otherwise the entity's current component is read.
  const auto& element = index == GameComponentsLookup::ChapterSceneElement && component != nullptr
                            ? static_cast<const ChapterSceneElementComponent&>(*component)
                            : entity.chapterSceneElement();
  keys.push_back(Key(element.sceneUid, element.elementUid));
}
