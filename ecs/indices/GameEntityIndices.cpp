/*
 * Registers three hand-written indices on the game context and offers free functions that query
 * them. Each lookup fetches its index by the name its constructor registered and casts to the
 * matching class, so registration has to come first and the name and type must stay paired.
 */
#include "ecs/indices/GameEntityIndices.h"

#include <memory>

#include "ecs/Contexts.h"
#include "ecs/indices/ChapterSceneElementEntityIndex.h"
#include "ecs/indices/ChapterTaskRequirementsEntityIndex.h"
#include "ecs/indices/GridElementEntityIndex.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"

void RegisterGameEntityIndices(Contexts& contexts) {
  // Only the game context is used, so it must already exist when the root calls this from its
  // constructor.
  GameContext& game = contexts.game();
  game.AddEntityIndex(std::make_unique<ChapterSceneElementEntityIndex>(game));
  game.AddEntityIndex(std::make_unique<ChapterTaskRequirementsEntityIndex>(game));
  game.AddEntityIndex(std::make_unique<GridElementEntityIndex>(game));
}

namespace ContextsExtensions {

GameEntity* GetEntityAtGridCell(GameContext& context, int32_t gridId, int32_t layer, engine::Vec2Int position) {
  return context.GetEntityIndex<GridElementEntityIndex>(Contexts::GridElementEntityIndex)
      .GetEntityAtCell(gridId, layer, position);
}

GameEntity* GetEntityWithChapterSceneElement(GameContext& context, const std::string& sceneUid,
                                             const std::string& elementUid) {
  // Key joins both identifiers just as the index does when filing, so the two sides cannot drift
  // apart.
  return context.GetEntityIndex<ChapterSceneElementEntityIndex>(Contexts::ChapterSceneElementEntityIndex)
      .GetEntity(ChapterSceneElementEntityIndex::Key(sceneUid, elementUid));
}

// Returns a reference into the index, so the result can change as tasks change; copy it before
// altering tasks while iterating.
const entities::EntitySet<GameEntity>& GetEntitiesWithChapterTaskRequirement(GameContext& context,
                                                                             const std::string& chapterId) {
  return context.GetEntityIndex<ChapterTaskRequirementsEntityIndex>(Contexts::ChapterTaskRequirementsEntityIndex)
      .GetEntities(chapterId);
}

}  // namespace ContextsExtensions
