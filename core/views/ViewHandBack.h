#pragma once

#include "core/views/IEventListener.h"
#include "generated/GameEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "platform/engine/Behaviour.h"
#include "platform/entities/EntityHandle.h"

class IViewService;

// Gives a view root back to the view service when its entity is destroyed
// or asks to lose its view. The service puts one on every root whose own
// controller does not go back by itself (a board's plain view), so no view
// stays drawn after its entity and each visit reuses the same instance.
class ViewHandBack final : public engine::Behaviour,
                           public IEventListener,
                           public IDestroyedListener,
                           public IDestroyViewListener {
 public:
  void SetViewService(IViewService* service) { service_ = service; }

  void RegisterListeners(GameEntity* entity) override;
  void DeregisterListeners(GameEntity* entity) override;
  void OnDestroyed(GameEntity* entity) override;
  void OnDestroyView(GameEntity* entity) override;

 private:
  void HandBack();

  entities::EntityHandle<GameEntity> entity_;
  IViewService* service_ = nullptr;
};
