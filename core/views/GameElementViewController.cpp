/*
 * Mirrors an entity's position, scale and rotation onto the scene object through listener
 * callbacks. RegisterListeners subscribes and copies the current values, DeregisterListeners
 * undoes the subscriptions, and both destroy events end in Hide. For a living entity Hide goes
 * through the view service, whose ReturnView calls DeregisterListeners on this object.
 */
#include "core/views/GameElementViewController.h"

#include "core/views/IViewService.h"
#include "framework/services/GameServices.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/EntityLink.h"

const engine::FieldTable<GameElementViewController>& GameElementViewController::Fields() {
  static const engine::FieldTable<GameElementViewController> table;
  return table;
}

void GameElementViewController::Show() {
  const auto* link = gameObject()->GetComponent<physics::EntityLink>();
  if (link != nullptr && link->entity() != nullptr) gameObject()->SetActive(true);
}

void GameElementViewController::OnScale(GameEntity*, engine::Vec3 value) { gameObject()->SetLocalScale(value); }

// Of the rotation only z reaches the object.
void GameElementViewController::OnRotation(GameEntity*, engine::Vec3 value) { gameObject()->SetLocalRotation(value.z); }

void GameElementViewController::OnPosition(GameEntity*, engine::Vec3 value) { gameObject()->SetLocalPosition(value); }

void GameElementViewController::RegisterListeners(GameEntity* entity) {
  entity->AddPositionListener(this);
  entity->AddScaleListener(this);
  entity->AddRotationListener(this);
  entity->AddDestroyedListener(this);
  entity->AddDestroyViewListener(this);
  // Copies the values the entity already has, so the object stands right before the first change;
  // a component the entity lacks leaves that part of the transform untouched.
  if (entity->hasPosition()) gameObject()->SetLocalPosition(entity->position().value);
  if (entity->hasScale()) gameObject()->SetLocalScale(entity->scale().value);
  if (entity->hasRotation()) gameObject()->SetLocalRotation(entity->rotation().value.z);
  gameEntity_ = entities::EntityHandle<GameEntity>(entity);
}

void GameElementViewController::DeregisterListeners(GameEntity* entity) {
  // The listener component may already be gone from the entity, hence the test before each
  // removal.
  if (entity->hasPositionListener()) entity->RemovePositionListener(this);
  if (entity->hasScaleListener()) entity->RemoveScaleListener(this);
  if (entity->hasRotationListener()) entity->RemoveRotationListener(this);
  if (entity->hasDestroyedListener()) entity->RemoveDestroyedListener(this);
  if (entity->hasDestroyViewListener()) entity->RemoveDestroyViewListener(this);
}

void GameElementViewController::Hide() {
  GameEntity* entity = gameEntity_.Get();
  gameEntity_.Reset();
  // ReturnView needs an entity, so without one the unlinking and pooling happen here.
  if (entity == nullptr) {
    // The entity went without its view: the object still goes back.
    if (auto* link = gameObject()->GetComponent<physics::EntityLink>()) link->Unlink();
    if (pool_ != nullptr) pool_->PoolSceneObject(gameObject());
    return;
  }
  // Returns the view only if the entity still shows this one; it may hold another by now, which
  // must stay.
  if (!entity->hasView() || entity->view().controller.get() != this) return;
  IViewService* service = viewService_ != nullptr ? viewService_ : GameServices::View();
  service->ReturnView(*entity, true);
}

void GameElementViewController::OnDestroyed(GameEntity*) { Hide(); }

void GameElementViewController::OnDestroyView(GameEntity*) { Hide(); }
