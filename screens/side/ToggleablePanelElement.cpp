#include "screens/side/ToggleablePanelElement.h"

const engine::FieldTable<ToggleablePanelElement>& ToggleablePanelElement::Fields() {
  using T = ToggleablePanelElement;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(AViewModel::Fields())
                                                 .Property("IsVisible", &T::IsVisible)
                                                 .Property("HasNotification", &T::HasNotification);
  return table;
}
