#pragma once

#include "core/world_ui/ContextUIObject.h"
#include "generated/game/island/sea_crates/sea_crates.ecs.h"
#include "platform/engine/Object.h"
#include "platform/entities/EntityHandle.h"

namespace ui {
class Image;
}

// The bar that fills over the second the hero stands by a sea crate.
class CollectingSeaCrateContextUIObject final : public ContextUIObject, public ICollectingSeaCrateListener {
  ENGINE_REFLECT(CollectingSeaCrateContextUIObject)
  engine::Ref<ui::Image> bar;

  void OnShow() override;
  void OnHide() override;
  void OnCollectingSeaCrate(GameEntity* entity, float collectTime) override;

 private:
  entities::EntityHandle<GameEntity> listened_;
};
