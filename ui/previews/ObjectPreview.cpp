#include "ui/previews/ObjectPreview.h"

const engine::FieldTable<ObjectPreview>& ObjectPreview::Fields() {
  static const engine::FieldTable<ObjectPreview> table =
      engine::FieldTable<ObjectPreview>().Property("ObjectID", &ObjectPreview::ObjectID, &ObjectPreview::SetObjectID);
  return table;
}
