#pragma once

#include "platform/engine/Object.h"
#include "ui/flying/BoardFlyingObject.h"
#include "ui/flying/ItemFlyingObjectData.h"

class ViewModelBase;

// An item flying to the gear button, shown by its view model while it flies;
// the view model shows the item through IFlyingItemView.
class ItemFlyingObject : public SwellingArcFlyingObject<ItemFlyingObjectData> {
  ENGINE_REFLECT(ItemFlyingObject)
  engine::Ref<ViewModelBase> itemViewModel;

 protected:
  engine::Routine Fly(std::shared_ptr<ItemFlyingObjectData> data, FlightReached onReached) override;
};
