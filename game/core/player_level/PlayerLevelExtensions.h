#pragma once

#include <cstdint>
#include <optional>

class MetaContext;

struct PlayerLevelExtensions {
  // The player's level, or none before the player's meta data is loaded.
  static std::optional<int32_t> CurrentLevel(const MetaContext& meta);
};
