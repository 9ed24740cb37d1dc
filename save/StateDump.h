#pragma once

#include <filesystem>

#include "framework/utils/JsonFwd.h"

class GameContext;
class MetaContext;

// The player's state as JSON, for comparing runs: every meta entity as its
// component map, ordered by unique id, entities without one last, ordered by
// their map's text. Components without a JSON form (listeners, engine references) are
// left out.
Json MetaDump(const MetaContext& context);

// What a dungeon run holds only while it lasts, for the same comparison: each
// game entity that holds dungeon skills, as its unique id and its skill map,
// ordered by unique id. Empty outside a run.
Json RunDump(GameContext& game);

// Writes MetaDump, indented, to `path`, followed by RunDump when a game is
// given; false when the file cannot be written.
bool WriteMetaDump(const MetaContext& context, const std::filesystem::path& path, GameContext* game = nullptr);
