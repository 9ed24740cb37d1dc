#pragma once

#include "platform/engine/Object.h"
#include "ui/flying/BoardFlyingObject.h"
#include "ui/flying/ItemFlyingObjectData.h"

namespace ui {
class Image;
}

// An item flying to the gear button, showing the item's picture.
class ItemFlyingObject : public SwellingArcFlyingObject<ItemFlyingObjectData> {
  ENGINE_REFLECT(ItemFlyingObject)
  engine::Ref<ui::Image> image;

 protected:
  engine::Routine Fly(std::shared_ptr<ItemFlyingObjectData> data, std::function<void()> onReached) override;
};
