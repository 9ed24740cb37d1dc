#include "core/world_ui/ContextUIAnchorObject.h"

#include "generated/GameEntity.h"
#include "generated/core/world_ui/world_ui.ecs.h"

const engine::FieldTable<ContextUIAnchorObject>& ContextUIAnchorObject::Fields() {
  static const engine::FieldTable<ContextUIAnchorObject> table =
      engine::FieldTable<ContextUIAnchorObject>().Field("position", &ContextUIAnchorObject::position);
  return table;
}

void ContextUIAnchorObject::RegisterListeners(GameEntity* entity) {
  // A view given back and taken again registers on the same entity twice.
  if (entity->hasContextUIAnchor())
    entity->ReplaceContextUIAnchor(position);
  else
    entity->AddContextUIAnchor(position);
}
