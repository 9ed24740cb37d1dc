/*
 * Carries an object across the canvas along a curve while its size rises and falls, and tells the
 * waiting flight when it has arrived. The shared movement sits in a template that reads the
 * record's ends once and then places the object frame by frame. The board kind fills in its
 * preview and amount text before it awaits that movement, and runs the callbacks only after it.
 */
#include "ui/flying/BoardFlyingObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Concat.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/flying/ItemFlyingObjectData.h"
#include "ui/previews/ObjectPreview.h"
#include "ui/transitions/TransitionData.h"
#include "ui/utils/NumberExtensions.h"

template <class T>
const engine::FieldTable<SwellingArcFlyingObject<T>>& SwellingArcFlyingObject<T>::ArcFields() {
  using K = SwellingArcFlyingObject<T>;
  static const engine::FieldTable<K> table = engine::FieldTable<K>()
                                                 .Inherit(FlyingObjectBase::Fields())
                                                 .Field("speed", &K::speed)
                                                 .Field("maxDuration", &K::maxDuration)
                                                 .Field("easeType", &K::easeType, &EaseTypeNames());
  return table;
}

// The record is held by reference across frames, so the caller has to keep it alive until the
// awaited routine ends; Fly does so through its shared_ptr parameter.
template <class T>
engine::Routine SwellingArcFlyingObject<T>::Arc(const FlyingObjectData& data, float flightSpeed,
                                                engine::Vec2 controlOffset, float swell) {
  engine::GameObject* self = this->gameObject();
  const engine::Vec2 start = data.StartCanvasPosition, end = data.EndCanvasPosition;
  const float distance = (end - start).Length();
  // With the default cap of 1, 600 units at speed 1200 take 0.5 seconds and 3000 units take 1
  // second instead of 2.5. A speed of zero or less gives a zero duration, so the loop is skipped
  // and arrival follows at once.
  const float duration = std::min(maxDuration, flightSpeed > 0 ? distance / flightSpeed : 0.0f);
  const engine::Vec2 control = start + controlOffset;
  for (float elapsed = 0; elapsed < duration;) {
    const float e = Easing::Ease(easeType, 0, 1, elapsed / duration);
    // The end goes in first and the start last, because this Bezier leaves its third point at 0
    // and arrives at its first point at 1.
    const engine::Vec2 p = Easing::Bezier(e, end, control, start);
    self->SetLocalPosition({p.x, p.y, 0});
    // The sine is 0 at both ends and 1 halfway, so a swell of 1.5 takes the scale from 1 up to 2.5
    // and back.
    const float s = 1 + std::sin(std::numbers::pi_v<float> * e) * swell;
    self->SetLocalScale({s, s, s});
    elapsed += FrameDelta(*this);
    co_await engine::NextFrame{};
  }
}

// The template's bodies live in this source file, so each record type that uses them needs an
// instantiation here; one without it would fail to link.
template class SwellingArcFlyingObject<BoardFlyingObjectData>;
template class SwellingArcFlyingObject<ItemFlyingObjectData>;
template class SwellingArcFlyingObject<PlantFlyingObjectData>;

std::string BoardAmountText(int32_t amount) {
  return amount < 1 ? std::string() : engine::Concat("x", NumberExtensions::FormatNumber(amount));
}

const engine::FieldTable<BoardFlyingObject>& BoardFlyingObject::Fields() {
  using T = BoardFlyingObject;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ArcFields())
                                                 .Field("objectPreview", &T::objectPreview)
                                                 .Field("text", &T::text)
                                                 .Field("scale", &T::scale);
  return table;
}

engine::Routine BoardFlyingObject::Fly(std::shared_ptr<BoardFlyingObjectData> data, FlightReached onReached) {
  if (objectPreview) objectPreview->SetObjectID(data->objectId);
  if (text) text->SetText(BoardAmountText(data->amount));
  co_await Arc(*data, speed, {150, 150}, scale);
  // The passed callback already runs the base record's own onReached. The member called next is
  // the one BoardFlyingObjectData declares, which hides the base's, so the two are separate
  // callbacks.
  onReached();
  if (data->onReached) data->onReached();
}
