#pragma once

#include "game/world/level/WorldBuildingContextUIObject.h"

namespace ui {
class Text;
}

// The drone's widget: only a tooltip, with the boost time of one sending and
// a button that sends the drone. It stays closed while the drone flies.
class DroneNPCContextUIObject final : public WorldBuildingContextUIObject {
  ENGINE_REFLECT(DroneNPCContextUIObject)
  engine::Ref<ui::Text> durationText;

  void OnShow() override;
  void Activate();

 protected:
  bool WantsTooltip(const GameEntity& owner) const override;
};
