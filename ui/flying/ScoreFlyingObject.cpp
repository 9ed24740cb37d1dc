/*
 * Writes the score into the text, then moves the object on the straight line between its ends
 * while scaling it, each by its own curve over the same share of the flight. The arrival is
 * reported when the flight time is used up. The curves are exposed as fields through lists of
 * floats, converted on reading and writing.
 */
#include "ui/flying/ScoreFlyingObject.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/flying/TextFlyingObject.h"

const engine::FieldTable<ScoreFlyingObject>& ScoreFlyingObject::Fields() {
  using T = ScoreFlyingObject;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(FlyingObjectBase::Fields())
          .Field("text", &T::text)
          .Field("speed", &T::speed)
          .Property("movementCurve", &T::MovementCurvePairs, &T::SetMovementCurvePairs)
          .Property("scaleCurve", &T::ScaleCurvePairs, &T::SetScaleCurvePairs);
  return table;
}

std::vector<float> ScoreFlyingObject::MovementCurvePairs() const { return PairsOf(movementCurve); }
void ScoreFlyingObject::SetMovementCurvePairs(std::vector<float> pairs) { movementCurve = CurveFromPairs(pairs); }
std::vector<float> ScoreFlyingObject::ScaleCurvePairs() const { return PairsOf(scaleCurve); }
void ScoreFlyingObject::SetScaleCurvePairs(std::vector<float> pairs) { scaleCurve = CurveFromPairs(pairs); }

engine::Routine ScoreFlyingObject::Fly(std::shared_ptr<ScoreFlyingObjectData> data, FlightReached onReached) {
  if (text) text->SetText(std::to_string(data->score));
  engine::GameObject* self = gameObject();
  // 1200 units at speed 800 take 1.5 s. A speed of zero or less gives 0, so the loop is skipped
  // and the arrival is reported at once.
  const float duration = speed > 0 ? (data->EndCanvasPosition - data->StartCanvasPosition).Length() / speed : 0;
  for (float elapsed = 0; elapsed < duration;) {
    const float p = elapsed / duration;
    const engine::Vec2 start = data->StartCanvasPosition, end = data->EndCanvasPosition;
    // The curve's value is the share of the way covered: 0.5 is the midpoint, 1.1 a tenth past the
    // end.
    const engine::Vec2 at = start + (end - start) * movementCurve.Evaluate(p);
    self->SetLocalPosition({at.x, at.y, 0});
    const float s = scaleCurve.Evaluate(p);
    self->SetLocalScale({s, s, s});
    elapsed += FrameDelta(*this);
    co_await engine::NextFrame{};
  }
  onReached();
}
