#pragma once

#include "core/world_ui/ContextUIObject.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
}

// The widget over a world building: a compact face that gives way to a
// tooltip while the hero stands still next to the building.
class WorldBuildingContextUIObject : public ContextUIObject,
                                     public IHeroNearbyListener,
                                     public IHeroNearbyRemovedListener {
  ENGINE_REFLECT(WorldBuildingContextUIObject)
  static constexpr float kTooltipSeconds = 0.25f;

  engine::Ref<engine::GameObject> tooltip;
  // The compact face; widgets without one leave it empty.
  engine::Ref<engine::GameObject> context;

  // Subclasses that override these call them first.
  void OnShow() override;
  void OnHide() override;
  void OnHeroNearby(GameEntity* entity, bool isHeroStopped) override;
  void OnHeroNearbyRemoved(GameEntity* entity) override;

  bool isTooltipActive() const { return isTooltipActive_; }

 protected:
  // Whether the tooltip should be open now; by default while the hero stands
  // still at the owner.
  virtual bool WantsTooltip(const GameEntity& owner) const;
  void DecideTooltip();

 private:
  void ShowTooltip();
  void HideTooltip();
  void Unregister();

  bool isTooltipActive_ = false;
  // The owner this widget listens on while shown.
  entities::EntityHandle<GameEntity> listened_;
};
