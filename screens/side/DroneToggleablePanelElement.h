#pragma once

#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/world/drone/drone.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "screens/side/ToggleablePanelElement.h"

class GameEntity;
class MetaEntity;
namespace ui {
class Text;
}

// The drone's button in the side column: shown on the main island once the
// player reaches the drone's level; it opens the drone popup while the drone
// is not resting, and shows the rest time while it is.
class DroneToggleablePanelElement final : public ToggleablePanelElement,
                                          public IAnyPlayerLevelListener,
                                          public IAnyDroneNPCCooldownListener,
                                          public IAnyDroneNPCCooldownRemovedListener {
  ENGINE_REFLECT(DroneToggleablePanelElement)
  engine::Ref<engine::GameObject> activeIcon;
  engine::Ref<engine::GameObject> disabledIcon;
  engine::Ref<ui::Text> cooldownText;

  void Activated() override;
  void Deactivated() override;

  void UpdateStatus();
  // The button's tap.
  void OpenPopup();

  void OnAnyPlayerLevel(MetaEntity*, int32_t) override { UpdateStatus(); }
  void OnAnyDroneNPCCooldown(GameEntity*, double) override { UpdateStatus(); }
  void OnAnyDroneNPCCooldownRemoved(GameEntity*) override { UpdateStatus(); }

 protected:
  void Update() override;
  void OnDestroy() override { Deactivated(); }

 private:
  void ShowCooldown();

  entities::EntityHandle<MetaEntity> metaListener_;
  entities::EntityHandle<GameEntity> gameListener_;
};
