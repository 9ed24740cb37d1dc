/*
 * Rebuilds a component in the storage its entity hands out, so that it starts with default fields.
 */
#include "ecs/support/FreshComponent.h"

#include "platform/entities/ComponentType.h"
#include "platform/entities/ContextInfo.h"
#include "platform/entities/Entity.h"

entities::IComponent* CreateFreshComponent(entities::Entity& entity, int index) {
  entities::IComponent* component = entity.CreateComponent(index);
  const entities::ComponentType& type = entity.contextInfo().componentTypes[static_cast<size_t>(index)];
  // A flag component skips the rebuild and is returned just as CreateComponent gave it.
  if (type.isFlag()) return component;
  void* storage = component;  // pools build each instance at the start of its storage
  type.destroy(storage);
  return type.construct(storage);
}
