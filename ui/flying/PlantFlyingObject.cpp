/*
 * Shows the plant's sprite, flies the inherited arc, then reports the arrival to the caller first
 * and to the data's own callback, if set, second.
 */
#include "ui/flying/PlantFlyingObject.h"

#include "platform/ui/Graphic.h"

const engine::FieldTable<PlantFlyingObject>& PlantFlyingObject::Fields() {
  static const engine::FieldTable<PlantFlyingObject> table =
      engine::FieldTable<PlantFlyingObject>().Inherit(ArcFields()).Field("image", &PlantFlyingObject::image);
  return table;
}

engine::Routine PlantFlyingObject::Fly(std::shared_ptr<PlantFlyingObjectData> data, FlightReached onReached) {
  // A data speed below 1, such as 0, falls back to the object's own speed.
  const float flightSpeed = data->speed >= 1 ? static_cast<float>(data->speed) : speed;
  if (image) {
    image->SetSprite(InfoSprite(data->objectId));
    image->SetPreserveAspect(true);
  }
  co_await Arc(*data, flightSpeed, {150, data->isDown ? -150.0f : 150.0f}, 1.5f);
  onReached();
  if (data->onReached) data->onReached();
}
