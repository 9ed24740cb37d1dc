#pragma once

#include <vector>

#include "framework/utils/JsonFwd.h"
#include "save/SavedComponentLists.h"

class Contexts;
namespace entities {
class Entity;
}

// One saved field of a record, written from and read back into the contexts
// as its table entry describes.

// A list field: a map per entity of the source group, by creation index. A
// map field: the entity holding the source component (the first made, when a
// fault left two), or null.
Json WriteSavedGroup(Contexts& contexts, const SavedGroup& group);

// The entities of a field's stored value (null: none), each keeping only the
// field's components. A map whose unique component is already held, or
// whose primary key is taken, is skipped with a warning. Throws
// JsonReadError when the value does not read; nothing of that field is left
// then, and the entities already returned by earlier calls stay.
std::vector<entities::Entity*> RestoreSavedGroup(Contexts& contexts, const SavedGroup& group, const Json& value);
