/*
 * Reacts to entities that become board objects and sets the scale, prefab and, for plants, the
 * input flags that come from their config. A plant without a config id falls through to the gold
 * test, and an entity that matches neither branch is left untouched.
 */
#include "game/island/board/InitializeBoardObjectSystem.h"

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/views/views.ecs.h"

namespace {

constexpr const char* kPlantTemplate = "Prefabs/Board/PlantBase";
constexpr const char* kGoldTemplate = "Prefabs/Collectables/Gold";

}  // namespace

InitializeBoardObjectSystem::InitializeBoardObjectSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::BoardObject())) {}

// The flag may have been cleared between collection and execution, so it is tested again.
bool InitializeBoardObjectSystem::Filter(GameEntity& entity) { return entity.isBoardObject(); }

void InitializeBoardObjectSystem::Execute(std::span<GameEntity* const> entities) {
  for (GameEntity* entity : entities) {
    if (entity->isPlant() && entity->hasConfigId()) {
      entity->ReplaceScale(engine::Vec3{1, 1, 1});
      ConfigEntity* config = ConfigManager::GetConfig(*entity);
      // An id that resolves to no config still gets a prefab, but the plant can be neither tapped
      // nor dragged.
      entity->isTappable(config != nullptr && config->isTappable());
      entity->isDraggable(config != nullptr && config->isDraggable());
      entity->ReplacePrefab(kPlantTemplate);
    } else if (entity->hasGold()) {
      entity->ReplacePrefab(kGoldTemplate);
      entity->ReplaceScale(engine::Vec3{1, 1, 1});
    }
  }
}
