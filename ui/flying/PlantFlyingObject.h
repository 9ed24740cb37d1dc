#pragma once

#include "platform/engine/Object.h"
#include "ui/flying/BoardFlyingObject.h"
#include "ui/flying/BoardFlyingObjectData.h"

namespace ui {
class Image;
}

// A harvested plant flying to its store, bent up or down.
class PlantFlyingObject : public SwellingArcFlyingObject<PlantFlyingObjectData> {
  ENGINE_REFLECT(PlantFlyingObject)
  engine::Ref<ui::Image> image;

 protected:
  engine::Routine Fly(std::shared_ptr<PlantFlyingObjectData> data, FlightReached onReached) override;
};
