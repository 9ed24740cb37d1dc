/*
 * Fills the item's view, runs the inherited arc to its end, reports the arrival and then clears
 * the view, in that order.
 */
#include "ui/flying/ItemFlyingObject.h"

#include "generated/MetaEntity.h"
#include "ui/binding/ViewModelBase.h"
#include "ui/flying/IFlyingItemView.h"

const engine::FieldTable<ItemFlyingObject>& ItemFlyingObject::Fields() {
  static const engine::FieldTable<ItemFlyingObject> table =
      engine::FieldTable<ItemFlyingObject>()
          .Inherit(ArcFields())
          .Field("itemViewModel", &ItemFlyingObject::itemViewModel);
  return table;
}

engine::Routine ItemFlyingObject::Fly(std::shared_ptr<ItemFlyingObjectData> data, FlightReached onReached) {
  // Asked again after the flight: the view may be gone by then.
  auto view = [this] { return dynamic_cast<IFlyingItemView*>(itemViewModel.get()); };
  // With no view model, one of another class, or a handle that yields no item, nothing is filled
  // in, yet the flight and its report still run.
  if (IFlyingItemView* shown = view())
    if (const MetaEntity* item = data->item.Get()) shown->Initialize(*item);
  co_await Arc(*data, speed, {150, 150}, 1.5f);
  onReached();
  if (IFlyingItemView* shown = view()) shown->Destroy();
}
