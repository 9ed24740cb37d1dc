/*
 * Binds item entities to list cells: Fill empties the list and adds one cell per handle, and Show
 * puts the item on the cell's first card and ties the card's release to the cell.
 */
#include "screens/combat/items/ItemCards.h"

#include "game/combat/items/ItemViewModel.h"
#include "generated/MetaEntity.h"
#include "platform/engine/GameObject.h"

namespace ItemCards {

ItemViewModel* Show(ListController::ListElementHandle& element, MetaEntity* item) {
  engine::GameObject* cell = element.SceneObject();
  if (cell == nullptr || item == nullptr) return nullptr;
  cell->SetActive(true);
  const std::vector<ItemViewModel*> models = cell->GetComponentsInChildren<ItemViewModel>(true);
  if (models.empty()) return nullptr;
  models.front()->Initialize(*item);
  // Destroys every card under the cell, not just the one initialized above.
  element.OnDestroy([](engine::GameObject* go) {
    if (go != nullptr)
      for (ItemViewModel* removed : go->GetComponentsInChildren<ItemViewModel>(true)) removed->Destroy();
  });
  return models.front();
}

void Fill(ListController& list, const std::vector<entities::EntityHandle<MetaEntity>>& items) {
  list.ClearList();
  // A handle that yields null still adds a cell, which Show leaves unbound.
  for (const auto& handle : items) Show(list.AddElement(), handle.Get());
}

}  // namespace ItemCards
