#pragma once

#include <cstdint>
#include <string>

#include "core/input/AbstractInputSystem.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

class GameContext;

// In the farm world the finger harvests: every ripe plant it passes over goes
// straight into the warehouse. A press that begins over the UI harvests
// nothing until the finger leaves the UI.
class DovrinFarmEventInputSystem final : public AbstractInputSystem {
 public:
  static constexpr float kHarvestRadius = 0.5f;
  static constexpr const char* kLeavesVfx = "Prefabs/VFX/LeavesVFX";
  static constexpr const char* kFlyingPlant = "Prefabs/UI/FlyingObjects/PlantFlyingObject";
  static constexpr float kFlightInterval = 0.05f;

  explicit DovrinFarmEventInputSystem(Contexts& contexts);

  // Moves the finger to the point and harvests every ripe plant within
  // `radius` of it into the warehouse; anything else ripe there is only
  // taken away.
  static void Harvest(engine::Vec3 worldPosition, float radius);
  // Leaves at the plant's place, then `count` plants flying one after
  // another to the warehouse button.
  static engine::Routine CollectAnimation(std::string id, engine::Vec3 position, int32_t count);

 protected:
  void OnDown(InputEntity& input) override;
  void OnUpdate(InputEntity& input) override;
  void OnUp(InputEntity& input) override;

 private:
  void Collect(const InputEntity& input);
  void SetDragging(bool dragging);

  GameContext& game_;
};
