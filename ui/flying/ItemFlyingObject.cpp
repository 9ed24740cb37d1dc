#include "ui/flying/ItemFlyingObject.h"

#include "game/combat/items/ItemViewModel.h"
#include "generated/MetaEntity.h"

const engine::FieldTable<ItemFlyingObject>& ItemFlyingObject::Fields() {
  static const engine::FieldTable<ItemFlyingObject> table =
      engine::FieldTable<ItemFlyingObject>()
          .Inherit(ArcFields())
          .Field("itemViewModel", &ItemFlyingObject::itemViewModel);
  return table;
}

engine::Routine ItemFlyingObject::Fly(std::shared_ptr<ItemFlyingObjectData> data, std::function<void()> onReached) {
  if (itemViewModel)
    if (const MetaEntity* item = data->item.Get()) itemViewModel->Initialize(*item);
  co_await Arc(*data, speed, {150, 150}, 1.5f);
  onReached();
  if (itemViewModel) itemViewModel->Destroy();
}
