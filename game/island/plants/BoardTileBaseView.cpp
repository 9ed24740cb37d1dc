/*
 * Puts a pooled copy of a plant kind's prefab on a board tile while the tile is shown, and scales
 * it by the plants merged into the tile's entity. Show clears what an earlier Show left, takes an
 * instance, subscribes to the entity and sets the scale once; from then on OnMergedPlant keeps it
 * current. Hide goes backwards: the subscription, then the instance, then the base class.
 */
#include "game/island/plants/BoardTileBaseView.h"

#include <algorithm>

#include "core/config/ConfigManager.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "game/island/board/IBoardObjectView.h"
#include "generated/ConfigEntity.h"
#include "generated/GameEntity.h"
#include "generated/core/views/views.ecs.h"
#include "platform/engine/GameObject.h"

namespace {
constexpr int32_t kMaxScaledMerges = 5;
constexpr float kScalePerMerge = 0.2f;
}  // namespace

const engine::FieldTable<BoardTileBaseView>& BoardTileBaseView::Fields() {
  static const engine::FieldTable<BoardTileBaseView> table =
      engine::FieldTable<BoardTileBaseView>().Field("container", &BoardTileBaseView::container);
  return table;
}

// With 3 merged the scale is 1 + 0.2 * 3 = 1.6; 9 is clamped to 5 and gives 2, and a negative
// count gives 1.
float BoardTileBaseView::MergeScale(int32_t merged) {
  return 1 + kScalePerMerge * static_cast<float>(std::clamp(merged, 0, kMaxScaledMerges));
}

engine::GameObject* BoardTileBaseView::holder() const { return container ? container.get() : gameObject(); }

void BoardTileBaseView::Show() {
  GameElementViewController::Show();
  // Show can run again without a Hide between, so the old instance and subscription go first;
  // otherwise the instance would stay on the tile and this view would be subscribed twice.
  ReleaseKindView();
  RemoveOwnListener();
  GameEntity* entity = gameEntity();
  if (entity == nullptr) return;
  if (ConfigEntity* config = entity->hasConfigId() ? ConfigManager::GetConfig(*entity) : nullptr;
      config != nullptr && config->hasPrefab()) {
    if (engine::GameObject* instance = SceneObjectPool::Instance().GetSceneObject(config->prefab().path)) {
      instance->SetParent(holder(), false);
      instance->SetLocalPosition({0, 0, 0});
      instance->SetLocalRotation(0);
      instance->SetLocalScale({1, 1, 1});
      instance->SetActive(true);
      kindView_ = engine::Ref<engine::GameObject>(instance);
      if (auto* view = instance->GetComponent<IBoardObjectView>()) view->Show(entity);
    }
  }
  entity->AddMergedPlantListener(static_cast<IMergedPlantListener*>(this));
  listened_ = entities::EntityHandle<GameEntity>(entity);
  // The listener hears only of later changes, so the amount already merged is applied here.
  UpdateScale(*entity);
}

void BoardTileBaseView::OnMergedPlant(GameEntity* entity, int32_t) {
  if (entity != nullptr) UpdateScale(*entity);
}

void BoardTileBaseView::UpdateScale(const GameEntity& entity) {
  const float scale = entity.hasMergedPlant() ? MergeScale(entity.mergedPlant().amount) : 1;
  // Without a container the kind's instance grows; the tile keeps its
  // template's scale, collider included.
  if (engine::GameObject* target = container ? container.get() : kindView_.get())
    target->SetLocalScale({scale, scale, 1});
}

void BoardTileBaseView::ReleaseKindView() {
  engine::GameObject* instance = kindView_.get();
  // Cleared before the instance's own view is hidden, so kindView() is already null for anything
  // that asks during that call.
  kindView_ = {};
  if (instance == nullptr) return;
  if (auto* view = instance->GetComponent<IBoardObjectView>()) view->Hide(gameEntity());
  // Out of this object first, so it does not go back to the pool inside it.
  instance->SetParent(nullptr, false);
  SceneObjectPool::Instance().PoolSceneObject(instance);
}

void BoardTileBaseView::RemoveOwnListener() {
  if (GameEntity* entity = listened_.Get(); entity != nullptr && entity->hasMergedPlantListener())
    entity->RemoveMergedPlantListener(static_cast<IMergedPlantListener*>(this));
  listened_.Reset();
}

void BoardTileBaseView::DeregisterListeners(GameEntity* entity) {
  // This also resets the handle, so a later Hide finds no subscription left to remove.
  RemoveOwnListener();
  GameElementViewController::DeregisterListeners(entity);
}

void BoardTileBaseView::Hide() {
  RemoveOwnListener();
  ReleaseKindView();
  GameElementViewController::Hide();
}
