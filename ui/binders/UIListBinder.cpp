/*
 * Rebuilds the elements of a list controller from a bound list, at enable and again when the bound
 * property is announced. A rebuild clears the controller, asks it for one element per item and
 * initializes the view model on that element with the item's data; two wrapper item types let an
 * item choose its own template. A callback left on the element destroys the view model when the
 * element goes.
 */
#include "ui/binders/UIListBinder.h"

#include "framework/utils/Dbg.h"
#include "framework/utils/lists/ListController.h"
#include "platform/engine/GameObject.h"
#include "ui/binding/ViewModelBase.h"

namespace {

ViewModelBase* ElementViewModel(engine::GameObject* element) {
  return element ? element->GetComponent<ViewModelBase>() : nullptr;
}

}  // namespace

const engine::FieldTable<UIListBinder>& UIListBinder::Fields() {
  using T = UIListBinder;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIBinderBase::Fields())
          .Field("listBindingProperty", &T::listBindingProperty, &BindingProperty::name)
          .Field("listController", &T::listController);
  return table;
}

void UIListBinder::OnEnable() {
  UIBinderBase::OnEnable();
  UpdateList();
}

void UIListBinder::OnDisable() {
  // Cleared before the base class's disable step, mirroring OnEnable, which fills the list after
  // the base step.
  if (ListController* controller = listController.get()) controller->ClearList();
  UIBinderBase::OnDisable();
}

void UIListBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs& args) {
  if (args.propertyName == listBindingProperty.name) UpdateList();
}

void UIListBinder::UpdateList() {
  ListController* controller = listController.get();
  if (!controller) return;
  const BindingValue value = listBindingProperty.GetPropertyValue(viewModelBase.get());
  const BindingValue::List* items = value.get<BindingValue::List>();
  // An empty list passes this test and clears the controller; a value of another kind stops here.
  if (!items) return;
  controller->ClearList();
  for (const BindingValue& item : *items) {
    ListController::ListElementHandle* handle = nullptr;
    const BindingValue* data = &item;
    try {
      // A wrapper is unpacked: index 2 around data D asks for AddElementWithIndex(2) and
      // initializes with D. A null object fails both casts and gets a plain element.
      if (const auto* byIndex = dynamic_cast<const ListBindingIndexData*>(item.object())) {
        handle = &controller->AddElementWithIndex(byIndex->index);
        data = &byIndex->data;
      } else if (const auto* byResource = dynamic_cast<const ListBindingResourceData*>(item.object())) {
        handle = &controller->AddElementWithResource(byResource->resource);
        data = &byResource->data;
      } else {
        handle = &controller->AddElement();
      }
    } catch (const std::exception& e) {
      // One bad item costs its own element only.
      Dbg::LogError("UIListBinder on " + gameObject()->name() + ": an item has no element (" + e.what() + ")");
      continue;
    }
    if (ViewModelBase* viewModel = ElementViewModel(handle->SceneObject())) viewModel->Initialize(*data);
    // Captures nothing and looks the view model up again, so it does not depend on this binder's
    // lifetime.
    handle->OnDestroy([](engine::GameObject* element) {
      if (ViewModelBase* viewModel = ElementViewModel(element)) viewModel->Destroy();
    });
  }
}
