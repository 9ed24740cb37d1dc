/*
 * Copies the record's title and text into the labels that are set, then rebuilds the layout at
 * once.
 */
#include "ui/tooltips/GenericTooltipObject.h"

#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"

const engine::FieldTable<GenericTooltipObject>& GenericTooltipObject::Fields() {
  using T = GenericTooltipObject;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Field("title", &T::title).Field("description", &T::description);
  return table;
}

void GenericTooltipObject::OnCreate(GenericTooltipData& data) {
  if (ui::Text* label = title.get()) {
    label->SetText(data.title);
    label->ForceMeshUpdate();
  }
  if (ui::Text* label = description.get()) {
    label->SetText(data.text);
    label->ForceMeshUpdate();
  }
  // Must follow both label updates, since the size depends on their text; UITooltipModule reads
  // this rectangle right after Created.
  if (auto* rect = ui::RectTransform::Of(*gameObject())) ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}
