/*
 * Lists the items a merge-all produced by filling one list cell per item that still exists.
 * OnPropertiesSet rebuilds the list from nothing on each call, and OnAfterDisappear empties it
 * again, which also releases the cells' models.
 */
#include "screens/combat/items/MergeAllResultPopup.h"

#include "framework/utils/lists/ListController.h"
#include "game/combat/items/SimpleItemViewModel.h"
#include "platform/engine/GameObject.h"

template class UIFrame<MergeAllResultPopupProperties>;
template class UIPopup<MergeAllResultPopupProperties>;

const engine::FieldTable<MergeAllResultPopup>& MergeAllResultPopup::Fields() {
  using T = MergeAllResultPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<MergeAllResultPopupProperties>::Fields())
                                                 .Field("itemList", &T::itemList)
                                                 .Property("ResultCount", &T::ResultCount);
  return table;
}

int32_t MergeAllResultPopup::ResultCount() const {
  // Counts the handles as given, including those whose item has gone since; the cells leave such
  // items out.
  return properties != nullptr ? static_cast<int32_t>(properties->result.size()) : 0;
}

void MergeAllResultPopup::OnPropertiesSet() {
  OnPropertyChanged("ResultCount");
  ListController* list = itemList.get();
  if (list == nullptr) return;
  // Comes before the check for properties, so a popup without any shows an empty list instead of
  // the former cells.
  list->ClearList();
  if (properties == nullptr) return;
  for (const auto& handle : properties->result) {
    MetaEntity* item = handle.Get();
    if (item == nullptr) continue;
    ListController::ListElementHandle& element = list->AddElement();
    engine::GameObject* cell = element.SceneObject();
    auto* model = cell != nullptr ? cell->GetComponent<SimpleItemViewModel>() : nullptr;
    if (model == nullptr) continue;
    model->Initialize(*item);
    // The model was initialized with a live item, so it is destroyed when its cell leaves the
    // list; the cell object may be null by then.
    element.OnDestroy([](engine::GameObject* go) {
      if (auto* removed = go != nullptr ? go->GetComponent<SimpleItemViewModel>() : nullptr) removed->Destroy();
    });
  }
}

void MergeAllResultPopup::OnAfterDisappear() {
  if (ListController* list = itemList.get()) list->ClearList();
}
