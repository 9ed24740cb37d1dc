#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "framework/utils/JsonFwd.h"

namespace entities {
class Context;
class Group;
}  // namespace entities

// An entity as stored: a map from component name to the component's fields.
// Names, not slot numbers, are the keys, so stored data stay readable when
// components are added or reordered. Each operation is instantiated for the
// game, meta and quest entities.

// Every component of the entity that has a JSON form, in slot order; with
// `only`, just those of the listed components the entity holds, still in
// slot order.
template <class TEntity>
Json ToComponentMap(const TEntity& entity, std::span<const std::string_view> only = {});

// One map per entity, by creation index; entities whose map is empty are
// left out.
template <class TEntity>
Json ToComponentMapList(std::vector<const TEntity*> entities, std::span<const std::string_view> only = {});
template <class TEntity>
Json ToComponentMapList(const entities::Group& group, std::span<const std::string_view> only = {});

// The slot of `name` in the entity's context; -1 when it has none.
template <class TEntity>
int GetComponentIndex(std::string_view name);

// A new entity holding each component of `map` that the context knows by
// that exact name (with `only`, of those listed; the others are skipped with
// a warning); other names and listener components are skipped. A value may
// also be a string holding the component's JSON text. Fields missing from
// the map keep the component's defaults. A value that does not read throws
// JsonReadError naming the component, and no entity is left behind.
template <class TEntity>
TEntity* DeserializeEntity(entities::Context& context, const Json& map, std::span<const std::string_view> only = {});

// DeserializeEntity for each map of the list, in list order.
template <class TEntity>
std::vector<TEntity*> DeserializeGroup(entities::Context& context, const Json& list,
                                       std::span<const std::string_view> only = {});
