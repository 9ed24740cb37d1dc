#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "ui/binding/AViewModel.h"

// The base of every binder: follows one view model while enabled. A binder
// without one set takes the nearest view model on its own element or above
// when first enabled, and keeps it.
class UIBinderBase : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(UIBinderBase)
  engine::Ref<AViewModel> viewModelBase;

  // Called for every announcement of the view model; a binder refreshes only
  // when the name is exactly one it holds. Nothing in the base.
  virtual void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& args);

  // Fills an unset view model the way enabling does, without listening.
  void OnValidate();

 protected:
  // Concrete binders call these first (enable) and last (disable).
  void OnEnable() override;
  void OnDisable() override;

 private:
  PropertyChangedHandler Handler() { return {this, &UIBinderBase::ViewModelBaseOnPropertyChanged}; }
  void FindViewModel();
  engine::Ref<AViewModel> listeningTo_;
};
