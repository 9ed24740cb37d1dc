#pragma once

#include <span>
#include <string_view>

#include "framework/utils/JsonFwd.h"

class MetaContext;
class MetaEntity;

// A meta entity as stored: a map from component name to the component's
// fields. Names, not slot numbers, are the keys, so stored data stay
// readable when components are added or reordered.

// Every component of the entity that has a JSON form, in slot order; with
// `only`, just the listed components the entity holds, in the list's order.
Json WriteComponentMap(const MetaEntity& entity, std::span<const std::string_view> only = {});

// A new entity holding each component of `map` that the meta context knows
// by that exact name; other names and listener components are skipped.
// Fields missing from the map keep the component's defaults. A value that
// does not read throws JsonReadError naming the component, and no entity is
// left behind.
MetaEntity* ReadComponentMap(MetaContext& context, const Json& map);
