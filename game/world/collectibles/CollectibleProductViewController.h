#pragma once

#include <cstdint>
#include <string>

#include "core/views/GameElementViewController.h"
#include "generated/game/world/collectibles/collectibles.ecs.h"
#include "platform/engine/Object.h"
#include "platform/engine/Sprites.h"

namespace engine {
class SpriteRenderer;
}
namespace physics {
class Collider2D;
}

// The view of a material or currency pile: the product's picture at a fixed
// world height. Its collider is on only while the pile lies free, so a pulled
// pile cannot be touched.
class CollectibleProductViewController : public GameElementViewController,
                                         public ICollectCollectibleListener,
                                         public ICollectCollectibleRemovedListener {
  ENGINE_REFLECT(CollectibleProductViewController)
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  float targetHeight = 0.4f;
  engine::Ref<physics::Collider2D> collider2D;

  void Show() override;
  void Hide() override;
  void DeregisterListeners(GameEntity* entity) override;
  void OnCollectCollectible(GameEntity* entity, const entities::EntityHandle<GameEntity>& targetEntity,
                            int32_t targetEntityCreationIndex, float dirMul) override;
  void OnCollectCollectibleRemoved(GameEntity* entity) override;

 protected:
  // The picture and sorting order of the pile shown.
  virtual engine::SpritePtr SpriteOf(const GameEntity& entity) const;
  virtual int32_t SortingOrderOf(const GameEntity& entity) const;
  // The picture of the product `id`: the image of its info.
  static engine::SpritePtr ProductSprite(const std::string& id);

 private:
  void RefreshCollider(const GameEntity& entity);
  void RemoveOwnListeners();
  // The entity whose listeners this view registered, while shown.
  entities::EntityHandle<GameEntity> listened_;
};
