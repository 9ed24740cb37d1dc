/*
 * Flies an image along a curve from start to end as a routine advanced once per frame, reports the
 * arrival, then waits for its particle effects to run out.
 */
#include "ui/flying/BezierFlyingObject.h"

#include "framework/utils/RandomUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/ui/Graphic.h"
#include "ui/transitions/TransitionData.h"

const engine::FieldTable<BezierFlyingObject>& BezierFlyingObject::Fields() {
  using T = BezierFlyingObject;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(FlyingObjectBase::Fields())
                                                 .Field("image", &T::image)
                                                 .Field("speed", &T::speed)
                                                 .Field("easeType", &T::easeType, &EaseTypeNames())
                                                 .Field("particleSystems", &T::particleSystems);
  return table;
}

engine::Routine BezierFlyingObject::Fly(std::shared_ptr<FlyingObjectData> data, FlightReached onReached) {
  SetEnabledIfSet(image.get(), true);
  // Fixed at take-off: a distance of 1600 at speed 800 gives 2. A speed of zero or less gives 0,
  // which skips the loop and reaches the target at once.
  const float duration = speed > 0 ? (data->EndCanvasPosition - data->StartCanvasPosition).Length() / speed : 0;
  // Drawn once per flight, so the curve varies between flights but does not jitter between frames.
  const float r = RandomUtils::Float(-150, 150);
  for (float elapsed = 0; elapsed < duration;) {
    const float e = Easing::Ease(easeType, 0, 1, elapsed / duration);
    const engine::Vec2 start = data->StartCanvasPosition;
    // With start (100, 900) and r 50 the bend point is (50, 200).
    const engine::Vec2 p = Easing::Bezier(e, data->EndCanvasPosition, {start.x - r, start.y - 700}, start);
    gameObject()->SetLocalPosition({p.x, p.y, 0});
    elapsed += FrameDelta(*this);
    co_await engine::NextFrame{};
  }
  SetEnabledIfSet(image.get(), false);
  // Reported before the wait, so the receiver is not held up by fading effects.
  onReached();
  co_await WaitUntilEffectsEmpty(&particleSystems);
}
