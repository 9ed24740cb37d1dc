/*
 * Ties a view model's preparation to its element's enabling and disabling when its mode is
 * Visible, and otherwise leaves both calls to an owner.
 */
#include "ui/binding/ViewModelBase.h"

const engine::EnumInfo& ViewModelInitializationModeNames() {
  static const engine::EnumInfo info{"ViewModelInitializationMode", {{"None", 0}, {"Visible", 1}}};
  return info;
}

const engine::FieldTable<ViewModelBase>& ViewModelBase::Fields() {
  static const engine::FieldTable<ViewModelBase> table =
      engine::FieldTable<ViewModelBase>()
          .Inherit(AViewModel::Fields())
          .Field("initializationMode", &ViewModelBase::initializationMode, &ViewModelInitializationModeNames());
  return table;
}

void ViewModelBase::Initialize(const BindingValue&) {}

void ViewModelBase::Destroy() {}

void ViewModelBase::OnEnable() {
  // No owner supplies data here, so the argument is absent; overrides must cope with that.
  if (initializationMode == ViewModelInitializationMode::Visible) Initialize(BindingValue{});
}

void ViewModelBase::OnDisable() {
  if (initializationMode == ViewModelInitializationMode::Visible) Destroy();
}
