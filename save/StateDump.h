#pragma once

#include <filesystem>

#include "framework/utils/JsonFwd.h"

class MetaContext;

// The player's state as JSON, for comparing runs: every meta entity as its
// component map, ordered by unique id, entities without one last, ordered by
// their map's text. Components without a JSON form (listeners, engine references) are
// left out.
Json MetaDump(const MetaContext& context);

// Writes MetaDump, indented, to `path`; false when the file cannot be written.
bool WriteMetaDump(const MetaContext& context, const std::filesystem::path& path);
