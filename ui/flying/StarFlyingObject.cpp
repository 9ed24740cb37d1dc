/*
 * Runs a star in two phases: it springs up in place to maxScale, then flies a Bezier curve while
 * it turns and shrinks to scale 1. Rotation, position, scale and image are set anew at the start,
 * because a finished flight leaves the star moved, turned and hidden. On arrival the image goes at
 * once, but the routine stays until the particles have run out.
 */
#include "ui/flying/StarFlyingObject.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/ui/Graphic.h"
#include "ui/transitions/Easing.h"

const engine::FieldTable<StarFlyingObject>& StarFlyingObject::Fields() {
  using T = StarFlyingObject;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(FlyingObjectBase::Fields())
                                                 .Field("starImage", &T::starImage)
                                                 .Field("maxScale", &T::maxScale)
                                                 .Field("scaleUpDuration", &T::scaleUpDuration)
                                                 .Field("flySpeed", &T::flySpeed)
                                                 .Field("rotateSpeed", &T::rotateSpeed)
                                                 .Field("particleSystems", &T::particleSystems);
  return table;
}

engine::Vec2 StarFlyingObject::Bezier(float t, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c) {
  return Easing::Bezier(t, a, b, c);
}

engine::Routine StarFlyingObject::Fly(std::shared_ptr<FlyingObjectData> data, FlightReached onReached) {
  engine::GameObject* self = gameObject();
  self->SetLocalRotation(0);
  const engine::Vec2 start = data->StartCanvasPosition;
  self->SetLocalPosition({start.x, start.y, 0});
  SetEnabledIfSet(starImage.get(), true);
  self->SetLocalScale({0, 0, 0});

  // The spring's last 0.2 s is hardly visible, so the flight starts then.
  for (float elapsed = 0; elapsed < scaleUpDuration - 0.2f; elapsed += FrameDelta(*this)) {
    // The ease is still measured against the full duration, so the spring is cut short and not
    // sped up: with 0.6 s, the loop ends after 0.4 s.
    self->SetLocalScale(maxScale * Easing::Ease(Easing::EaseType::ElasticOut, 0, 1, elapsed / scaleUpDuration));
    co_await engine::NextFrame{};
  }
  // Settles the spring where it was cut. With a scaleUpDuration of 0.2 or less the loop does not
  // run, and the star appears at full size here.
  self->SetLocalScale(maxScale);

  const engine::Vec2 end = data->EndCanvasPosition;
  const float duration = flySpeed > 0 ? (end - start).Length() / flySpeed : 0;
  // The control point lies 1.7 widths past the middle, towards the target's side: from {0, 0} to
  // {100, 200} it is {220, 100}. A purely vertical flight has no width and stays straight.
  const engine::Vec2 control{(start.x + end.x) / 2 + 1.7f * (end.x - start.x), (start.y + end.y) / 2};
  for (float elapsed = 0; elapsed < duration;) {
    const float p = elapsed / duration;
    // Falls evenly to 1: a maxScale of 2 is down to 1.5 halfway.
    self->SetLocalScale(maxScale - (maxScale - engine::Vec3::One()) * p);
    const engine::Vec2 at = Bezier(Easing::Ease(Easing::EaseType::QuadIn, 0, 1, p), end, control, start);
    self->SetLocalPosition({at.x, at.y, 0});
    const float delta = FrameDelta(*this);
    self->SetLocalRotation(self->localRotation() + rotateSpeed * delta);
    elapsed += delta;
    ReportXPercent(*data, elapsed / duration);
    co_await engine::NextFrame{};
  }
  onReached();
  SetEnabledIfSet(starImage.get(), false);
  co_await WaitUntilEffectsEmpty(&particleSystems);
}
