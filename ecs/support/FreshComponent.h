#pragma once

namespace entities {
class Entity;
class IComponent;
}  // namespace entities

// An instance for slot `index` of the entity's context with every field at
// its default. Pooled instances keep the values of their last use, so data
// read into one must start from a fresh one: a field the data lacks then gets
// its default, never another entity's value.
entities::IComponent* CreateFreshComponent(entities::Entity& entity, int index);
