#pragma once

#include <vector>

#include "platform/engine/Object.h"
#include "ui/flying/FlyingObject.h"
#include "ui/transitions/Easing.h"

namespace engine {
class ParticleSystem;
class TrailRenderer;
}  // namespace engine

// A remaining move flying to the score on a curve bent to a random side,
// with a hit burst where it lands.
class RemainingMoveFlyingObject : public FlyingObject<FlyingObjectData> {
  ENGINE_REFLECT(RemainingMoveFlyingObject)
  float speed = 900;
  Easing::EaseType easeType = Easing::EaseType::QuadInOut;
  engine::Ref<engine::TrailRenderer> trail;
  engine::Ref<engine::ParticleSystem> hitParticle;
  std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;

  // The side the curve bends to: d turned a quarter either way, of length 1
  // (zero for a vanishing d).
  static engine::Vec2 SideDirection(engine::Vec2 d, int32_t sign);

 protected:
  engine::Routine Fly(std::shared_ptr<FlyingObjectData> data, FlightReached onReached) override;
};
