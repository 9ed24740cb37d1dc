/*
 * Supplies a virtual list with its item count and fills cells on request, instead of creating
 * elements itself. UpdateList stores the bound list and raises a change event; the view then asks
 * for ChildrenCount and passes cells to AddChildren and RemoveChildren, which initialize and
 * destroy the cell's view model. View models are cached by cell, so a reused cell needs no new
 * component lookup.
 */
#include "ui/binders/UIVelkVirtualListBinder.h"

#include <string>

#include "framework/utils/Dbg.h"
#include "platform/engine/GameObject.h"
#include "ui/binding/ViewModelBase.h"

const engine::FieldTable<UIVelkVirtualListBinder>& UIVelkVirtualListBinder::Fields() {
  using T = UIVelkVirtualListBinder;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIBinderBase::Fields())
          .Field("listBindingProperty", &T::listBindingProperty, &BindingProperty::name)
          .Property("ChildrenCount", &T::ChildrenCount);
  return table;
}

void UIVelkVirtualListBinder::OnEnable() {
  UIBinderBase::OnEnable();
  UpdateList();
}

void UIVelkVirtualListBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs& args) {
  if (args.propertyName == listBindingProperty.name) UpdateList();
}

void UIVelkVirtualListBinder::UpdateList() {
  BindingValue value = listBindingProperty.GetPropertyValue(viewModelBase.get());
  if (!value.get<BindingValue::List>()) return;
  // Stored before the event is raised, so a listener asking for the count or filling cells already
  // sees the new list.
  currentList_ = std::move(value);
  listChanged_.Raise(this, VirtualListChangedEventArgs{});
}

int UIVelkVirtualListBinder::ChildrenCount() const {
  const BindingValue::List* list = currentList_.get<BindingValue::List>();
  // Zero until a first list has arrived.
  return list ? static_cast<int>(list->size()) : 0;
}

ViewModelBase* UIVelkVirtualListBinder::CellViewModel(engine::GameObject* cell) {
  if (!cell) return nullptr;
  auto it = viewModelCache_.find(cell);
  // An entry whose reference has become empty is looked up again and replaced. A cell without a
  // view model is therefore searched for on every call.
  if (it == viewModelCache_.end() || !it->second)
    it = viewModelCache_.insert_or_assign(cell, engine::Ref<ViewModelBase>(cell->GetComponent<ViewModelBase>())).first;
  return it->second.get();
}

void UIVelkVirtualListBinder::AddChildren(engine::GameObject* cell, int index) {
  const BindingValue::List* list = currentList_.get<BindingValue::List>();
  // The sign is tested before the cast, which would turn -1 into a huge index. With five items, 0
  // to 4 pass.
  if (!list || index < 0 || static_cast<size_t>(index) >= list->size()) {
    Dbg::LogError("UIVelkVirtualListBinder on " + gameObject()->name() + ": no entry " + std::to_string(index) +
                  " of " + std::to_string(ChildrenCount()));
    return;
  }
  if (ViewModelBase* viewModel = CellViewModel(cell)) viewModel->Initialize((*list)[static_cast<size_t>(index)]);
}

void UIVelkVirtualListBinder::RemoveChildren(engine::GameObject* cell) {
  // The cache entry stays, so the same cell can be filled again through AddChildren.
  if (ViewModelBase* viewModel = CellViewModel(cell)) viewModel->Destroy();
}
