/*
 * Moves the scroll view's content to anchored position (0, 0); when the scroll view or its content
 * is unset, the call does nothing.
 */
#include "ui/overlays/ResetScrollPosition.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

const engine::FieldTable<ResetScrollPosition>& ResetScrollPosition::Fields() {
  using T = ResetScrollPosition;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Field("scrollView", &T::scrollView).Method("ResetPosition", &T::ResetPosition);
  return table;
}

void ResetScrollPosition::ResetPosition() {
  ui::ScrollRect* scroll = scrollView.get();
  if (ui::RectTransform* content = scroll ? scroll->content.get() : nullptr) content->SetAnchoredPosition({0, 0});
}
