/*
 * Ties the life of the sea crate view model to the time the tower's widget is shown.
 */
#include "game/world/level/SwimmingBuildingContextUIObject.h"

#include "game/island/sea_crates/SeaCrateBuildingViewModel.h"
#include "generated/GameEntity.h"

const engine::FieldTable<SwimmingBuildingContextUIObject>& SwimmingBuildingContextUIObject::Fields() {
  using T = SwimmingBuildingContextUIObject;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(WorldBuildingContextUIObject::Fields()).Field("viewModel", &T::viewModel);
  return table;
}

void SwimmingBuildingContextUIObject::OnShow() {
  WorldBuildingContextUIObject::OnShow();
  if (SeaCrateBuildingViewModel* model = viewModel.get()) model->Initialize(BindingValue{});
}

void SwimmingBuildingContextUIObject::OnHide() {
  // Reverses the order of OnShow: the model is destroyed before the base class hides. An unset
  // model is skipped in both.
  if (SeaCrateBuildingViewModel* model = viewModel.get()) model->Destroy();
  WorldBuildingContextUIObject::OnHide();
}
