#pragma once

#include "core/views/IEventListener.h"
#include "core/views/ViewController.h"
#include "generated/GameEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "platform/entities/EntityHandle.h"

class IViewService;
class SceneObjectPool;

// The base of the views of world objects: follows the entity's position,
// scale and rotation and goes back to the pool when the entity is destroyed
// or asks to lose its view.
class GameElementViewController : public ViewController,
                                  public IEventListener,
                                  public IPositionListener,
                                  public IScaleListener,
                                  public IRotationListener,
                                  public IDestroyedListener,
                                  public IDestroyViewListener {
  ENGINE_REFLECT(GameElementViewController)
  // Shown only while linked, so a pooled object never comes back by itself.
  void Show() override;
  void OnScale(GameEntity* entity, engine::Vec3 value) override;
  void OnRotation(GameEntity* entity, engine::Vec3 value) override;
  void RegisterListeners(GameEntity* entity) override;
  virtual void Hide();
  void OnPosition(GameEntity* entity, engine::Vec3 value) override;
  void OnDestroyed(GameEntity* entity) override;
  void DeregisterListeners(GameEntity* entity) override;
  void OnDestroyView(GameEntity* entity) override;

  // The linked entity while it lives, else null.
  GameEntity* gameEntity() const { return gameEntity_.Get(); }
  // Where Hide hands the view back, and the pool its object came from.
  void SetViewService(IViewService* service, SceneObjectPool* pool) {
    viewService_ = service;
    pool_ = pool;
  }

 private:
  entities::EntityHandle<GameEntity> gameEntity_;
  IViewService* viewService_ = nullptr;
  SceneObjectPool* pool_ = nullptr;
};
