/*
 * Turns a bool property into the active state of a list of objects, once at enable and again when
 * that property's name is announced.
 */
#include "ui/binders/UIActiveBinder.h"

#include "platform/engine/GameObject.h"

const engine::FieldTable<UIActiveBinder>& UIActiveBinder::Fields() {
  using T = UIActiveBinder;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIBinderBase::Fields())
          .Field("activeBindingProperty", &T::activeBindingProperty, &BindingProperty::name)
          .Field("objects", &T::objects)
          .Field("inverted", &T::inverted);
  return table;
}

void UIActiveBinder::OnEnable() {
  UIBinderBase::OnEnable();
  Refresh();
}

void UIActiveBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs& args) {
  if (args.propertyName == activeBindingProperty.name) Refresh();
}

void UIActiveBinder::Refresh() {
  const BindingValue value = activeBindingProperty.GetPropertyValue(viewModelBase.get());
  const bool* flag = value.get<bool>();
  // Anything but a bool counts as false, so with inverted set a missing value shows the objects:
  // false != true.
  const bool shown = (flag != nullptr && *flag) != inverted;
  // Objects that are gone are skipped, and the rest still get the state.
  for (const auto& object : objects)
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}
