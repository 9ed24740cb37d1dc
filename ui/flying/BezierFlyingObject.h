#pragma once

#include <vector>

#include "platform/engine/Object.h"
#include "ui/flying/FlyingObject.h"
#include "ui/transitions/Easing.h"

namespace engine {
class ParticleSystem;
}
namespace ui {
class Image;
}

// Up and over to the target on a curve bent below its start, following both
// ends; its effects fade out after the reach.
class BezierFlyingObject : public FlyingObject<FlyingObjectData> {
  ENGINE_REFLECT(BezierFlyingObject)
  engine::Ref<ui::Image> image;  // optional
  float speed = 800;
  Easing::EaseType easeType = Easing::EaseType::QuartInOut;
  std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;

 protected:
  engine::Routine Fly(std::shared_ptr<FlyingObjectData> data, FlightReached onReached) override;
};
