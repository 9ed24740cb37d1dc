#include "core/world_ui/ContextUIExtensions.h"

#include <stdexcept>
#include <vector>

#include "core/world_ui/ContextUIObject.h"
#include "ecs/Contexts.h"
#include "framework/utils/Guid.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/world_ui/world_ui.ecs.h"
#include "platform/engine/GameObject.h"

namespace ContextUIExtensions {

namespace {

// The template's setting, read from a pooled instance so the template is
// built once for both this and the later show.
bool ReadAlwaysActive(SceneObjectPool& pool, const std::string& path) {
  engine::GameObject* instance = pool.GetSceneObject(path);
  if (instance == nullptr) return false;
  const auto* widget = instance->GetComponent<ContextUIObject>();
  const bool alwaysActive = widget != nullptr && widget->AlwaysActive();
  pool.PoolSceneObject(instance);
  return alwaysActive;
}

}  // namespace

GameEntity* AddContextUI(GameEntity& owner, const std::string& pathToPrefab) {
  return AddContextUI(Contexts::sharedInstance().game(), SceneObjectPool::Instance(), owner, pathToPrefab);
}

GameEntity* AddContextUI(GameContext& game, SceneObjectPool& pool, GameEntity& owner, const std::string& pathToPrefab) {
  if (!owner.hasUniqueId())
    throw std::invalid_argument("AddContextUI: entity " + owner.ToString() + " has no UniqueId to be found by");
  const bool alwaysActive = ReadAlwaysActive(pool, pathToPrefab);
  GameEntity* entity = game.CreateEntity();
  entity->AddContextUIObject(owner.uniqueId().id, pathToPrefab, alwaysActive);
  entity->AddUniqueId(NewGuid());
  AssignedContextUIsComponent::ContextUIData data{pathToPrefab, entity->uniqueId().id};
  if (owner.hasAssignedContextUIs()) {
    std::vector<AssignedContextUIsComponent::ContextUIData> list = owner.assignedContextUIs().data;
    list.push_back(std::move(data));
    owner.ReplaceAssignedContextUIs(std::move(list));
  } else {
    owner.AddAssignedContextUIs({std::move(data)});
  }
  return entity;
}

void RemoveContextUI(GameEntity& owner, std::string_view pathToPrefab) {
  RemoveContextUI(Contexts::sharedInstance().game(), owner, pathToPrefab);
}

void RemoveContextUI(GameContext& game, GameEntity& owner, std::string_view pathToPrefab) {
  if (!owner.hasAssignedContextUIs()) return;
  auto& list = owner.assignedContextUIs().data;
  for (size_t i = list.size(); i-- > 0;) {
    if (list[i].pathToPrefab != pathToPrefab) continue;
    // Found before the entry goes, so its id need not be copied.
    GameEntity* entity = ContextsExtensions::GetEntityWithUniqueId(game, list[i].uid);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    if (entity != nullptr) entity->isDestroyed(true);
    return;
  }
}

bool HasContextUI(const GameEntity& owner, std::string_view pathToPrefab) {
  if (!owner.hasAssignedContextUIs()) return false;
  for (const auto& data : owner.assignedContextUIs().data)
    if (data.pathToPrefab == pathToPrefab) return true;
  return false;
}

}  // namespace ContextUIExtensions
