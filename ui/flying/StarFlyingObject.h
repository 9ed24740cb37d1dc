#pragma once

#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "ui/flying/FlyingObject.h"

namespace engine {
class ParticleSystem;
}
namespace ui {
class Image;
}

// A star that springs up at its start, then swings wide to its target while
// it turns and shrinks back to its own size.
class StarFlyingObject : public FlyingObject<FlyingObjectData> {
  ENGINE_REFLECT(StarFlyingObject)
  engine::Ref<ui::Image> starImage;
  engine::Vec3 maxScale{2, 2, 1};
  float scaleUpDuration = 0.6f;  // seconds
  float flySpeed = 900;
  float rotateSpeed = 0;  // degrees per second
  std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;

  // Identical to Easing::Bezier: leaves c at t = 0 and arrives at a at t = 1.
  static engine::Vec2 Bezier(float t, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c);

 protected:
  engine::Routine Fly(std::shared_ptr<FlyingObjectData> data, FlightReached onReached) override;
};
