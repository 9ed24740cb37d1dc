/*
 * Declares a progress bar driven by planting notifications rather than polling, with the cycle
 * length kept from the moment of showing.
 */
#pragma once

#include "core/world_ui/ContextUIObject.h"
#include "generated/game/world/workers/workers.ecs.h"
#include "platform/engine/Object.h"

namespace ui {
class Image;
}

// The bar above a planting worker that fills as its cycle runs.
class WorkerContextUIObject : public ContextUIObject, public IWorkerPlantingListener {
  ENGINE_REFLECT(WorkerContextUIObject)
  engine::Ref<ui::Image> bar;
  engine::Ref<ui::Image> boostedBar;

  void OnShow() override;
  void OnHide() override;
  void OnWorkerPlanting(GameEntity* entity, float time) override;

  float collectTime() const { return collectTime_; }

 private:
  // Read once per OnShow, so a level gained while shown does not change it.
  float collectTime_ = 0;
  // The worker currently listened to, kept so that OnHide can unregister.
  entities::EntityHandle<GameEntity> listened_;
};
