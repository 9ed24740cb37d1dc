/*
 * Moves the object along a Bezier curve bent to a random side, then shows the hit effect and waits
 * for the trail and the particles to run out. The arrival is reported before these closing
 * effects, so the caller hears of it at the landing. Hit effect and trail are reset at the start,
 * so the object can fly again.
 */
#include "ui/flying/RemainingMoveFlyingObject.h"

#include "framework/utils/RandomUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/TrailRenderer.h"
#include "ui/transitions/TransitionData.h"

const engine::FieldTable<RemainingMoveFlyingObject>& RemainingMoveFlyingObject::Fields() {
  using T = RemainingMoveFlyingObject;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(FlyingObjectBase::Fields())
                                                 .Field("speed", &T::speed)
                                                 .Field("easeType", &T::easeType, &EaseTypeNames())
                                                 .Field("trail", &T::trail)
                                                 .Field("hitParticle", &T::hitParticle)
                                                 .Field("particleSystems", &T::particleSystems);
  return table;
}

engine::Vec2 RemainingMoveFlyingObject::SideDirection(engine::Vec2 d, int32_t sign) {
  // For d = {3, 4}, sign 1 gives {-4, 3} and then {-0.8, 0.6}; any other sign gives the opposite,
  // {0.8, -0.6}.
  const engine::Vec2 side = sign == 1 ? engine::Vec2{-d.y, d.x} : engine::Vec2{d.y, -d.x};
  const float length = side.Length();
  return length > 1e-5f ? side * (1 / length) : engine::Vec2{};
}

engine::Routine RemainingMoveFlyingObject::Fly(std::shared_ptr<FlyingObjectData> data, FlightReached onReached) {
  auto setHitActive = [this](bool active) {
    if (hitParticle) hitParticle->gameObject()->SetActive(active);
  };
  setHitActive(false);
  if (trail) trail->emitting = true;  // a pooled move may have stopped it
  const engine::Vec2 d = data->EndCanvasPosition - data->StartCanvasPosition;
  // A speed of zero or less gives duration 0, which skips the loop and its divisions and reports
  // the arrival at once.
  const float duration = speed > 0 ? d.Length() / speed : 0;
  // Drawn once per flight; a new draw in each frame would make the curve jump.
  const engine::Vec2 side = SideDirection(d, RandomUtils::Sign()) * static_cast<float>(RandomUtils::Int(100, 300));
  for (float elapsed = 0; elapsed < duration;) {
    const float e = Easing::Ease(easeType, 0, 1, elapsed / duration);
    // Both ends are read again in each frame, so a change to them bends the path mid-flight, while
    // the duration and the sideways bend stay as first computed.
    const engine::Vec2 start = data->StartCanvasPosition, end = data->EndCanvasPosition;
    // The end goes in first, because the curve leaves its third point at 0 and arrives at its
    // first at 1.
    const engine::Vec2 p = Easing::Bezier(e, end, (start + end) * 0.5f + side, start);
    gameObject()->SetLocalPosition({p.x, p.y, 0});
    elapsed += FrameDelta(*this);
    ReportXPercent(*data, elapsed / duration);
    co_await engine::NextFrame{};
  }
  onReached();
  setHitActive(true);
  // The trail stops growing where the move landed and fades out before the
  // move is put away.
  if (trail) trail->emitting = false;
  while (trail && trail->isActiveAndEnabled() && trail->positionCount() > 0) co_await engine::NextFrame{};
  co_await WaitUntilEffectsEmpty(&particleSystems);
  setHitActive(false);
}
