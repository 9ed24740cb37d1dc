/*
 * Drives the texts that rise and fade, three kinds over one template. Each kind's Fly fills in its
 * text, and its picture or color if it has one, then hands over to Rise, which moves and fades the
 * object frame by frame and reports the arrival. The field tables are layered alike: each kind
 * inherits the rising fields and adds its own, if any.
 */
#include "ui/flying/TextFlyingObject.h"

#include <algorithm>
#include <charconv>

#include "platform/engine/Concat.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

std::string ExtraResourceText(double amount) {
  // The shortest form that reads back as the same number, as the platform's
  // default number form writes it.
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, amount);
  // The conversion writes no terminating zero, so its end pointer bounds the text. On an error the
  // range is empty and the result is a bare plus sign.
  return engine::Concat("+", std::string_view(buffer, error == std::errc() ? end : buffer));
}

template <class T>
void RisingTextFlyingObject<T>::ShowText(const std::string& shown) {
  if (text) text->SetText(shown);
}

template <class T>
void RisingTextFlyingObject<T>::SetAlpha(float alpha) {
  if (canvasGroup) canvasGroup->SetAlpha(alpha);
}

template <class T>
engine::Routine RisingTextFlyingObject<T>::Rise(engine::Vec2 start, bool world, const engine::Curve* scaleCurve,
                                                FlightReached onReached) {
  // The base class depends on T, so the name is found there only through this.
  engine::GameObject* self = this->gameObject();
  // The longer curve sets the duration. With 1 s of movement and 1.5 s of alpha, the text holds
  // its last height for the final half second while the alpha runs on.
  const float m = movementCurve.length(), a = alphaCurve.length();
  for (float t = 0; t < m || t < a;) {
    // Only the height changes: a curve value of 0.5 with a movementScale of 80 lifts the text 40
    // units above its start.
    const engine::Vec3 at{start.x, start.y + movementCurve.Evaluate(std::min(t, m)) * movementScale, 0};
    if (world)
      self->SetPosition(at);
    else
      self->SetLocalPosition(at);
    if (scaleCurve) {
      const float s = scaleCurve->Evaluate(t);
      self->SetLocalScale({s, s, s});
    }
    SetAlpha(alphaCurve.Evaluate(std::min(t, a)));
    // Time advances after the pose is set, so the first frame shows the curves at 0.
    t += FrameDelta(*this);
    co_await engine::NextFrame{};
  }
  onReached();
}

template <class T>
const engine::FieldTable<RisingTextFlyingObject<T>>& RisingTextFlyingObject<T>::RisingFields() {
  using K = RisingTextFlyingObject<T>;
  // Built on the first call, one for each T, so a derived table can inherit it without depending
  // on the order in which files are initialized.
  static const engine::FieldTable<K> table =
      engine::FieldTable<K>()
          .Inherit(FlyingObjectBase::Fields())
          .Field("text", &K::text)
          .Field("canvasGroup", &K::canvasGroup)
          .Field("movementScale", &K::movementScale)
          .Property("movementCurve", &K::MovementCurvePairs, &K::SetMovementCurvePairs)
          .Property("alphaCurve", &K::AlphaCurvePairs, &K::SetAlphaCurvePairs);
  return table;
}

// The template's bodies are not in the header, so a rising text with another data class needs its
// own line here, or it will not link.
template class RisingTextFlyingObject<TextFlyingObjectData>;
template class RisingTextFlyingObject<ExtraResourceFlyingObjectData>;
template class RisingTextFlyingObject<DamageFlyingObjectData>;

const engine::FieldTable<TextFlyingObject>& TextFlyingObject::Fields() {
  static const engine::FieldTable<TextFlyingObject> table =
      engine::FieldTable<TextFlyingObject>().Inherit(RisingFields());
  return table;
}

const engine::FieldTable<ExtraResourceFlyingObject>& ExtraResourceFlyingObject::Fields() {
  static const engine::FieldTable<ExtraResourceFlyingObject> table =
      engine::FieldTable<ExtraResourceFlyingObject>()
          .Inherit(RisingFields())
          .Field("image", &ExtraResourceFlyingObject::image);
  return table;
}

const engine::FieldTable<DamageFlyingObject>& DamageFlyingObject::Fields() {
  static const engine::FieldTable<DamageFlyingObject> table =
      engine::FieldTable<DamageFlyingObject>()
          .Inherit(RisingFields())
          .Property("scaleCurve", &DamageFlyingObject::ScaleCurvePairs, &DamageFlyingObject::SetScaleCurvePairs);
  return table;
}

engine::Routine TextFlyingObject::Fly(std::shared_ptr<TextFlyingObjectData> data, FlightReached onReached) {
  ShowText(data->text);
  // The callback is moved into Rise, which calls it once at the end; it must not be used here
  // afterwards.
  co_await Rise(data->StartCanvasPosition, false, nullptr, std::move(onReached));
}

engine::Routine ExtraResourceFlyingObject::Fly(std::shared_ptr<ExtraResourceFlyingObjectData> data,
                                               FlightReached onReached) {
  if (image) image->SetSprite(InfoSprite(data->resourceId));
  ShowText(ExtraResourceText(data->amount));
  co_await Rise(data->StartCanvasPosition, false, nullptr, std::move(onReached));
}

engine::Routine DamageFlyingObject::Fly(std::shared_ptr<DamageFlyingObjectData> data, FlightReached onReached) {
  ShowText(data->text);
  if (text) text->SetColor(data->color);
  // Placed by worldPosition, not by the canvas start the other kinds use. The scale curve is
  // passed by address and read in each frame; as a member, it lives as long as this object.
  co_await Rise(data->worldPosition, true, &scaleCurve, std::move(onReached));
}
