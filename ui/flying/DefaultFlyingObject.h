#pragma once

#include "ui/flying/FlyingObject.h"
#include "ui/transitions/Easing.h"
#include "ui/transitions/TransitionData.h"

// Straight to the target at a steady speed, eased, following both ends.
class DefaultFlyingObject : public FlyingObject<FlyingObjectData> {
  ENGINE_REFLECT(DefaultFlyingObject)
  float speed = 800;
  Easing::EaseType easeType = Easing::EaseType::Lerp;

 protected:
  engine::Routine Fly(std::shared_ptr<FlyingObjectData> data, FlightReached onReached) override;
};
