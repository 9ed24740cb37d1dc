/*
 * Connects a binder to its view model: enabling finds the model if none is set and registers the
 * handler, disabling removes that handler.
 */
#include "ui/binding/UIBinderBase.h"

#include "platform/engine/GameObject.h"

const engine::FieldTable<UIBinderBase>& UIBinderBase::Fields() {
  static const engine::FieldTable<UIBinderBase> table =
      engine::FieldTable<UIBinderBase>().Field("viewModelBase", &UIBinderBase::viewModelBase);
  return table;
}

void UIBinderBase::ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs&) {}

void UIBinderBase::FindViewModel() {
  // Inactive parents count too, so a view model on a hidden element is found.
  if (!viewModelBase) viewModelBase = gameObject()->GetComponentInParent<AViewModel>(/*includeInactive=*/true);
}

void UIBinderBase::OnValidate() { FindViewModel(); }

void UIBinderBase::OnEnable() {
  FindViewModel();
  if (AViewModel* viewModel = viewModelBase.get()) {
    viewModel->AddPropertyChanged(Handler());
    // Remembered separately because viewModelBase can be reassigned while the binder is enabled.
    listeningTo_ = viewModel;
  }
}

void UIBinderBase::OnDisable() {
  // The one it listened to, even if the field was changed meanwhile.
  if (AViewModel* viewModel = listeningTo_.get()) viewModel->RemovePropertyChanged(Handler());
  listeningTo_ = nullptr;
}
