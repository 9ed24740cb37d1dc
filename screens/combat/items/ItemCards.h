#pragma once

#include <vector>

#include "framework/utils/lists/ListController.h"
#include "platform/entities/EntityHandle.h"

class ItemViewModel;
class MetaEntity;

// The item cards of the item screens' lists.
namespace ItemCards {

// Shows `item` on the first item card of the element's cell and lets the
// card go of it with the cell; null when the cell has no card.
ItemViewModel* Show(ListController::ListElementHandle& element, MetaEntity* item);
// One cell of the list's first template per item, in order.
void Fill(ListController& list, const std::vector<entities::EntityHandle<MetaEntity>>& items);

}  // namespace ItemCards
