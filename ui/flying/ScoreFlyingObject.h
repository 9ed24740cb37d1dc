#pragma once

#include <vector>

#include "platform/engine/Curve.h"
#include "platform/engine/Object.h"
#include "ui/flying/FlyingObject.h"
#include "ui/flying/ScoreFlyingObjectData.h"

namespace ui {
class Text;
}

// A score number travelling to the score counter along its curves; the
// movement curve may overshoot the end.
class ScoreFlyingObject : public FlyingObject<ScoreFlyingObjectData> {
  ENGINE_REFLECT(ScoreFlyingObject)
  engine::Ref<ui::Text> text;
  float speed = 800;
  engine::Curve movementCurve;
  engine::Curve scaleCurve;

 protected:
  engine::Routine Fly(std::shared_ptr<ScoreFlyingObjectData> data, FlightReached onReached) override;

 private:
  std::vector<float> MovementCurvePairs() const;
  void SetMovementCurvePairs(std::vector<float> pairs);
  std::vector<float> ScaleCurvePairs() const;
  void SetScaleCurvePairs(std::vector<float> pairs);
};
