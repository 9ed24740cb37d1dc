#pragma once

#include "core/world_ui/ContextUIObject.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "platform/engine/Object.h"
#include "platform/entities/EntityHandle.h"

class GameEntity;
namespace engine {
class GameObject;
}

// The booster NPC's widget: its tooltip pops up while the hero stands still
// beside the NPC and shrinks away when the hero walks on or leaves.
class ProductionBoosterNPCContextUIObject final : public ContextUIObject,
                                                  public IHeroNearbyListener,
                                                  public IHeroNearbyRemovedListener {
  ENGINE_REFLECT(ProductionBoosterNPCContextUIObject)
  engine::Ref<engine::GameObject> tooltip;

  void OnShow() override;
  void OnHide() override;
  void OnHeroNearby(GameEntity*, bool) override { UpdateTooltip(); }
  void OnHeroNearbyRemoved(GameEntity*) override { UpdateTooltip(); }
  bool IsTooltipActive() const { return isTooltipActive_; }

 private:
  void UpdateTooltip();
  void ShowTooltip();
  void HideTooltip();

  bool isTooltipActive_ = false;
  entities::EntityHandle<GameEntity> listened_;
};
