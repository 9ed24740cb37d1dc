#pragma once

#include <vector>

#include "platform/engine/Object.h"
#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIBinderBase.h"

class ViewModelBase;

// Hands one bound value to a nested view model and prepares it again
// whenever the value changes; an absent value leaves it destroyed.
class UIViewModelBinder final : public UIBinderBase {
  ENGINE_REFLECT(UIViewModelBinder)
  BindingProperty bindingProperty;
  engine::Ref<ViewModelBase> targetViewModel;
  bool isInitialized() const { return isInitialized_; }

  void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& args) override;
  void UpdateTarget();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // One Destroy is owed for each Initialize made.
  bool isInitialized_ = false;
};

// Hands a list of bound values, absent ones as null, to a nested view model;
// all of them absent leaves it destroyed. The list is the binder's own and
// is refilled at every refresh.
class UIComplexViewModelBinder final : public UIBinderBase {
  ENGINE_REFLECT(UIComplexViewModelBinder)
  std::vector<BindingProperty> bindingProperties;
  std::vector<BindingProperty> parameterProperties;
  engine::Ref<ViewModelBase> targetViewModel;
  bool isInitialized() const { return isInitialized_; }

  void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& args) override;
  void UpdateTarget();

  std::vector<std::string> bindingPropertyNames() const { return BindingNames(bindingProperties); }
  void SetBindingPropertyNames(std::vector<std::string> names) { bindingProperties = BindingPropertiesNamed(names); }
  std::vector<std::string> parameterPropertyNames() const { return BindingNames(parameterProperties); }
  void SetParameterPropertyNames(std::vector<std::string> names) {
    parameterProperties = BindingPropertiesNamed(names);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool isInitialized_ = false;
  BindingValue parameterBuffer_{BindingValue::List{}};
};
