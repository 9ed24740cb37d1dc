#include "ui/flying/ItemFlyingObject.h"

#include "generated/MetaEntity.h"
#include "generated/game/core/config/config.ecs.h"
#include "platform/ui/Graphic.h"

const engine::FieldTable<ItemFlyingObject>& ItemFlyingObject::Fields() {
  static const engine::FieldTable<ItemFlyingObject> table =
      engine::FieldTable<ItemFlyingObject>().Inherit(ArcFields()).Field("image", &ItemFlyingObject::image);
  return table;
}

engine::Routine ItemFlyingObject::Fly(std::shared_ptr<ItemFlyingObjectData> data, std::function<void()> onReached) {
  // The item's own view stands in for its view model: the picture of its
  // configuration, put away again on arrival.
  if (image) {
    MetaEntity* item = data->item.Get();
    image->SetSprite(item && item->hasConfigId() ? InfoSprite(item->configId().id) : nullptr);
  }
  co_await Arc(*data, speed, {150, 150}, 1.5f);
  onReached();
  if (image) image->SetSprite(nullptr);
}
