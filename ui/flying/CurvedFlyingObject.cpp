/*
 * Shows a set of images at the start, pauses, then moves them along a bent path while scale,
 * rotation and an optional shadow change with them. Both ends are captured as local values, so the
 * flight does not follow later changes to the record. Arrival is announced before the effects have
 * died out: the images are hidden first, and the routine ends only when the particle systems are
 * empty.
 */
#include "ui/flying/CurvedFlyingObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/ui/Graphic.h"
#include "ui/transitions/TransitionData.h"

const engine::FieldTable<CurvedFlyingObject>& CurvedFlyingObject::Fields() {
  using T = CurvedFlyingObject;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(FlyingObjectBase::Fields())
                                                 .Field("images", &T::images)
                                                 .Field("startingScale", &T::startingScale)
                                                 .Field("endingScale", &T::endingScale)
                                                 .Field("easeType", &T::easeType, &EaseTypeNames())
                                                 .Field("flySpeed", &T::flySpeed)
                                                 .Field("rotateSpeed", &T::rotateSpeed)
                                                 .Field("particleSystems", &T::particleSystems)
                                                 .Field("minDuration", &T::minDuration)
                                                 .Field("midPointOffset", &T::midPointOffset)
                                                 .Field("midPointOffsetY", &T::midPointOffsetY)
                                                 .Field("rotateTarget", &T::rotateTarget)
                                                 .Field("shadow", &T::shadow);
  return table;
}

engine::Vec2 CurvedFlyingObject::Bezier(float t, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c) {
  return Easing::Bezier(t, a, b, c);
}

engine::Routine CurvedFlyingObject::Fly(std::shared_ptr<FlyingObjectData> data, FlightReached onReached) {
  engine::GameObject* self = gameObject();
  self->SetLocalRotation(0);
  const engine::Vec2 start = data->StartCanvasPosition;
  self->SetLocalPosition({start.x, start.y, 0});
  // The end of a flight disables these images, so a component that flies a second time has to
  // enable them again here.
  SetImagesEnabled(true);
  co_await engine::WaitForSeconds{0.1f};

  // Read after the pause, so a change to the end during that tenth of a second still counts; the
  // start was taken before it.
  const engine::Vec2 end = data->EndCanvasPosition;
  const float distance = (end - start).Length();
  // The minimum keeps short hops visible: with the defaults 200 units would take 0.25 seconds and
  // get 0.5, while 1600 units take 2. A speed of zero or less falls back to the minimum alone.
  const float duration = std::max(flySpeed > 0 ? distance / flySpeed : 0.0f, minDuration);
  // The path is bent by moving the midpoint of both ends. From (0, 0) to (400, 200) with the
  // default offsets of 250 and 0, the control point is (-50, 100).
  const engine::Vec2 control{(start.x + end.x) / 2 - midPointOffset, (start.y + end.y) / 2 - midPointOffsetY};
  self->SetLocalScale(startingScale);
  for (float elapsed = 0; elapsed < duration;) {
    const float e = Easing::Ease(easeType, 0, 1, elapsed / duration);
    const engine::Vec2 p = Bezier(e, end, control, start);
    self->SetLocalPosition({p.x, p.y, 0});
    self->SetLocalScale(startingScale + (endingScale - startingScale) * e);
    // Taken once per step so that the rotation and the elapsed time advance by the same amount.
    const float delta = FrameDelta(*this);
    if (rotateTarget) rotateTarget->SetLocalRotation(rotateTarget->localRotation() + rotateSpeed * delta);
    if (shadow) {
      // The shadow is at the origin of its parent at both ends of the flight and furthest away, at
      // (40, -60), when the eased progress is one half. It copies the turn made just above, so the
      // rotation has to come first.
      const float s = std::sin(std::numbers::pi_v<float> * e);
      if (rotateTarget) shadow->SetLocalRotation(rotateTarget->localRotation());
      shadow->SetLocalPosition({40 * s, -60 * s, 0});
    }
    // Unlike the straight kind, progress is taken before the frame's delta.
    ReportXPercent(*data, elapsed / duration);
    elapsed += delta;
    co_await engine::NextFrame{};
  }
  // The loop ends before the eased progress is placed at 1, so the final scale is set here and the
  // final position a little below.
  self->SetLocalScale(endingScale);
  onReached();
  self->SetLocalPosition({end.x, end.y, 0});
  SetImagesEnabled(false);
  // The object is deactivated as soon as this routine ends, so waiting here lets the particles
  // finish. The list is passed by address and has to stay in place during the wait.
  co_await WaitUntilEffectsEmpty(&particleSystems);
}

void CurvedFlyingObject::SetImagesEnabled(bool enabled) {
  for (const engine::Ref<ui::Image>& image : images) SetEnabledIfSet(image.get(), enabled);
}
