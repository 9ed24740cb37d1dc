/*
 * Moves an object in a straight line between the record's two ends, re-reading both each frame
 * while keeping the flight time computed at the beginning. A speed of zero or less skips the
 * movement and goes directly to the arrival call.
 */
#include "ui/flying/DefaultFlyingObject.h"

#include "platform/engine/GameObject.h"

const engine::FieldTable<DefaultFlyingObject>& DefaultFlyingObject::Fields() {
  using T = DefaultFlyingObject;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(FlyingObjectBase::Fields())
                                                 .Field("speed", &T::speed)
                                                 .Field("easeType", &T::easeType, &EaseTypeNames());
  return table;
}

engine::Routine DefaultFlyingObject::Fly(std::shared_ptr<FlyingObjectData> data, FlightReached onReached) {
  const float duration = speed > 0 ? (data->EndCanvasPosition - data->StartCanvasPosition).Length() / speed : 0;
  for (float elapsed = 0; elapsed < duration;) {
    const float e = Easing::Ease(easeType, 0, 1, elapsed / duration);
    const engine::Vec2 start = data->StartCanvasPosition, end = data->EndCanvasPosition;
    gameObject()->SetLocalPosition({start.x + (end.x - start.x) * e, start.y + (end.y - start.y) * e, 0});
    // Advancing the time before the report makes the last reported progress at least 1, so a
    // threshold below 1 is reached before arrival whenever the flight has a duration.
    elapsed += FrameDelta(*this);
    ReportXPercent(*data, elapsed / duration);
    co_await engine::NextFrame{};
  }
  onReached();
}
