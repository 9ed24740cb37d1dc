#pragma once

#include <cstdint>
#include <string>

class ConfigContext;
class ConfigEntity;
class GameContext;
class MetaContext;

// Dungeon levels and the dungeon event's share in them.
namespace DungeonExtensions {

// The configuration of `level`: its own, else the last-level pool's pick for
// it, the same pick every time and with the shared draws left as they were.
// Null, with an error naming the level, when there is neither.
ConfigEntity* GetDungeonConfig(ConfigContext& config, int32_t level);
ConfigEntity* GetDungeonConfig(int32_t level);
// The highest configured level; 0 without dungeons.
int32_t GetLastConfiguredLevel(ConfigContext& config);
// Throws std::runtime_error when dungeons are configured but none serves the
// levels past the last one.
void CheckLastLevelPool(ConfigContext& config);
// The dungeon level of the loaded world; 0 outside a dungeon.
int32_t GetCurrentLevel(GameContext& game);
// Whether the dungeon event runs now (its status is Started).
bool IsDungeonEventStarted(MetaContext& meta);

}  // namespace DungeonExtensions
