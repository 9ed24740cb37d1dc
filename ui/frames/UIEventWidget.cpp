/*
 * Lists the widget's four events under the names by which they can be found, in one table that is
 * built on the first call and shared afterwards.
 */
#include "ui/frames/UIEventWidget.h"

const engine::FieldTable<UIEventWidget>& UIEventWidget::Fields() {
  using T = UIEventWidget;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Event("onBeforeAppear", &T::onBeforeAppear)
                                                 .Event("onAfterAppear", &T::onAfterAppear)
                                                 .Event("onBeforeDisappear", &T::onBeforeDisappear)
                                                 .Event("onAfterDisappear", &T::onAfterDisappear);
  return table;
}
