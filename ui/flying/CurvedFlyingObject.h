#pragma once

#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "ui/flying/FlyingObject.h"
#include "ui/transitions/Easing.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine
namespace ui {
class Image;
}

// A pick-up that pauses at its start, then arcs to its target while it
// turns and changes size, with an optional shadow swinging below it.
class CurvedFlyingObject : public FlyingObject<FlyingObjectData> {
  ENGINE_REFLECT(CurvedFlyingObject)
  std::vector<engine::Ref<ui::Image>> images;
  engine::Vec3 startingScale = engine::Vec3::One();
  engine::Vec3 endingScale = engine::Vec3::One();
  Easing::EaseType easeType = Easing::EaseType::QuadIn;
  float flySpeed = 800;
  float rotateSpeed = 0;  // degrees per second
  std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
  float minDuration = 0.5f;
  float midPointOffset = 250;
  float midPointOffsetY = 0;
  engine::Ref<engine::GameObject> rotateTarget;
  engine::Ref<engine::GameObject> shadow;

  // Identical to Easing::Bezier: leaves c at t = 0 and arrives at a at t = 1.
  static engine::Vec2 Bezier(float t, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c);

 protected:
  engine::Routine Fly(std::shared_ptr<FlyingObjectData> data, FlightReached onReached) override;

 private:
  void SetImagesEnabled(bool enabled);
};
