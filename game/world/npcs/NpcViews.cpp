/*
 * Lends pooled objects to NPC views as their visuals, takes them back, and mirrors a view's
 * container by walking direction. ReturnVisual accepts the null that TakeVisual gives for a kind
 * without a template.
 */
#include "game/world/npcs/NpcViews.h"

#include "core/config/ConfigManager.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "generated/ConfigEntity.h"
#include "generated/GameEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "platform/engine/GameObject.h"

namespace NpcViews {

engine::GameObject* TakeVisual(const GameEntity& entity, engine::GameObject& container) {
  ConfigEntity* config = nullptr;
  if (!entity.hasConfigId() || !ConfigManager::TryGetConfig(entity.configId().id, config) || !config->hasPrefab())
    return nullptr;
  engine::GameObject* visual = SceneObjectPool::Instance().GetSceneObject(config->prefab().path);
  if (visual == nullptr) return nullptr;
  // A pooled object can still carry the transform of its last use, so position and scale are set
  // again under the new parent.
  visual->SetParent(&container, false);
  visual->SetLocalPosition({0, 0, 0});
  visual->SetLocalScale({1, 1, 1});
  visual->SetActive(true);
  return visual;
}

void ReturnVisual(engine::GameObject* visual) {
  if (visual == nullptr) return;
  visual->SetParent(nullptr, false);
  SceneObjectPool::Instance().PoolSceneObject(visual);
}

void FaceWalkingDirection(engine::GameObject& container, const engine::GameObject& view, engine::Vec3 newPosition) {
  // Must run before the view is moved, as it compares x with where the view still stands: from x 3
  // to 2 gives -1, while an equal x, as in a vertical walk, gives 1.
  const float sign = newPosition.x < view.localPosition().x ? -1.0f : 1.0f;
  container.SetLocalScale({sign, 1, 1});
}

}  // namespace NpcViews
