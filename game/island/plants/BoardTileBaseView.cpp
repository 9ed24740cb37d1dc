#include "game/island/plants/BoardTileBaseView.h"

#include "framework/utils/pools/SceneObjectPool.h"
#include "game/core/config/ConfigManager.h"
#include "generated/ConfigEntity.h"
#include "generated/GameEntity.h"
#include "generated/game/core/views/views.ecs.h"
#include "platform/engine/GameObject.h"

const engine::FieldTable<BoardTileBaseView>& BoardTileBaseView::Fields() {
  static const engine::FieldTable<BoardTileBaseView> table =
      engine::FieldTable<BoardTileBaseView>().Field("container", &BoardTileBaseView::container);
  return table;
}

void BoardTileBaseView::Show() {
  GameElementViewController::Show();
  ReleaseKindView();
  GameEntity* entity = gameEntity();
  if (entity == nullptr || !entity->hasConfigId()) return;
  ConfigEntity* config = ConfigManager::GetConfig(*entity);
  if (config == nullptr || !config->hasPrefab()) return;
  engine::GameObject* instance = SceneObjectPool::Instance().GetSceneObject(config->prefab().path);
  if (instance == nullptr) return;
  engine::GameObject* parent = container ? container.get() : gameObject();
  instance->SetParent(parent, false);
  instance->SetLocalPosition({0, 0, 0});
  instance->SetLocalRotation(0);
  instance->SetLocalScale({1, 1, 1});
  instance->SetActive(true);
  kindView_ = engine::Ref<engine::GameObject>(instance);
}

void BoardTileBaseView::ReleaseKindView() {
  engine::GameObject* instance = kindView_.get();
  kindView_ = {};
  if (instance == nullptr) return;
  // Out of this object first, so it does not go back to the pool inside it.
  instance->SetParent(nullptr, false);
  SceneObjectPool::Instance().PoolSceneObject(instance);
}

void BoardTileBaseView::Hide() {
  ReleaseKindView();
  GameElementViewController::Hide();
}
