/*
 * Starts the view model on the widget's game entity when the widget is shown and destroys it on
 * hide; without a view model both calls do nothing.
 */
#include "game/map/chapters/RenovationContextUIObject.h"

#include "game/map/chapters/ChapterTaskViewModel.h"

const engine::FieldTable<RenovationContextUIObject>& RenovationContextUIObject::Fields() {
  using T = RenovationContextUIObject;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(ContextUIObject::Fields()).Field("viewModel", &T::viewModel);
  return table;
}

void RenovationContextUIObject::OnShow() {
  if (viewModel) viewModel->Initialize(gameEntity());
}

void RenovationContextUIObject::OnHide() {
  if (viewModel) viewModel->Destroy();
}
