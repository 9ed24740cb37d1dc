#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Math.h"
#include "platform/entities/EntitySet.h"

class Contexts;
class GameContext;
class GameEntity;

// Registers the game context's indices of their own classes (composite or
// several keys) on the root's game context.
void RegisterGameEntityIndices(Contexts& contexts);

// Lookups of those indices; the generated ones of single fields are in
// generated/DeclaredEntityIndices.h.
namespace ContextsExtensions {
// The grid element covering that cell of that grid and layer, or nullptr.
GameEntity* GetEntityAtGridCell(GameContext& context, int32_t gridId, int32_t layer, engine::Vec2Int position);
GameEntity* GetEntityWithChapterSceneElement(GameContext& context, const std::string& sceneUid,
                                             const std::string& elementUid);
// The chapter tasks whose requiredChapterTaskIds hold chapterId; the index's own, live set.
const entities::EntitySet<GameEntity>& GetEntitiesWithChapterTaskRequirement(GameContext& context,
                                                                             const std::string& chapterId);
}  // namespace ContextsExtensions
