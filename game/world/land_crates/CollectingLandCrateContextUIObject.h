#pragma once

#include "core/world_ui/ContextUIObject.h"
#include "generated/game/world/land_crates/land_crates.ecs.h"
#include "platform/engine/Object.h"

namespace ui {
class Image;
}

// The bar that fills over the second the hero stands by a land crate.
class CollectingLandCrateContextUIObject final : public ContextUIObject, public ICollectingLandCrateListener {
  ENGINE_REFLECT(CollectingLandCrateContextUIObject)
  engine::Ref<ui::Image> bar;

  void OnShow() override;
  void OnHide() override;
  void OnCollectingLandCrate(GameEntity* entity, float collectTime) override;

 private:
  entities::EntityHandle<GameEntity> listened_;
};
