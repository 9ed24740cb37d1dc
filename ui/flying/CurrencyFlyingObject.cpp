/*
 * Flies one currency particle in three stages: a hidden random wait, a short drift to a random
 * point near the start, and a curve from there to the end. The fade runs as a separate routine
 * beside the drift, so it does not lengthen the flight. The ends are read from the shared record
 * while moving, so changes to them show up mid-flight. The derived kind only sets its picture and
 * then hands over to the same flight.
 */
#include "ui/flying/CurrencyFlyingObject.h"

#include "framework/utils/RandomUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "ui/transitions/TransitionData.h"

const engine::FieldTable<CurrencyFlyingObject>& CurrencyFlyingObject::Fields() {
  using T = CurrencyFlyingObject;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(FlyingObjectBase::Fields())
                                                 .Field("canvasGroup", &T::canvasGroup)
                                                 .Field("fadeInDuration", &T::fadeInDuration)
                                                 .Field("spreadRadius", &T::spreadRadius)
                                                 .Field("spreadSpeed", &T::spreadSpeed)
                                                 .Field("minDelay", &T::minDelay)
                                                 .Field("maxDelay", &T::maxDelay)
                                                 .Field("speed", &T::speed)
                                                 .Field("easeType", &T::easeType, &EaseTypeNames());
  return table;
}

void CurrencyFlyingObject::SetAlpha(float alpha) {
  if (canvasGroup) canvasGroup->SetAlpha(alpha);
}

engine::Routine CurrencyFlyingObject::FadeIn() {
  SetAlpha(0);
  for (float elapsed = 0; elapsed < fadeInDuration; elapsed += FrameDelta(*this)) {
    SetAlpha(elapsed / fadeInDuration);
    co_await engine::NextFrame{};
  }
  // The loop stops once the elapsed time reaches the duration, so its last alpha is below 1; this
  // step makes the particle fully opaque.
  SetAlpha(1);
}

engine::Routine CurrencyFlyingObject::Fly(std::shared_ptr<CurrencyFlyingObjectData> data, FlightReached onReached) {
  const float s = data->scale;
  gameObject()->SetLocalScale({s, s, s});
  // Keeps the particle invisible during the random delay, which ends before the fade begins.
  SetAlpha(0);
  co_await engine::WaitForSeconds{RandomUtils::Float(minDelay, maxDelay)};
  // Started, not awaited, so the drift and even the curve go on while the alpha rises.
  if (fadeInDuration > 0)
    StartRoutine(FadeIn());
  else
    SetAlpha(1);

  engine::Vec2 spread = data->StartCanvasPosition;
  if (spreadRadius > 0) {
    const engine::Vec2 offset = RandomInsideUnitCircle();
    spread = {spread.x + offset.x * spreadRadius, spread.y + offset.y * spreadRadius};
    // A draw at half the radius with the defaults is 5 units away and takes 0.5 seconds at speed
    // 10. If the speed is not positive the drift is skipped, but the curve still begins at the
    // drawn point.
    const float duration = spreadSpeed > 0 ? (spread - data->StartCanvasPosition).Length() / spreadSpeed : 0;
    for (float elapsed = 0; elapsed < duration;) {
      const float p = elapsed / duration;
      // Read again each frame to follow a moving start, while the drift's goal keeps the value
      // computed before the loop.
      const engine::Vec2 start = data->StartCanvasPosition;
      gameObject()->SetLocalPosition({start.x + (spread.x - start.x) * p, start.y + (spread.y - start.y) * p, 0});
      elapsed += FrameDelta(*this);
      co_await engine::NextFrame{};
    }
  }

  // The duration is fixed from the end's place at this moment. The loop below reads the end
  // afresh, so a target that moves changes the path but not the flight time.
  const float duration = speed > 0 ? (data->EndCanvasPosition - spread).Length() / speed : 0;
  const float r = RandomUtils::Float(-150, 150) * s;
  // The random sideways shift grows with the particle's scale and gives each particle its own
  // bend; the shift in y is the same for all. From a spread point of (0, 0) with r = 100, the
  // control point is (-100, -700).
  const engine::Vec2 control{spread.x - r, spread.y - 700};
  for (float elapsed = 0; elapsed < duration;) {
    const float e = Easing::Ease(easeType, 0, 1, elapsed / duration);
    const engine::Vec2 p = Easing::Bezier(e, data->EndCanvasPosition, control, spread);
    gameObject()->SetLocalPosition({p.x, p.y, 0});
    elapsed += FrameDelta(*this);
    co_await engine::NextFrame{};
  }
  onReached();
}

const engine::FieldTable<NewCurrencyFlyingObject>& NewCurrencyFlyingObject::Fields() {
  static const engine::FieldTable<NewCurrencyFlyingObject> table = engine::FieldTable<NewCurrencyFlyingObject>()
                                                                       .Inherit(CurrencyFlyingObject::Fields())
                                                                       .Field("image", &NewCurrencyFlyingObject::image);
  return table;
}

engine::Routine NewCurrencyFlyingObject::Fly(std::shared_ptr<CurrencyFlyingObjectData> data, FlightReached onReached) {
  // Set before the base flight begins, so the picture is in place by the time the particle fades
  // in. An unknown currency id yields a null sprite.
  if (image) image->SetSprite(InfoSprite(data->currencyId));
  co_await CurrencyFlyingObject::Fly(std::move(data), std::move(onReached));
}
