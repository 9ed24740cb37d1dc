/*
 * Keeps a nested view model prepared with data read from an outer one. Enabling and matching
 * announcements both lead to UpdateTarget, which reads the outer values, destroys the earlier
 * preparation and initializes again if there is something to show. The simple binder passes on one
 * value, the complex one a list, and both track in isInitialized_ whether a Destroy is still due.
 */
#include "ui/binders/UIViewModelBinders.h"

#include <algorithm>

#include "ui/binding/ViewModelBase.h"

const engine::FieldTable<UIViewModelBinder>& UIViewModelBinder::Fields() {
  using T = UIViewModelBinder;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIBinderBase::Fields())
                                                 .Field("bindingProperty", &T::bindingProperty, &BindingProperty::name)
                                                 .Field("targetViewModel", &T::targetViewModel);
  return table;
}

void UIViewModelBinder::OnEnable() {
  UIBinderBase::OnEnable();
  UpdateTarget();
}

void UIViewModelBinder::OnDisable() {
  UIBinderBase::OnDisable();
  // The flag falls even when the target no longer exists, so the next enable starts as unprepared.
  if (isInitialized_)
    if (ViewModelBase* target = targetViewModel.get()) target->Destroy();
  isInitialized_ = false;
}

void UIViewModelBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs& args) {
  if (args.propertyName == bindingProperty.name) UpdateTarget();
}

void UIViewModelBinder::UpdateTarget() {
  ViewModelBase* target = targetViewModel.get();
  if (!target) return;
  const BindingValue value = bindingProperty.GetPropertyValue(viewModelBase.get());
  if (isInitialized_) {
    target->Destroy();
    isInitialized_ = false;
  }
  // Tested after the Destroy, so a value that turned absent still tears down what the previous one
  // set up.
  if (value.absent()) return;
  target->Initialize(value);
  isInitialized_ = true;
}

const engine::FieldTable<UIComplexViewModelBinder>& UIComplexViewModelBinder::Fields() {
  using T = UIComplexViewModelBinder;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIBinderBase::Fields())
          .Property("bindingProperties", &T::bindingPropertyNames, &T::SetBindingPropertyNames)
          .Property("parameterProperties", &T::parameterPropertyNames, &T::SetParameterPropertyNames)
          .Field("targetViewModel", &T::targetViewModel);
  return table;
}

void UIComplexViewModelBinder::OnEnable() {
  UIBinderBase::OnEnable();
  UpdateTarget();
}

void UIComplexViewModelBinder::OnDisable() {
  UIBinderBase::OnDisable();
  if (isInitialized_)
    if (ViewModelBase* target = targetViewModel.get()) target->Destroy();
  isInitialized_ = false;
}

// Only names in bindingProperties trigger a refresh; parameterProperties supply the values. A
// parameter missing from the first list is read again only when something else refreshes.
void UIComplexViewModelBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs& args) {
  // An entry listed twice refreshes twice.
  for (const BindingProperty& p : bindingProperties)
    if (p.name == args.propertyName) UpdateTarget();
}

void UIComplexViewModelBinder::UpdateTarget() {
  ViewModelBase* target = targetViewModel.get();
  if (!target) return;
  BindingValue::List values;
  values.reserve(parameterProperties.size());
  for (BindingProperty& p : parameterProperties) values.push_back(p.GetPropertyValue(viewModelBase.get()));
  // Values 5 and absent stay a list of two, keeping their positions; absent and absent become an
  // empty list. With no parameters at all the list is empty too, so the target stays destroyed.
  if (std::all_of(values.begin(), values.end(), [](const BindingValue& v) { return v.absent(); })) values.clear();
  parameterBuffer_ = BindingValue(std::move(values));
  if (isInitialized_) {
    target->Destroy();
    isInitialized_ = false;
  }
  if (parameterBuffer_.get<BindingValue::List>()->empty()) return;
  target->Initialize(parameterBuffer_);
  isInitialized_ = true;
}
