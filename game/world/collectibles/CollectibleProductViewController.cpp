/*
 * Shows a product pile and keeps its collider in step with whether the pile is being pulled. Show
 * sets picture, scale and sorting order through virtual hooks that subclasses can replace, then
 * registers for the pull component being set and removed. Both notifications lead to
 * RefreshCollider. Hide and DeregisterListeners undo the registration by way of listened_, which
 * remembers the entity that was registered on.
 */
#include "game/world/collectibles/CollectibleProductViewController.h"

#include "core/config/ConfigManager.h"
#include "generated/ConfigEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "ui/overlays/SpriteLoader.h"

namespace {

constexpr int32_t kDefaultSortingOrder = 10;

}  // namespace

const engine::FieldTable<CollectibleProductViewController>& CollectibleProductViewController::Fields() {
  using V = CollectibleProductViewController;
  static const engine::FieldTable<V> table = engine::FieldTable<V>()
                                                 .Field("spriteRenderer", &V::spriteRenderer)
                                                 .Field("targetHeight", &V::targetHeight)
                                                 .Field("collider2D", &V::collider2D);
  return table;
}

engine::SpritePtr CollectibleProductViewController::ProductSprite(const std::string& id) {
  ConfigEntity* config = nullptr;
  // Missing config, missing info and an empty image name all give a null sprite; the order of the
  // tests keeps info from being read before it is known to exist.
  if (!ConfigManager::TryGetConfig(id, config) || !config->hasInfo() || config->info().image.empty()) return nullptr;
  return SpriteLoader::GetSprite(config->info().image);
}

engine::SpritePtr CollectibleProductViewController::SpriteOf(const GameEntity& entity) const {
  return entity.hasCollectibleProduct() ? ProductSprite(entity.collectibleProduct().id) : nullptr;
}

// Products with a plant config take its order; all others fall back to the default of 10.
int32_t CollectibleProductViewController::SortingOrderOf(const GameEntity& entity) const {
  ConfigEntity* config = nullptr;
  if (entity.hasCollectibleProduct() && ConfigManager::TryGetConfig(entity.collectibleProduct().id, config) &&
      config->hasPlantConfig())
    return config->plantConfig().sortingOrder;
  return kDefaultSortingOrder;
}

void CollectibleProductViewController::Show() {
  GameElementViewController::Show();
  GameEntity* entity = gameEntity();
  // Without an entity there is nothing to draw or listen to, so the renderer and collider stay as
  // they were.
  if (entity == nullptr) return;
  if (engine::SpriteRenderer* renderer = spriteRenderer.get()) {
    renderer->sprite = SpriteOf(*entity);
    // Measured after the new sprite is set, as the scale has to fit that sprite. With targetHeight
    // 1 and a sprite 2.5 high, both axes scale by 0.4, which keeps the proportions; a height of
    // zero gives scale 1 instead of a division by zero.
    const float height = renderer->size().y;
    const float scale = height > 0 ? targetHeight / height : 1;
    renderer->gameObject()->SetLocalScale({scale, scale, 1});
    renderer->sortingOrder = SortingOrderOf(*entity);
  }
  if (collider2D) collider2D->SetEnabled(true);
  entity->AddCollectCollectibleListener(static_cast<ICollectCollectibleListener*>(this));
  entity->AddCollectCollectibleRemovedListener(static_cast<ICollectCollectibleRemovedListener*>(this));
  // Kept apart from gameEntity() so that removal goes to the entity listened to here, and as a
  // handle so that an entity gone meanwhile reads as null.
  listened_ = entities::EntityHandle<GameEntity>(entity);
  // The pile may already be pulled when shown, and no notice would come for that, so the collider
  // enabled above is corrected here.
  RefreshCollider(*entity);
}

void CollectibleProductViewController::Hide() {
  RemoveOwnListeners();
  GameElementViewController::Hide();
}

// The argument serves the base class alone; this class's own listeners come off the remembered
// entity.
void CollectibleProductViewController::DeregisterListeners(GameEntity* entity) {
  RemoveOwnListeners();
  GameElementViewController::DeregisterListeners(entity);
}

// Can run twice, as when Hide and DeregisterListeners both occur: after the Reset the handle gives
// null and the removals are skipped.
void CollectibleProductViewController::RemoveOwnListeners() {
  if (GameEntity* entity = listened_.Get()) {
    if (entity->hasCollectCollectibleListener())
      entity->RemoveCollectCollectibleListener(static_cast<ICollectCollectibleListener*>(this));
    if (entity->hasCollectCollectibleRemovedListener())
      entity->RemoveCollectCollectibleRemovedListener(static_cast<ICollectCollectibleRemovedListener*>(this));
  }
  listened_.Reset();
}

void CollectibleProductViewController::OnCollectCollectible(GameEntity* entity,
                                                            const entities::EntityHandle<GameEntity>&, int32_t, float) {
  RefreshCollider(*entity);
}

// Also comes when the collect system drops a pull because the collector went; the collider turns
// on again and the pile can be picked up anew.
void CollectibleProductViewController::OnCollectCollectibleRemoved(GameEntity* entity) { RefreshCollider(*entity); }

void CollectibleProductViewController::RefreshCollider(const GameEntity& entity) {
  // Reads the entity's present state instead of trusting which notice came, so it is right from
  // Show as well.
  if (collider2D) collider2D->SetEnabled(!entity.hasCollectCollectible());
}
